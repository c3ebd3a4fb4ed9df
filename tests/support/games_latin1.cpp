// The Spanish game in ISO-8859-1 and the game in each other language.
#include <string>
#include <vector>

#include "story/stories.h"
#include "support/games.h"

std::span<const Game> tested_games() {
    static const std::vector<Game> games = [] {
        static const Story* const translated[] = {NUBO_TRANSLATED_STORIES};
        // names and binaries are static and reserved to the full count before any push_back, so
        // the c_str pointers kept in each Game never move for as long as the program runs.
        static std::vector<std::string> names, binaries;
        names.reserve(std::size(translated));
        binaries.reserve(std::size(translated));
        // The Spanish story comes first, with its own binary; each translated story's name and
        // path are built from its language.
        std::vector<Game> all = {{"nubo", &es::nubolandia, NUBO_BINARY}};
        for (const Story* story : translated) {
            names.push_back(std::string("nubo_") + story->language);
            binaries.push_back(std::string(NUBO_GAMES_DIR "/nubo-") + story->language);
            all.push_back({names.back().c_str(), story, binaries.back().c_str()});
        }
        return all;
    }();
    return games;
}
