// The four forms a scene is told with (page, pause, menu, ending) and the
// runner that tells one scene after another.
#pragma once

#include "console/scene.h"

// How a run of the story came to its end. The first three are a normal exit
// with status 0, and tests tell them apart; `output_lost`, a write that
// failed, is the one failure, with status 1.
enum class Outcome { ending, salir, input_ended, output_lost };

// Tells scenes from `first` on until the story ends. One current scene at a
// time: a transition replaces it, so no replay or path makes the run grow.
Outcome run_story(const Scene& first);
