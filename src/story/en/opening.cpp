// Opening: a game goes wrong at home and you wake up somewhere round.
#include "story/en/scenes.h"

namespace en {

// First scene of the story. story.cpp sets it as .first and as the start of the "Opening" chapter.
// Its then step to room has no pause field, while every other then step in these files sets pause
// = true.
constinit const Scene intro = {
    .id = "intro",
    .pages = {
        {
            "You are at home playing your favorite game, which is what afternoons are for.",
        },
        {
            "Then the monitor starts to flicker, like a disco with the hiccups.",
            "The graphics accelerator card has its off days, you knew that much, but",
            "never, in all your years together, has it done anything like this to you.",
        },
        {
            "The game, it is safe to say, is ruined. And you had not saved since Tuesday.",
        },
        {
            "Without knowing how, or at what point, you are no longer at home.",
            "You are in a circular room with smooth white walls, some thirteen feet",
            "across, like the inside of a giant yogurt cup. Nearly all the floor is",
            "taken up by a mattress, circular as well, on which you are sitting with",
            "your legs stretched out in front of you. If this is a yogurt, you are the",
            "fruit on the bottom.",
        },
    },
    .then = {.next = &room},
};

// Three of its four options open chapters listed in story.cpp: airplane, mattress_fall and walls.
// Option d goes to idle, which loops back here. The info line documents the quit word, which
// matches texts.quit. The keys are single letters, so none can collide with that word. Unlike the
// other menus, its fallback names intro rather than room itself.
constinit const Scene room = {
    .id = "room",
    .pages = {
        {
            "No doors, no windows, not even a peel-back lid. Apparently, no way out.",
        },
    },
    .menu = {
        .header = " Options: ",
        .options = {
            {"l", &airplane, {"lie down and try to get some sleep"}},
            {"b", &mattress_fall, {"bounce up and down on the mattress"}},
            {"e", &walls, {"examine the walls"}},
            {"d", &idle, {"do absolutely nothing and carry on as you are"}},
        },
        .info = {
            "quit->quit the game (works on any list of options)",
        },
        .fallback = &intro,
    },
};

// A loop scene: one page, then a paused then step straight back to room. Choosing d therefore
// shows room's menu again without changing any buffer.
constinit const Scene idle = {
    .id = "idle",
    .pages = {
        {
            "You do absolutely nothing, and nothing, returning the compliment, happens.",
            "You are still in the circular room, sitting on the mattress, deciding",
            "what to do with your life, or at any rate with the next five minutes.",
        },
    },
    .then = {.next = &room, .pause = true},
};

}  // namespace en
