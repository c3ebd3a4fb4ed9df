// The story of Nubolandia: its state, its banner and every scene, chapter by
// chapter. The scenes live in one file per chapter, in the order a player
// meets them.
#pragma once

#include <span>

#include "console/console.h"
#include "console/scene.h"
#include "story/es/scenes.h"

using namespace es;  // for now

// The widest line of the story's text, in characters: the banner's 80
// columns, less a margin for the terminal.
inline constexpr size_t widest_line = 77;

// The encoding the story's text was compiled to, which the player types in too.
extern const Encoding story_encoding;

void write_banner();

// Every scene of the story, for the checks that walk all of it.
extern const std::span<const Scene* const> all_scenes;

// A chapter: a title and its first scene. It holds the scenes of `all_scenes`
// from there to the next chapter's first, for the views that show the story a
// chapter at a time.
struct Chapter {
    const char* title;
    const Scene* first;
};
extern const std::span<const Chapter> chapters;
