// Airplane: you fall asleep in the round room and wake up on a full airliner.
#include "story/en/scenes.h"

namespace en {

// The chapter opens here with two pages, then a menu of five answers. Each answer is a key, a
// target scene and the words shown for it, and no two keys repeat. Some targets are defined
// further down and others in another chapter's file, and all are taken by address. constinit makes
// the compiler reject any initializer that needs run-time work, so this scene and every pointer in
// it are fixed before main runs. The fallback names this same scene, as every menu in this file
// does.
constinit const Scene airplane = {
    .id = "airplane",
    .pages = {
        {
            "You lie down on the mattress to sleep, certain that all this is a dream",
            "and will be over the moment you wake. Minutes pass, sleep will not come",
            "however politely you ask, and you become convinced this is no dream, since",
            "nobody lies awake in a dream. Or do they? For at that very moment, as if",
            "it were the easiest thing in the world, you fall fast asleep, as you wished.",
        },
        {
            "When you wake you are somewhere else, in a fairly comfortable seat.",
            "A bus? No: there are far too many seats, and every one of them is taken.",
            "A movie theater? A playhouse? Neither: too narrow, and nobody has popcorn.",
            "The oval windows and the clouds underneath settle it: you are on a plane.",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"c", &attendant, {"call a flight attendant (what used to be called a stewardess)"}},
            {"a", &ask_passenger, {"ask whoever is sitting next to you where you are"}},
            {"j", &seat_jump, {"jump over the seats like a lunatic"}},
            {"t", &cockpit, {"try to get into the cockpit"}},
            {"r", &toilet, {"repair to the lavatory for a moment"}},
        },
        .fallback = &airplane,
    },
};

// An ending with no menu and no then: three pages, then the title in .ending. The last page closes
// on the phrase the title repeats, so a change to one needs checking against the other. No buffer
// is written on the way here from airplane.
constinit const Scene ask_passenger = {
    .id = "ask_passenger",
    .pages = {
        {
            "- Sorry to bother you, but where are we? And please don't say on a plane.",
        },
        {
            "- On a plane, of course - growls the man on your right, with a frown so",
            "deep he could keep his boarding pass in it.",
            "- Yes, I had gathered that. I meant where is the plane going.",
            "The man says nothing further. Nor does the old lady on your left, who",
            "carries on with her crossword as if you had addressed her in Morse code.",
            "Nobody takes the slightest notice. You try tapping the man on the shoulder",
            "and your hand passes clean through him. With horror you discover that you",
            "have lost all physical contact with your surroundings: you are a sort of",
            "ghost, floating a few inches above the floor, seat belt still fastened.",
        },
        {
            "Perhaps you have died; there is no way to tell, and nobody will explain.",
            "Either way, you stay shut up in this plane for all eternity, since it",
            "never seems to reach its destination, not even fashionably late.",
        },
    },
    .ending = "Not Even Fashionably Late",
};

// This scene ends with a then instead of a menu or an ending. After its two pages the story pauses
// and moves on to home_bed, with no answer asked for. The then has no action, so no buffer
// changes. bail_out leads to the same scene but sets crash_flag first. A run from seat_jump
// therefore reaches home_bed with crash_flag still empty, and a run from bail_out reaches it with
// crash_flag holding "1".
constinit const Scene seat_jump = {
    .id = "seat_jump",
    .pages = {
        {
            "You leap over the seats like a lunatic, treading on heads, tray tables and",
            "the occasional toupee, amid an uproar of shrieks and airborne juice.",
            "Several members of the cabin crew seize you and hold on while you go on",
            "kicking, and without a word they march you to one of the plane's doors",
            "and, as calm as you please, open it right in front of your nose.",
        },
        {
            "Surprisingly, the cabin does not lose pressure: not a breath of air stirs,",
            "not a single oxygen mask drops. They toss you out through the door with",
            "the efficiency of people putting out the trash, and shut it after you.",
            "And you, quite naturally, begin to fall.",
        },
    },
    .then = {.next = &home_bed, .pause = true},
};

