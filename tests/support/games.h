// The stories a test binary checks, each with the game binary that tells it:
// each test binary links the tables of its stories (games_*.cpp).
#pragma once

#include <ostream>
#include <span>

#include "console/story.h"

struct Game {
    const char* name;  // the binary's, as test names give it
    const Story* story;
    const char* binary;
};

std::span<const Game> tested_games();

// Names the game in test listings instead of dumping its bytes.
inline void PrintTo(const Game& game, std::ostream* os) { *os << game.name; }
