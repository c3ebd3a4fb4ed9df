// Flight attendant: you choose the attendant's sex, and it shapes what follows.
#include "story/en/scenes.h"

namespace en {

// The man and the woman are offered the same three answers; only the insult differs.
constexpr const char ask_for_juice[] = "\"Bring me an orange juice, please\"";
// Used as the h answer in both the man's and the woman's menus, so both lead to assault with the
// same words. The double quotes are part of the text and mark the answer as spoken aloud.
constexpr const char proposition[] =
    "\"I'll have you, right here, on top of the beverage cart\"";
// The s answer in both menus, leading to punch. It has no quotes, unlike the spoken answers, since
// it describes an act.
constexpr const char silent_punch[] =
    "say nothing and punch the attendant full in the face, as hard as you can";

// Four answers but three targets: h and d both go to attendant_blend, so those two choices are
// told the same way from here on. m and f lead to menus whose b answers write different colours
// into juice_colour.
constinit const Scene attendant = {
    .id = "attendant",
    .pages = {
        {
            "You reach up and press the call button above your head. The little light",
            "comes on with a very well-mannered \"ding\" and, a few seconds later, a",
            "flight attendant comes down the aisle whose sex is so ambiguous that",
            "nobody in their right mind would bet a red cent either way: not the",
            "passengers, not the crew, and quite possibly not their own mother.",
            "Just as they part their lips to speak, you feel, as surely as you know",
            "your own name, that you have the power to assign them a sex.",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"m", &attendant_male, {"make the attendant a man"}},
            {"f", &attendant_female, {"fashion the attendant into a woman"}},
            {"h", &attendant_blend, {"hedge your bets and make them a hermaphrodite"}},
            {"d", &attendant_blend, {"decline to assign any sex at all"}},
        },
        .fallback = &attendant,
    },
};

// The b answer carries the action {juice_colour, "red"}, which fills the buffer juice later
// splices into its second line. The menu differs from attendant_female's in two places only: the p
// answer's insult and this colour.
constinit const Scene attendant_male = {
    .id = "attendant_male",
    .pages = {
        {
            "By your will alone, and in under a tenth of a second, the ambiguous",
            "creature turns into a man: virile, strong and attractive beyond all reason,",
            "with a jaw apparently carved for aftershave commercials. In a tenor voice",
            "that rattles the overhead bins, he asks: \"What would sir, or madam, like?\"",
            "And you, without a moment's hesitation, reply:",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"b", &juice, {ask_for_juice}, {juice_colour, "red"}},
            {"p", &rebuff, {"\"Push off, you slick-haired lummox, you're blocking the movie!\""}},
            {"h", &assault, {proposition}},
            {"s", &punch, {silent_punch}},
        },
        .fallback = &attendant_male,
    },
};

// The same targets as attendant_male, but b writes "green". Joined with the two literals in juice,
// "it is the color " (16 characters) plus "green" (5) plus the remaining 56 comes to 77, exactly
// widest_line, while "red" gives 75. So any longer colour would overflow.
constinit const Scene attendant_female = {
    .id = "attendant_female",
    .pages = {
        {
            "By your will alone, and in under a tenth of a second, the ambiguous",
            "creature turns into a woman, feminine through and through and attractive",
            "beyond all reason, with eyelashes fit to fan the whole of row twelve. In a",
            "sweet soprano that sets the glasses tinkling, she asks: \"What would sir,",
            "or madam, like?\" And you, without a moment's hesitation, reply:",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"b", &juice, {ask_for_juice}, {juice_colour, "green"}},
            {"p", &rebuff, {"\"Push off, you dolled-up old bat, you're blocking the movie!\""}},
            {"h", &assault, {proposition}},
            {"s", &punch, {silent_punch}},
        },
        .fallback = &attendant_female,
    },
};

// Reached from attendant by both h and d. Its then pauses and moves to home_bed with no action.
// This route writes neither juice_colour nor crash_flag, so both arrive there empty.
constinit const Scene attendant_blend = {
    .id = "attendant_blend",
    .pages = {
        {
            "At once your attendant has a man's face, a woman's hair, and a body that",
            "appears to combine the sexual attributes of both: buy one, get one free.",
            "Horrified, you flee from your seat.",
        },
    },
    .then = {.next = &home_bed, .pause = true},
};

