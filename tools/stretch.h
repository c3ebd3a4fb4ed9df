// How much the game can write between two of its prompts, worked out from the
// story's tables: the fuzzer bounds the whole output with it.
#pragma once

#include <cstddef>
#include <span>

#include "console/scene.h"

// The engine's own lines that can fall in one stretch besides the story's
// text: a prompt, "Redo from start:", the pause's "Pulsa enter", the ending's
// four lines and the empty line after its answer, the line end at end of
// input. Together they are well under this.
inline constexpr size_t engine_lines_allowance = 64;

// The most the game writes from one prompt to the next, prompt included, for
// any scene of `story`; zero when some scenes go on to each other in a ring
// without a pause, where the game would write for ever and never ask.
size_t longest_stretch(std::span<const Scene* const> story);
