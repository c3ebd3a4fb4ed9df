// The walks the fault, memory and load tests play on the first game, `nubo`:
// worked out from its story's tables, as every other test of a real binary
// does. Every ending's is `ending_walks(story)`, the walkthrough's.
#pragma once

#include <string>
#include <vector>

#include "story/stories.h"
#include "tools/story_views.h"
#include "tools/walks.h"

// The story the first game tells.
inline const Story& story = es::nubolandia;

// The walk to the first menu a fresh game shows.
inline Walk first_menu_walk() {
    for (const Walk& walk : every_walk(story))
        if (end_of(*walk.scene) == End::menu) return walk;
    return {};
}
