// Walks through the story worked out from its tables, so that tests can play
// the real game to any scene without restating a word of it, and the story
// tool can tell the shortest way to every ending.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "console/story.h"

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

// Every (scene, state) a game of `story` can reach, each by the walk with the
// fewest menu answers, and in that order. Between walks with as many
// answers, the one whose answers pick options listed earlier in their menus,
// compared answer by answer, comes first and wins.
std::vector<Walk> every_walk(const Story& story);

// The answers for a scene's own pauses, before its end is reached.
std::string answers_for_pages(const Scene& scene);

// What a buffer holds in this state: empty until a walk writes it.
std::string read(const StoryState& state, const char* buffer);

// True when the story ends at this scene, given the state on arrival.
bool ends_here(const Scene& scene, const StoryState& state);

// The whole input of a game that walks to this ending and closes it.
std::string answers_to_end(const Walk& walk);

// The input that brings a fresh game through this walk's scene to the prompt
// that follows its last page: its menu's, or the ending's.
std::string answers_to_menu(const Walk& walk);

// A game planned from answers: the player's answers at the menus, with an
// empty line at every pause in between, and the scenes the game should tell.
struct Journey {
    std::string input;
    std::vector<const Scene*> path;
};

// Plays the menu answers in order from the story's first scene, each at the
// next menu, and decides on each as the game does. The input stops after the last answer (so
// the game meets end of input at its next prompt), or closes the ending when
// the story ends first.
Journey journey(const Story& story, const std::vector<std::string>& menu_answers);
