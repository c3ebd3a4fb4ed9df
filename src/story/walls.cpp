// Walls, flood and city: the opening in the wall leads to a flooding desert or a futuristic city.
// STUB: every scene a one-page ending until the chapter is written.
#include "story/story.h"

constinit const Scene walls = {
    .id = "walls",
    .pages = {{"(Escena provisional: walls.)"}},
};

constinit const Scene threshold = {
    .id = "threshold",
    .pages = {{"(Escena provisional: threshold.)"}},
};

constinit const Scene desert = {
    .id = "desert",
    .pages = {{"(Escena provisional: desert.)"}},
};

constinit const Scene flood = {
    .id = "flood",
    .pages = {{"(Escena provisional: flood.)"}},
};

constinit const Scene island = {
    .id = "island",
    .pages = {{"(Escena provisional: island.)"}},
};

constinit const Scene drowning = {
    .id = "drowning",
    .pages = {{"(Escena provisional: drowning.)"}},
};

constinit const Scene closing = {
    .id = "closing",
    .pages = {{"(Escena provisional: closing.)"}},
};

constinit const Scene city = {
    .id = "city",
    .pages = {{"(Escena provisional: city.)"}},
};

constinit const Scene grope = {
    .id = "grope",
    .pages = {{"(Escena provisional: grope.)"}},
};

constinit const Scene brawl = {
    .id = "brawl",
    .pages = {{"(Escena provisional: brawl.)"}},
};

constinit const Scene watch = {
    .id = "watch",
    .pages = {{"(Escena provisional: watch.)"}},
};

constinit const Scene arrest = {
    .id = "arrest",
    .pages = {{"(Escena provisional: arrest.)"}},
};