// The second line is spliced from two literals around the juice_colour buffer. Both answers that
// lead here set that buffer first. For example, b in attendant_male makes the line read "it is the
// color red, which no self-respecting orange would be seen dead in."
constinit const Scene juice = {
    .id = "juice",
    .pages = {
        {
            "A minute or two later your orange juice arrives, only it cannot be orange:",
            spliced("it is the color ", juice_colour,
                    ", which no self-respecting orange would be seen dead in."),
            "You turn to say something about it, but there is nobody left to say it to.",
        },
    },
    .menu = {
        .header = " Options:",
        .options = {
            {"d", &juice_drink, {"drink it, whatever it is"}},
            {"l", &juice_refuse, {"leave it alone, just in case"}},
        },
        .fallback = &juice,
    },
};

// An ending that reads no buffer, so the colour chosen earlier appears in juice alone, not here.
constinit const Scene juice_drink = {
    .id = "juice_drink",
    .pages = {
        {
            "Knowing full well it is unlikely to be orange juice, you drink it anyway.",
            "It tastes like nothing you have ever had before, and it is wonderful. You",
            "order another, and another, and one more, and go on ordering and drinking",
            "the same thing for all eternity, since the plane never lands. No check comes.",
            "Perhaps you are happy this way. Nobody has heard you complain in centuries.",
        },
    },
    .ending = "Open Bar for All Eternity",
};

// The other answer from juice, also an ending. Nothing in it depends on which attendant served the
// drink.
constinit const Scene juice_refuse = {
    .id = "juice_refuse",
    .pages = {
        {
            "You decide not to drink it: heaven knows what it is made of. You put the",
            "glass down on the tray and suddenly you feel lighter, so light that you",
            "rise out of your seat and shoot upward, through the fuselage as if it were",
            "tissue paper, without so much as a bump on the head, into the open sky.",
            "At that height you ought to be gasping for air, but you breathe normally.",
            "The freedom is total: you can fly wherever you like, no ticket required.",
        },
    },
    .ending = "Traveling Light",
};

// Reached by p from either the man's or the woman's menu. After one page it pauses and moves to
// city, with no action.
constinit const Scene rebuff = {
    .id = "rebuff",
    .pages = {
        {
            "Unmoved, your attendant says, \"That is no concern of mine,\" and strolls off.",
            "A moment later you feel yourself vanish from the plane, as if erased.",
        },
    },
    .then = {.next = &city, .pause = true},
};

// The h answer's scene in both menus: an ending of two pages that reads no buffer, so it is told
// the same after either attendant.
constinit const Scene assault = {
    .id = "assault",
    .pages = {
        {
            "Without a word, your attendant is upon you, and right there, in front of",
            "all the passengers, in the middle of the aisle beside the beverage cart,",
            "the two of you do it, with a brutality so out of all proportion that you, who",
            "asked for it in so many words, end up feeling violated and powerless to",
            "stop it, while nobody around you lifts a finger.",
        },
        {
            "After a long while they walk off as if nothing had happened, and the rest",
            "of the passengers do the same: everyone goes back to their magazines. You",
            "feel dreadful. Minutes later the plane lands in a city and a country you",
            "do not know at all. Is this still Earth, at the end of the twentieth century?",
        },
    },
    .ending = "Is This Still Earth?",
};

// The s answer's scene: an ending of two pages. Like assault, it reads no buffer, so the man's and
// the woman's routes end identically here.
constinit const Scene punch = {
    .id = "punch",
    .pages = {
        {
            "You land a tremendous punch. Your attendant topples backward but vanishes",
            "before reaching the carpet. Two or three passengers saw it happen and look",
            "studiously out of the window, in case anyone takes them for lunatics.",
        },
        {
            "Then you realize that you have vanished as well: your mind is still on",
            "board, in the same old seat, but your body is gone. Perhaps the soul of",
            "your attendant is somewhere nearby too, rubbing its jaw.",
        },
    },
    .ending = "Knocked Out of Existence",
};

}  // namespace en
