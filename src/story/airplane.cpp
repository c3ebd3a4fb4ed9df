// Airplane: you wake up on a full airliner with five things to try.
// STUB: every scene a one-page ending until the chapter is written.
#include "story/story.h"

constinit const Scene airplane = {
    .id = "airplane",
    .pages = {{"(Escena provisional: airplane.)"}},
};

constinit const Scene ask_passenger = {
    .id = "ask_passenger",
    .pages = {{"(Escena provisional: ask_passenger.)"}},
};

constinit const Scene seat_jump = {
    .id = "seat_jump",
    .pages = {{"(Escena provisional: seat_jump.)"}},
};

constinit const Scene toilet = {
    .id = "toilet",
    .pages = {{"(Escena provisional: toilet.)"}},
};

constinit const Scene cockpit = {
    .id = "cockpit",
    .pages = {{"(Escena provisional: cockpit.)"}},
};

constinit const Scene zombies = {
    .id = "zombies",
    .pages = {{"(Escena provisional: zombies.)"}},
};

constinit const Scene landing = {
    .id = "landing",
    .pages = {{"(Escena provisional: landing.)"}},
};

constinit const Scene race = {
    .id = "race",
    .pages = {{"(Escena provisional: race.)"}},
};

constinit const Scene victory = {
    .id = "victory",
    .pages = {{"(Escena provisional: victory.)"}},
};

constinit const Scene bail_out = {
    .id = "bail_out",
    .pages = {{"(Escena provisional: bail_out.)"}},
};
