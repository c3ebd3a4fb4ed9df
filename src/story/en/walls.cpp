// Walls, flood and city: an opening in the wall, then a flooding desert or a city.
#include "story/en/scenes.h"

namespace en {

// Start of the "Walls, flood and city" chapter, entered from room's option e. Its three options
// split the chapter in two. Options a and e both end at desert, with a passing through threshold
// first. Option s goes through closing to the city branch. The fallback is walls itself.
constinit const Scene walls = {
    .id = "walls",
    .pages = {
        {
            "You go over the walls inch by inch, feeling for a secret door, a hidden",
            "spring, a crack, a discreet little button marked \"Way Out.\" You go all",
            "the way around and find nothing. The wall is so smooth it is almost rude.",
            "You give up and lie back on the mattress, and at once you see that a bit",
            "of wall has left without a word. In its place is an opening so dark that",
            "nothing at all shows beyond the makeshift threshold. There is your way out.",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"a", &threshold, {"approach the threshold and look through from there"}},
            {"e", &desert, {"enter the opening without further ado"}},
            {"s", &closing, {"stay well clear of the opening, thank you very much"}},
        },
        .fallback = &walls,
    },
};

// Reached by option a of walls. It adds one paused page, then joins option e's path by handing
// over to desert. The two choices differ only by this page.
constinit const Scene threshold = {
    .id = "threshold",
    .pages = {
        {
            "You tiptoe toward it with great care, as if the darkness might be asleep.",
            "It does no good. From the threshold the dark is as total as ever, and",
            "thick enough to spread on toast. And before you know it, a mysterious",
            "force takes you by the arm, like an old acquaintance, and pulls you in.",
        },
    },
    .then = {.next = &desert, .pause = true},
};

// Reached directly by option e of walls and indirectly through threshold. It has a single page,
// then a paused then step to flood, and no menu of its own.
constinit const Scene desert = {
    .id = "desert",
    .pages = {
        {
            "Beyond it there is light, lots of it: desert as far as the eye can see.",
            "You turn around and the threshold has gone. Behind you there is sand, and",
            "more sand, and in the distance, for a change, sand. Then a drop of water",
            "lands on your head. Then another. And without further preamble a torrential",
            "downpour breaks over the desert, which, judging by its face, had no idea.",
        },
    },
    .then = {.next = &flood, .pause = true},
};

// Meeting point of paths from two chapters: desert here and rain in mattress_fall.cpp both hand
// over to flood through their then steps. The menu offers s for island and w for drowning. Both of
// those carry an ending title. The fallback is flood itself.
constinit const Scene flood = {
    .id = "flood",
    .pages = {
        {
            "It goes on pouring. The water reaches your ankles, then your knees, then",
            "your waist, and it rises so fast that in no time you have to swim for",
            "it, your head barely above the surface and the rain drumming on your",
            "scalp like a bored child on an empty cookie tin.",
            "It has all happened too fast to react, so now, afloat, spitting water,",
            "your hair plastered to your face, what exactly do you propose to do?",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"s", &island, {"swim for a mountain you have just spotted in the distance"}},
            {"w", &drowning, {"wait, very still, for the rain to stop"}},
        },
        .fallback = &flood,
    },
};

// Reached by option s of flood. A leaf with one page and the ending "Shipwrecked Without a Ship".
// No buffer is read or written on this path.
constinit const Scene island = {
    .id = "island",
    .pages = {
        {
            "You swim at an incredible speed, in a style that would make any Olympic",
            "coach weep into his stopwatch, and soon reach the mountain. The moment",
            "you set foot on land the rain stops and a radiant sun comes out, as if",
            "someone had been waiting for you to arrive before changing the scenery.",
            "It is a castaway's island of the classic kind, with the regulation palm.",
            "You are not, strictly, shipwrecked, never having had a ship. Same difference.",
        },
    },
    .ending = "Shipwrecked Without a Ship",
};

// Reached by option w of flood, with one page and then the ending "The Dead Man's Float". The
// title echoes the page's first and last lines.
constinit const Scene drowning = {
    .id = "drowning",
    .pages = {
        {
            "You float with the least possible effort, doing a dead man's float of real",
            "distinction, but the rain never stops. And what looked like a sky turns",
            "out to be a ceiling, which comes closer as the water rises: first it",
            "grazes your nose, then there is no room even for your head. You drown.",
            "Looking back, all that dead man's floating was excellent practice.",
        },
    },
    .ending = "The Dead Man's Float",
};

