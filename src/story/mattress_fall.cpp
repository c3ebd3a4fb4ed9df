// Mattress fall: through darkness onto a white plain under a red sky, and a door.
// STUB: every scene a one-page ending until the chapter is written.
#include "story/story.h"

constinit const Scene mattress_fall = {
    .id = "mattress_fall",
    .pages = {{"(Escena provisional: mattress_fall.)"}},
};

constinit const Scene run = {
    .id = "run",
    .pages = {{"(Escena provisional: run.)"}},
};

constinit const Scene lost = {
    .id = "lost",
    .pages = {{"(Escena provisional: lost.)"}},
};

constinit const Scene thirst = {
    .id = "thirst",
    .pages = {{"(Escena provisional: thirst.)"}},
};

constinit const Scene suffocation = {
    .id = "suffocation",
    .pages = {{"(Escena provisional: suffocation.)"}},
};

constinit const Scene trapdoor = {
    .id = "trapdoor",
    .pages = {{"(Escena provisional: trapdoor.)"}},
};

constinit const Scene sea_jump = {
    .id = "sea_jump",
    .pages = {{"(Escena provisional: sea_jump.)"}},
};

constinit const Scene rain = {
    .id = "rain",
    .pages = {{"(Escena provisional: rain.)"}},
};
