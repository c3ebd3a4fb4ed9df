// How much the game can write between two of its prompts, worked out from the
// story's tables: the fuzzer bounds the whole output with it.
#pragma once

#include <cstddef>

#include "console/story.h"

// The forms' own lines that can fall in one stretch besides the story's text:
// a prompt, the re-ask line, the pause's line, the ending's lines and the
// empty line after its answer, the line end at end of input.
size_t forms_allowance(const Story& story);

// The most the game writes from one prompt to the next, prompt included, for
// any scene of `story`; zero when some scenes go on to each other in a ring
// without a pause, where the game would write for ever and never ask.
size_t longest_stretch(const Story& story);
