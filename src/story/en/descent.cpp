// Descent, bus and return home: down through water and mud into a bus; waking at home.
#include "story/en/scenes.h"

namespace en {

// Shared landing point of two routes: sea_jump in mattress_fall.cpp hands over to it, and the es
// toilet scene hands over to the descent of its own namespace. Seven pages of narration come
// first, then a menu of four one-letter keys. Each option's third field holds its description
// lines, and the k entry uses two strings where the others use one. Options g, m and k go to
// scenes that carry an ending title. Option b goes to window, which continues into home_bed. The
// fallback points back at descent itself, as most menus in these files do with their own scene.
constinit const Scene descent = {
    .id = "descent",
    .pages = {
        {
            "You go on sinking through the water for minutes on end, patient as an anchor.",
            "There is no sign of life anywhere: no seaweed, no jellyfish, not one",
            "lonely fish to give you a fishy look. Light barely reaches these depths,",
            "and below you everything is dark, like the bottom of a purse.",
        },
        {
            "Then your feet touch something. Something softer than solid, like mud,",
            "into which you sink up to the waist with a most inelegant squelch.",
            "At this rate the mud will swallow you whole before long, without chewing.",
        },
        {
            "Now you are in the mud completely, over your head, in utter darkness,",
            "and yet you are still breathing, which at this low point in your day you",
            "have given up questioning. The mud tickles you most peculiarly in the",
            "ears and the armpits, and you go on sinking, giggling helplessly.",
        },
        {
            "After hours of going down through the mud, bored with your own company and",
            "longing to arrive somewhere, anywhere at all, you finally set foot on",
            "something solid. Properly solid: rock, uneven rock, all lumps and edges,",
            "but rock you can walk on like a normal person. The catch is that it is",
            "still so dark that whether you blink or not makes no difference at all.",
        },
        {
            "While you are wondering where to head next, the mud begins to churn around",
            "you: turbulence, whirlpools and currents that fling you this way and that,",
            "like a sock in a washing machine. Without warning, the ground is gone.",
            "You start sinking again and, before you know it, you drop out of the",
            "bottom of the mud, as if out of a cloud, and go tumbling down through",
            "the air under a pale yellow sky, the color of custard. Down below lies a",
            "city you do not recognize, and which does not seem to recognize you either.",
        },
        {
            "Close to the ground now, you fall between the buildings and the windows go",
            "by like frames of film: people in offices pretending to work, people doing",
            "the housework, a man ironing his neckties, others slumped on the couch",
            "watching television, which today, apparently, is more interesting than you.",
        },
        {
            "Just as you are about to land in the middle of the street, a city bus goes",
            "by, and you pass through its roof like a ghost, without breaking a thing,",
            "to settle gently into one of its seats. The bus is fairly empty, and nobody",
            "notices your extraordinary arrival. Not even the driver, who has seen worse.",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"g", &bus_stop, {"get off at the next stop"}},
            {"m", &driver, {"murder the driver"}},
            {"k", &kiss, {"kiss a very attractive young person, sitting not far from you,",
                          "full on the mouth"}},
            {"b", &window, {"break the glass and throw yourself out of the window"}},
        },
        .fallback = &descent,
    },
};

// A one-page leaf reached by option g of descent. It has an ending title and no menu or then
// field, the same shape as driver and kiss beside it, so no buffer is read or written on this
// path.
constinit const Scene bus_stop = {
    .id = "bus_stop",
    .pages = {
        {
            "You get off at the next stop and find, to your surprise, that you are two",
            "blocks from home, in the city you have lived in all your life, although",
            "from inside the bus it looked like another place entirely. Dirty windows.",
        },
    },
    .ending = "Two Blocks from Home",
};

