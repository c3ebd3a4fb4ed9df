// The walks the fault, memory and load tests play: worked out from the story's
// tables, as every other test of the real binary does.
#pragma once

#include <string>
#include <vector>

#include "story/story.h"
#include "tools/story_views.h"
#include "tools/walks.h"

// Every ending's shortest walk, the walkthrough's, in the story's order.
inline std::vector<Walk> ending_walks() {
    std::vector<Walk> endings;
    const auto shortest = shortest_walks_to_endings();
    for (const Scene* scene : all_scenes)
        if (auto found = shortest.find(scene); found != shortest.end())
            endings.push_back(found->second);
    return endings;
}

// The walk to the first menu a fresh game shows.
inline Walk first_menu_walk() {
    for (const Walk& walk : every_walk(intro))
        if (ends_in_menu(*walk.scene)) return walk;
    return {};
}
