// Walks through the story worked out from its tables, so that tests can play
// the real game to any scene without restating a word of it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "console/scene.h"

// The story buffers a walk has written, by buffer.
using StoryState = std::map<const char*, std::string>;

// One way into a scene: the answers that bring a fresh game there, the scenes
// passed on the way, and the state written by then.
struct Walk {
    const Scene* scene;
    StoryState state;
    std::string answers;
    std::vector<const Scene*> path;
    std::vector<std::string> keys;  // the menu keys typed, in order
};

// Every (scene, state) a game starting at `first` can reach, each by its
// shortest walk, in the order a breadth-first search meets them.
std::vector<Walk> every_walk(const Scene& first);

// The answers for a scene's own pauses, before its end is reached.
std::string answers_for_pages(const Scene& scene);

// True when the story ends at this scene, given the state on arrival.
bool ends_here(const Scene& scene, const StoryState& state);

// The whole input of a game that walks to this ending and closes it.
std::string answers_to_end(const Walk& walk);

// Plain text of a page, as the game writes it (spliced lines filled in).
std::string page_text(const Page& page, const StoryState& state);
