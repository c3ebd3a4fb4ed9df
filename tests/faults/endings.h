// The walks the fault, memory and load tests play: worked out from the story's
// tables, as every other test of the real binary does. Every ending's is
// `ending_walks()`, the walkthrough's.
#pragma once

#include <string>
#include <vector>

#include "story/story.h"
#include "tools/story_views.h"
#include "tools/walks.h"

// The walk to the first menu a fresh game shows.
inline Walk first_menu_walk() {
    for (const Walk& walk : every_walk(intro))
        if (end_of(*walk.scene) == End::menu) return walk;
    return {};
}