// The second menu on this branch: c leads to race, s to zombies and r to landing. Two of those are
// endings. race opens one more menu, so the branch splits three ways here. Both landing's last
// page and this scene's first speak of the kicked-down door, so the two must agree on it.
constinit const Scene cockpit = {
    .id = "cockpit",
    .pages = {
        {
            "You get up and walk toward the front of the plane, stopping a few yards",
            "short of the cockpit door, where a little sign reminds you that passengers",
            "may go no further. Since there is not a crew member in sight, you make",
            "a dash for the door and kick it down.",
        },
        {
            "Inside the cockpit there is nobody: no sign of the pilots, nor of their hats.",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"c", &race, {"crash the plane"}},
            {"s", &zombies, {"shout for a flight attendant"}},
            {"r", &landing, {"return to your seat, whistling casually"}},
        },
        .fallback = &cockpit,
    },
};

// Three pages and a two-way menu. The middle page is one line, the crash, set between the dive and
// the racing car. Both answers close the branch: k leads to the ending in victory, and b to
// bail_out, which goes on to home_bed.
constinit const Scene race = {
    .id = "race",
    .pages = {
        {
            "You settle into the pilot's seat, press every button in sight, of which",
            "there are a great many, and push the control column all the way forward.",
            "The plane goes into a dive. Red warning lights come on and beep with",
            "great insistence, in case you had not noticed, and a feeling of",
            "weightlessness takes hold of you, and above all of your stomach.",
        },
        {
            "The crash is brutal, your sight clouds over, and you seem to read \"The End.\"",
        },
        {
            "Next thing you know, you are in the cockpit of a red racing car. In the",
            "mirror you see that you are wearing the helmet of a well-known Finnish",
            "driver from another team, not a thing you care to pull over and think about.",
            "And you drive beautifully: you take a straight flat out, at a speed you",
            "did not know existed outside cartoons, and brake exactly as much as the",
            "next bend requires, not a hair more and not a hair less.",
            "The boards along the track and the voice on the radio agree on one thing: you",
            "are leading the race. They tell you so, admittedly, in Finnish.",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"k", &victory, {"keep this up to the end of the race"}},
            {"b", &bail_out, {"bail out of the car while it is still moving"}},
        },
        .fallback = &race,
    },
};

// An ending reached from race with k. It writes and reads no buffer, and its three pages lead
// straight to the title in .ending. The last page, with the champion's face in the mirror, is what
// the title names, so the two belong together.
constinit const Scene victory = {
    .id = "victory",
    .pages = {
        {
            "You drive on as well as you know how, determined to win. Lap after lap",
            "the tiredness tells in your arms and your neck, but your driving stays",
            "flawless, for reasons beyond your understanding and, frankly, beyond physics.",
        },
        {
            "You cross the finish line and win. Everybody takes you for a Finnish",
            "champion who drives for a famous Italian team whose color is red, and the",
            "celebrations are tremendous: this last Grand Prix makes you world champion.",
            "They spray you with champagne, and you are too polite to say anything.",
        },
        {
            "On the way to the podium you pass a mirror and find that the face in it",
            "belongs to that champion. It does not look the least bit surprised.",
        },
    },
    .ending = "The Face of a Champion",
};

// The then's action {crash_flag, "1"} writes "1" into the crash_flag buffer on the way to home_bed
// after the pause. Buffers are emptied together at the start of each run, and bail_out is the one
// scene in this chapter or the attendant's that writes crash_flag. A run therefore reaches
// home_bed with crash_flag holding "1" only through airplane, cockpit, race and here. Through
// seat_jump or attendant_blend it arrives empty.
constinit const Scene bail_out = {
    .id = "bail_out",
    .pages = {
        {
            "Getting out of a car like this is hard at the best of times, and at two",
            "hundred miles an hour it is rather harder. First there is the six-point",
            "harness to undo, which has more buckles than a bank vault has locks. Then",
            "the steering wheel, which has to come off before you can get out, and which",
            "you end up tossing over your shoulder onto the asphalt, like a bride throwing",
            "her bouquet. But there is a bend coming, and you realize, empty-handed, that",
            "without a wheel the car will crash long before you have time to jump.",
        },
        {
            "You brake, too late, and find that the car steers itself around the bend",
            "perfectly well, cool as a cucumber, and goes on accelerating although",
            "your foot is jammed on the brake. Since the car plainly has no further use",
            "for you, you jump out at full throttle, just as planned.",
        },
        {
            "Hitting the asphalt hurts everywhere at once. Worse, though, is the car",
            "coming up behind, which runs you over and, for good measure, overtakes you.",
        },
    },
    .then = {.next = &home_bed, .pause = true, .action = {crash_flag, "1"}},
};

