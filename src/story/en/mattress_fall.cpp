// Mattress fall: through darkness onto a white plain under a red sky, and a door.
#include "story/en/scenes.h"

namespace en {

// Start of the "Mattress fall" chapter named in story.cpp, reached from room's option b. Five
// pages lead up to a two-option menu. Option o goes to trapdoor, which opens the door described on
// the last page. Option r goes to run. The fallback is mattress_fall itself.
constinit const Scene mattress_fall = {
    .id = "mattress_fall",
    .pages = {
        {
            "You bounce on the mattress like a fool, higher each time, and happier.",
            "After a few bounces the mattress sinks into the floor, taking you with it.",
        },
        {
            "Down goes the mattress, and down you go too, lying face down and gripping",
            "its edges like someone clinging to the last point of a losing argument.",
            "The acceleration makes you dizzy; your stomach stays a few yards above.",
            "It is pitch dark, and only by touch do you discover that the mattress is",
            "a mattress no longer, but a hard, heavy plank of wood.",
        },
        {
            "You keep hugging the plank, which now tumbles in every direction: up,",
            "down, sideways, up again, and one or two you did not know were available.",
            "Your insides revolt so thoroughly that you are sick, and at that very",
            "moment the plank steadies, so at least you are spared choking to death,",
            "which would not have been a very dignified way to go.",
        },
        {
            "Little by little the plank slows down. Light arrives, like a dawn that has",
            "forgotten to bring the sun along, and the sky turns a faint, embarrassed red.",
            "Now you can see that the plank is really a smooth wooden door, complete",
            "with knob, and that a long way beneath you waits a ground of the whitest",
            "white, like a freshly ironed tablecloth. The fall is as gentle as a",
            "parachute's by now. So gentle that, in a careless moment, you let go of the",
            "door. And nothing happens: you go on falling beside it, at its pace, though",
            "upright now, in an awkward silence that neither of you cares to break.",
        },
        {
            "You land on your feet, without a sound, and raise your arms for the judges.",
            "The door comes down beside you and settles flat into the ground, where it",
            "sprouts a frame and hinges, as if it had come that way from the factory.",
            "Around you, only a horizon between white ground and red sky. And the door.",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"o", &trapdoor, {"open the door"}},
            {"r", &run, {"run off in any direction"}},
        },
        .fallback = &mattress_fall,
    },
};

// Hub of the running branch. Its three one-letter options fan out to lost, thirst and suffocation.
// Each of those has an ending title and no menu or then step, so no choice here returns to the
// door. The fallback repeats run.
constinit const Scene run = {
    .id = "run",
    .pages = {
        {
            "You set off running in a direction, any direction, with no idea where to.",
            "After a good while, panting, you find there is still nothing but horizon.",
            "You are in the middle of nowhere, and nowhere is bigger than it sounds.",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"t", &lost, {"try to get back to the door"}},
            {"k", &thirst, {"keep running"}},
            {"s", &suffocation, {"stay where you are"}},
        },
        .fallback = &run,
    },
};

// Reached by option t of run. It has two pages and the ending "The Door That Left". The missing
// door it describes is the same one that trapdoor opens on the other branch of mattress_fall's
// menu.
constinit const Scene lost = {
    .id = "lost",
    .pages = {
        {
            "You turn back and retrace your steps the way you think you came, but after",
            "searching for a very long time there is no sign of the door anywhere. You",
            "are completely lost: perhaps you strayed off course, and the door is now",
            "more than half a mile away. Or perhaps it has simply gone. After the day",
            "you have had, a door leaving without so much as a goodbye is not even the",
            "strangest thing that has happened to you since lunch.",
        },
        {
            "You will stay here, out in the back of beyond, between a white ground and",
            "a sky that has now turned black, for the rest of your life. And since it",
            "seems one can live here without eating or drinking, the rest of your life",
            "will be long: all of eternity, to be precise. Plenty of time to learn to",
            "whistle, to juggle with nothing, and to regret all that bouncing.",
        },
    },
    .ending = "The Door That Left",
};

// Reached by option k of run, with one page and the ending "You Have Lost the Receipt". The title
// quotes the page's fourth line, so the two should be edited together.
constinit const Scene thirst = {
    .id = "thirst",
    .pages = {
        {
            "You keep running, aimlessly, but it is no use: there is nothing, near or far.",
            "Thirst, hunger and cold arrive, in that order and in no particular hurry.",
            "The ground has turned navy blue, and the sky a louder red than ever before.",
            "The two clash horribly, and you have lost the receipt.",
            "You will survive a few hours, perhaps a few days, unless you keep running.",
        },
    },
    .ending = "You Have Lost the Receipt",
};

// Reached by option s of run, with a single page and the ending "Running Was Not So Bad". The
// page's last line and the title both answer the choice that led here.
constinit const Scene suffocation = {
    .id = "suffocation",
    .pages = {
        {
            "You stay where you are and at least get some rest, which was overdue. Until,",
            "all of a sudden, you find you are choking, however diligently you breathe",
            "in and out. The oxygen must have dropped below fifteen percent, or perhaps",
            "there was never any here at all. You have a few seconds to live, a minute",
            "and a half at most: just long enough to reflect that running was not so bad.",
        },
    },
    .ending = "Running Was Not So Bad",
};

// Reached by option o of mattress_fall. One page comes first, then a menu whose keys t and s lead
// to sea_jump and rain. Both of those have a then step instead of an ending, so neither choice
// finishes the story here. The fallback is trapdoor itself.
constinit const Scene trapdoor = {
    .id = "trapdoor",
    .pages = {
        {
            "You pull the knob, and the door, set flat in the ground, opens like a hatch.",
            "You peer in. Far below, through the opening, there is a surface that looks",
            "like water, a vast expanse of it, like an entire sea swept under a doormat.",
            "An icy wind blows up from the depths, ruffling your hair and setting your",
            "teeth chattering. Hardly an invitation, but it is the best offer you have.",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"t", &sea_jump, {"throw yourself into the sea through the doorway"}},
            {"s", &rain, {"stay where you are, on the dry side of the door"}},
        },
        .fallback = &trapdoor,
    },
};

// The bridge from this chapter into descent. It has one page, then a paused then step with no
// action, so nothing is written to any buffer on the way. descent's first page picks up the
// sinking this page describes.
constinit const Scene sea_jump = {
    .id = "sea_jump",
    .pages = {
        {
            "You drop like a stone and hit the water with a smack that, by some",
            "miracle, does not hurt in the slightest. You sink, deeper and deeper, with",
            "no way of stopping. It looks very much like drowning, but no: you breathe",
            "perfectly, like a fish with gills, though your neck appears to have none.",
        },
    },
    .then = {.next = &descent, .pause = true},
};

// Reached by option s of trapdoor. Its paused then step hands over to flood, which is defined in
// walls.cpp and is also where desert leads. From this point, two chapters share flood's
// swim-or-wait menu.
constinit const Scene rain = {
    .id = "rain",
    .pages = {
        {
            "You do not dare to jump, and the door, offended, slams itself shut.",
            "Then something wets your forehead: a fat raindrop. And another. Then many",
            "more, and the rain grows heavier and heavier until it is raining as you",
            "have never seen it rain, soaking you to the skin in seconds. The odd thing",
            "is that the reddish sky has no cloud at all: the water falls out of nothing.",
        },
    },
    .then = {.next = &flood, .pause = true},
};

}  // namespace en
