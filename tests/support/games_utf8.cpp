// The Spanish game in UTF-8.
#include "story/stories.h"
#include "support/games.h"

std::span<const Game> tested_games() {
    static const Game games[] = {{"nubo_utf8", &es::nubolandia, NUBO_UTF8_BINARY}};
    return games;
}