// Reached by option s of walls. One page bridges from the round room to somewhere else, and the
// paused then step goes to city, opening the second half of the chapter.
constinit const Scene closing = {
    .id = "closing",
    .pages = {
        {
            "The dark opening inspires no confidence whatsoever, so you retreat to the",
            "far side of the mattress. It closes as quickly as it opened, and all goes",
            "black. There are distant whistles, then footsteps, coming closer, of",
            "someone in no hurry at all. The light comes back and you are not in",
            "the room you were in, nor in any room: rooms do not have air traffic.",
        },
    },
    .then = {.next = &city, .pause = true},
};

// Three pages of setting come first, then a menu whose options g, h and s lead to grope, brawl and
// watch. Each of those three has a single page and a paused then step to arrest. Every choice here
// therefore ends in the same scene, and only the page shown on the way differs.
constinit const Scene city = {
    .id = "city",
    .pages = {
        {
            "You are in a city of sorts, whose buildings are the simplest of solids:",
            "prisms, spheres, pyramids, and the odd cylinder and cone, as if an",
            "architect had tipped out a box of building blocks and called it a day.",
            "Their metal surfaces shine under a star like the sun, only less committed.",
        },
        {
            "It is hot, and people wear so little, of such thin stuff, that their",
            "genitals show through, decrepit and ugly, and worn without enthusiasm.",
            "Everyone goes on foot, while hundreds, maybe thousands, of flying vehicles",
            "crowd the air like a swarm of flies with all their paperwork in order.",
        },
        {
            "There are people everywhere, and nobody pays you the slightest attention,",
            "although you are fully dressed, which around here is practically a costume.",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"g", &grope, {"grope the genitals of passers-by"}},
            {"h", &brawl, {"hit people"}},
            {"s", &watch, {"stand still where you are and watch what happens"}},
        },
        .fallback = &city,
    },
};

// Reached by option g of city. It has one page, then the paused handover to arrest that brawl and
// watch share.
constinit const Scene grope = {
    .id = "grope",
    .pages = {
        {
            "You set about groping everyone who passes, paying special attention to",
            "those of the sex you prefer. Nobody reacts, nobody takes the hint, nobody",
            "so much as steps aside, and since it is not very rewarding either, you",
            "stop after a few minutes, a little hurt at being ignored so thoroughly.",
        },
    },
    .then = {.next = &arrest, .pause = true},
};

// Reached by option h of city. Its seven-line page is the longest of the three city choices. Like
// the other two, it moves on to arrest with a pause.
constinit const Scene brawl = {
    .id = "brawl",
    .pages = {
        {
            "You lay into people left and right, with a force worthy of a better cause.",
            "Everyone reacts in exactly the same way: they fall down, get straight back up",
            "and walk on, as if they had tripped on a curb. Nobody defends themselves,",
            "nobody hits back, nobody complains. A few of them bleed a little, but",
            "they do it with exquisite manners, without getting any on anybody.",
            "It is fun at first, we will not pretend otherwise. After half an hour it is",
            "the dullest thing you have ever done, and you have read terms and conditions.",
        },
    },
    .then = {.next = &arrest, .pause = true},
};

// Reached by option s of city. It has one page, then a paused then step to arrest, the same next
// scene as grope and brawl.
constinit const Scene watch = {
    .id = "watch",
    .pages = {
        {
            "You stand still and watch. People walk past without any expression at all,",
            "all at the same speed and never stopping, and the flying vehicles move in",
            "perfect order along imaginary lanes, not one of them ever overtaking.",
            "It is all so regulated that you long to run a red light. If there were one.",
        },
    },
    .then = {.next = &arrest, .pause = true},
};

// Common end of the city branch, with three pages and the ending "Leaving Is Simply Not Done".
// grope, brawl and watch all lead here, so its opening page avoids referring to any one of them.
constinit const Scene arrest = {
    .id = "arrest",
    .pages = {
        {
            "Apparently nobody knows how you ended up in this futuristic and supremely",
            "boring civilization, where everyone is politically correct even in their",
            "sleep. And as for leaving, it seems that is simply not done.",
        },
        {
            "Two very strong men, though they do not look it in the least, take you by",
            "the arms and lead you into a building shaped like a cube. They must be",
            "police, since they wear a small shield sewn onto clothes that are otherwise",
            "identical to everyone's. They lock you in a small, completely dark room, and",
            "there, without anyone laying a finger on you, you lose consciousness.",
        },
        {
            "You must have broken several local laws, for the sentence has been carried",
            "out without a trial, and with care: they have disintegrated even your body.",
        },
    },
    .ending = "Leaving Is Simply Not Done",
};

}  // namespace en