// Reached by option m of descent. It has two pages, then the ending title "End of the Line". The
// second page refers back to the attractive passenger from option k's text, so rewording that
// option should keep the two consistent. No menu or then step follows the ending.
constinit const Scene driver = {
    .id = "driver",
    .pages = {
        {
            "You rise from your seat and discover that in your right hand you hold a",
            "great steel saber, very well sharpened, which you do not recall bringing.",
            "You ask no questions. You run to the front of the bus and with a single",
            "swift stroke behead the driver, who had not yet gotten around to looking",
            "at you. Blood spatters the nearby windows and, naturally, the dashboard.",
        },
        {
            "You turn to face the passengers, perhaps to offer some sort of explanation,",
            "and see that the attractive young person you might have kissed is pointing",
            "a pistol at you. Before you can so much as open your mouth, and even",
            "before the bus, with nobody at the wheel now, has time to crash into",
            "anything, they put a bullet right between your eyes. The driver, it turns",
            "out, is not the only one on this bus who has reached the end of the line.",
        },
    },
    .ending = "End of the Line",
};

// Reached by option k of descent. The first page is one eight-line block and the second brings the
// player home. This path never passes through home_bed, so crash_flag plays no part here. It
// closes with the ending "One Kiss, Five Fingers".
constinit const Scene kiss = {
    .id = "kiss",
    .pages = {
        {
            "You stand up and stroll, cool as you please, toward the chosen one,",
            "as if you were going to ask them the time. And before they have a chance",
            "to react, you plant a kiss squarely on their lips, just like that.",
            "For a few seconds, nothing. Then they push your head away with both",
            "hands, look you hard in the eye, very serious... and kiss you back, a kiss",
            "longer still than yours, of the kind that steams up the windows.",
            "When it is finally over, they push you away again, wind up, and deliver a",
            "slap so loud and so solid that it is heard at the back of the bus.",
        },
        {
            "That same instant you vanish from the bus and reappear where it all",
            "began: at home, at the computer, in the very game you had given up for lost.",
            "Your face has stopped hurting. Perhaps you dreamed it all, you think: a very",
            "odd dream, with a great deal of mud in it. But when you go to the bathroom",
            "and look in the mirror, your cheek is red just where the slap landed, with",
            "all five fingers neatly printed on it. Dream or no dream, the hand was real.",
        },
    },
    .ending = "One Kiss, Five Fingers",
};

// The one scene in this file whose then step carries an action. The action {crash_flag, "1"} pairs
// the crash_flag buffer, declared in story.cpp as a char array of text_buffer_size bytes, with the
// string it should hold. The step then moves to home_bed with a pause. home_bed's only_if tests
// exactly that buffer and that value, so the "1" here and the one there must change together.
constinit const Scene window = {
    .id = "window",
    .pages = {
        {
            "You smash the window under the astonished gaze of the passengers and hurl",
            "yourself into the street. The fall hurts a little, but luckily you are",
            "wearing a helmet, which you did not have a moment ago. And it turns out",
            "you are not in any street of any city, but in the middle of a racetrack,",
            "where a racing car bears down on you at two hundred miles an hour and hits",
            "you head on. Still, it is a good thing you were wearing a helmet.",
        },
    },
    .then = {.next = &home_bed, .pause = true, .action = {crash_flag, "1"}},
};

// A guarded scene: its only_if requires crash_flag to hold "1", the value window's action writes
// just before moving here. It sets both a then step, which moves to home_news with a pause, and an
// ending title of its own. story.cpp's buffers table lists crash_flag as "the racing crash".
constinit const Scene home_bed = {
    .id = "home_bed",
    .pages = {
        {
            "And then, with no explanation whatsoever, you are lying on the bed in your",
            "own room at home, looking up at the same old ceiling and its same old stain.",
            "Perhaps it was a dream. It felt too real to be sure, and too silly not to be.",
        },
    },
    .only_if = {crash_flag, "1"},
    .then = {.next = &home_news, .pause = true},
    .ending = "Same Old Ceiling",
};

// Reached through home_bed's then step. It has two pages and the ending "Switched Off, Just in
// Case", with no menu or then field. The second page refers back to the racing car from window, so
// that scene and this one tell a single story across two files' worth of text.
constinit const Scene home_news = {
    .id = "home_news",
    .pages = {
        {
            "Out of bed, you turn on the TV: the most normal thing you have done all day.",
        },
        {
            "The sports news talks of nothing else: the fatal accident in the racing",
            "championship. The driver who was about to become world champion has been",
            "thrown from his car at full speed. To be on the safe side, you turn it off.",
        },
    },
    .ending = "Switched Off, Just in Case",
};

}  // namespace en
