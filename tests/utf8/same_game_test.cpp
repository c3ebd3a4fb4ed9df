// nubo-utf8 is the same game as nubo: a player who types the same answers in
// their terminal's encoding reads the same story, in UTF-8, and only the
// banner's variant line tells the two apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "story/stories.h"
#include "support/encoding.h"
#include "support/play.h"
#include "tools/walks.h"

namespace {

constexpr const char* utf8_binary = NUBO_UTF8_BINARY;

struct Script {
    std::string name;
    std::string input;  // as typed at an ISO-8859-1 terminal
};

// A few lines no walk of the story types: long ones, accented ones, a letter
// just at the cut of a long line, and answers that are nearly keys. Each
// script answers every prompt exactly and quits at the menu, so a line cut at
// another place shifts the answers and shows.
std::vector<Script> odd_lines() {
    const std::string to_menu = journey(es::nubolandia, {}).input;
    const std::string replay_then_quit = "\n\n\nsalir\n";
    return {
        {"a long line of accented letters at the pauses", std::string(300, 'ñ') + "\n\nsalir\n"},
        {"a long line of accented letters at the menu",
         to_menu + std::string(300, 'ñ') + "\n\n\nsalir\n"},
        {"an accented letter at the cut of a long line, a key after it",
         to_menu + std::string(253, 'x') + "ñn\n\n\n\n\nsalir\n"},
        {"accented letters are not keys", to_menu + "ñ\n" + replay_then_quit},
        {"an accented salir is not salir", to_menu + "salír\n" + replay_then_quit},
        {"a key after an accented word is not taken", to_menu + "año n\n" + replay_then_quit},
        {"a line of blanks at the menu is redone", to_menu + "  \t\nn\n\nsalir\n"},
        {"an empty answer keeps an accented word", "ñ\n\n\n\n" + replay_then_quit},
        {"end of input at the menu", to_menu},
        {"no input at all", ""},
    };
}

// Every ending, every menu answered with an unknown word (so its scene is
// told again) and then "salir", and the odd lines.
std::vector<Script> scripts() {
    std::vector<Script> all;
    for (const Walk& walk : every_walk(es::nubolandia)) {
        const Scene& scene = *walk.scene;
        if (ends_here(scene, walk.state))
            all.push_back({std::string("ending ") + scene.id, answers_to_end(walk)});
        if (end_of(scene) == End::menu) {
            std::vector<std::string> answers = walk.keys;
            answers.insert(answers.end(), {"zz", "salir"});
            all.push_back(
                {std::string("replay of ") + scene.id, journey(es::nubolandia, answers).input});
        }
    }
    for (Script& odd : odd_lines()) all.push_back(odd);
    return all;
}

// What nubo-utf8 should write where nubo wrote `latin1`.
std::string in_utf8(const std::string& latin1) {
    std::string expected = latin1_to_utf8(latin1);
    const std::string variant = "; texto ISO-8859-1; ";
    size_t at = expected.find(variant);
    if (at != std::string::npos) expected.replace(at, variant.size(), "; texto UTF-8; ");
    return expected;
}

void expect_same_game(const Play& latin1, const Play& utf8) {
    EXPECT_EQ(latin1.status, 0);
    EXPECT_EQ(utf8.status, 0);
    EXPECT_EQ(latin1.errors, "");
    EXPECT_EQ(utf8.errors, "");
    EXPECT_EQ(utf8.output, in_utf8(latin1.output));
}

TEST(SameGame, EveryScriptTellsTheSameStory) {
    const std::vector<Script> all = scripts();
    for (const Script& script : all) {
        SCOPED_TRACE(script.name);
        expect_same_game(play(script.input), play(latin1_to_utf8(script.input), utf8_binary));
    }
    std::printf("%zu scripts played on both games\n", all.size());
}

TEST(SameGame, InputClosed) {
    expect_same_game(play_with_input_closed(), play_with_input_closed(utf8_binary));
}

// The one difference the comparison allows must be there to be allowed.
TEST(SameGame, EachBannerNamesItsEncoding) {
    EXPECT_NE(play("").output.find("; texto ISO-8859-1; 80 columnas]\n"), std::string::npos);
    EXPECT_NE(play("", utf8_binary).output.find("; texto UTF-8; 80 columnas]\n"),
              std::string::npos);
}

}  // namespace
