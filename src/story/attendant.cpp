// Flight attendant: you choose the attendant's sex, and it shapes what follows.
// STUB: every scene a one-page ending until the chapter is written.
#include "story/story.h"

// Each scene here has its id and one page of one line that names that id, with no menu and no
// then. They share names with the scenes in namespace en but sit in the global namespace, so both
// sets can be linked together.
constinit const Scene attendant = {
    .id = "attendant",
    .pages = {{"(Escena provisional: attendant.)"}},
};

constinit const Scene attendant_male = {
    .id = "attendant_male",
    .pages = {{"(Escena provisional: attendant_male.)"}},
};

constinit const Scene attendant_female = {
    .id = "attendant_female",
    .pages = {{"(Escena provisional: attendant_female.)"}},
};

constinit const Scene attendant_blend = {
    .id = "attendant_blend",
    .pages = {{"(Escena provisional: attendant_blend.)"}},
};

// juice has no spliced line here, so no juice_colour value reaches its page.
constinit const Scene juice = {
    .id = "juice",
    .pages = {{"(Escena provisional: juice.)"}},
};

constinit const Scene juice_drink = {
    .id = "juice_drink",
    .pages = {{"(Escena provisional: juice_drink.)"}},
};

constinit const Scene juice_refuse = {
    .id = "juice_refuse",
    .pages = {{"(Escena provisional: juice_refuse.)"}},
};

constinit const Scene rebuff = {
    .id = "rebuff",
    .pages = {{"(Escena provisional: rebuff.)"}},
};

constinit const Scene assault = {
    .id = "assault",
    .pages = {{"(Escena provisional: assault.)"}},
};

constinit const Scene punch = {
    .id = "punch",
    .pages = {{"(Escena provisional: punch.)"}},
};
