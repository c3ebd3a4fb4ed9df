// The Spanish game in ISO-8859-1 and the English game.
#include "story/stories.h"
#include "support/games.h"

std::span<const Game> tested_games() {
    static const Game games[] = {
        {"nubo", &es::nubolandia, NUBO_BINARY},
        {"nubo_en", &en::nubolandia, NUBO_EN_BINARY},
    };
    return games;
}