// An ending reached from cockpit with s, in three pages, writing no buffer. The menu's words in
// cockpit, shouting for a flight attendant, are what this scene's first page acts out. Changing
// that answer means changing this opening as well.
constinit const Scene zombies = {
    .id = "zombies",
    .pages = {
        {
            "You leave the cockpit shouting for a flight attendant and see, to your",
            "horror, a stewardess coming up the aisle behind the beverage cart, with",
            "greenish skin, arms held straight out in front of her and the same",
            "professional smile as ever. No doubt about it: she is a zombie. You dodge",
            "her as best you can and run back toward the passengers for help.",
        },
        {
            "Panic breaks out, chiefly your own: every last passenger has turned into a",
            "zombie, and at least thirty of them fall on you, biting, with no regard for",
            "boarding groups or the fasten seat belt sign.",
        },
        {
            "You are no longer an ordinary person: you are a zombie too, and to be",
            "honest it is not half bad. You shamble about, go wherever you please and",
            "attack whomever you like, with no scruples, no office hours and no",
            "responsibilities of any kind. It is, in short, what everyone secretly",
            "wants in their heart of hearts, if their heart were still beating.",
        },
    },
    .ending = "No Office Hours",
};

// An ending reached from cockpit with r. At four pages it is the longest scene in this chapter.
// Its last page comes back to the cockpit door lying on the floor and the missing pilots, so it
// must stay consistent with cockpit's pages.
constinit const Scene landing = {
    .id = "landing",
    .pages = {
        {
            "You tiptoe out of the cockpit and back to your seat without anyone noticing,",
            "wondering what will happen when everyone finds out the pilots have gone.",
            "You try to reason with yourself:",
            "\"I expect the whole crew has gone to the lavatory at once. It happens a lot.",
            "Well, not a lot, but it must happen for the first time sometime. And the",
            "door, if anybody asks, was like that when I got here.\"",
        },
        {
            "An hour and a half later, give or take, the crew announces over the speakers",
            "that the plane will shortly be landing at the airport nearest your city.",
            "The announcement is made in a voice so calm that you want to scream:",
            "who in heaven's name is flying this thing?",
        },
        {
            "The plane loses height little by little and touches down flawlessly, more",
            "smoothly than plenty of planes with a pilot. And you wonder how on earth a",
            "crew can just walk out of the cockpit in mid-flight.",
        },
        {
            "Just before you leave the plane you see the cockpit door still lying on",
            "the floor where you kicked it. The cockpit is as empty as ever, the pilots",
            "nowhere to be seen. The crew thanks you for flying and hopes to see you soon.",
        },
    },
    .ending = "Nobody at the Controls",
};

// Like seat_jump, this scene has a then with a pause instead of a menu, but it leads to descent,
// so the r answer in airplane is this chapter's route down into the water. There is no action, so
// no buffer changes.
constinit const Scene toilet = {
    .id = "toilet",
    .pages = {
        {
            "You get up and make for the lavatory. It is occupied, naturally, so you",
            "wait a few minutes in the aisle, feigning deep interest in the emergency",
            "exit diagram, until it is free. You go in and lock the door behind you.",
            "Then the bowl lets out a thunderous roar, as though someone had",
            "flushed the whole plane at once. Yet nobody has touched the button.",
        },
        {
            "You feel a draft. The hole in the bowl is sucking you in, harder and",
            "harder, until it swallows you in a single slurp. It is impossible to fit",
            "through so small a hole, as everybody knows. Everybody, that is, except the",
            "bowl, which draws you through it like a strand of spaghetti through a straw.",
        },
        {
            "Instead of being flung out of the plane into thin air, which would at least",
            "have made some sense, you ditch headfirst into water. You sink deeper",
            "and deeper, yet underwater you breathe better than you ever did in economy.",
            "The fish, if there were any, would be green with envy.",
        },
    },
    .then = {.next = &descent, .pause = true},
};

}  // namespace en
