// Descent, bus and return home: down through water and mud into a bus; waking at home.
// STUB: every scene a one-page ending until the chapter is written.
#include "story/story.h"

constinit const Scene descent = {
    .id = "descent",
    .pages = {{"(Escena provisional: descent.)"}},
};

constinit const Scene bus_stop = {
    .id = "bus_stop",
    .pages = {{"(Escena provisional: bus_stop.)"}},
};

constinit const Scene driver = {
    .id = "driver",
    .pages = {{"(Escena provisional: driver.)"}},
};

constinit const Scene kiss = {
    .id = "kiss",
    .pages = {{"(Escena provisional: kiss.)"}},
};

constinit const Scene window = {
    .id = "window",
    .pages = {{"(Escena provisional: window.)"}},
};

constinit const Scene home_bed = {
    .id = "home_bed",
    .pages = {{"(Escena provisional: home_bed.)"}},
};

constinit const Scene home_news = {
    .id = "home_news",
    .pages = {{"(Escena provisional: home_news.)"}},
};
