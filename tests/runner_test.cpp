// The runner on a five-scene fixture story: whole transcripts, byte for byte.
#include "console/runner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "support/case_name.h"
#include "support/fixture.h"
#include "support/memory_console.h"

namespace {

char lamp[text_buffer_size];

extern const Scene start, hub, lit, gate, bright;

// clang-format off

// Two pages, then straight on to the menu.
constinit const Scene start = {
    .id = "start",
    .pages = {{"one"}, {"two a", "two b"}},
    .then = {.next = &hub},
};

// Like the game's first menu, it replays the scene before it.
constinit const Scene hub = {
    .id = "hub",
    .pages = {{"hub"}},
    .menu = {
        .header = " Choices:",
        .options = {
            {"a", &lit, {"light the lamp", "and wait"}, {lamp, "lit"}},
            {"b", &gate, {"go to the gate"}},
        },
        .info = {"leave->leave", "(info)"},
        .fallback = &start,
    },
};

constinit const Scene lit = {
    .id = "lit",
    .pages = {{"lit"}},
    .then = {.next = &gate, .pause = true},
};

// Goes on only with the lamp lit; otherwise the story ends here.
constinit const Scene gate = {
    .id = "gate",
    .pages = {{"gate"}},
    .only_if = {lamp, "lit"},
    .then = {.next = &bright, .pause = true},
    .ending = "dark",
};

constinit const Scene bright = {
    .id = "bright",
    .pages = {{spliced("the lamp is ", lamp, ", all is bright")}},
    .ending = "bright",
};
const Scene* const scenes[] = {&start, &hub, &lit, &gate, &bright};
const StoryBuffer buffers[] = {{lamp, "lamp", "lighting it"}};
const char* const banner[] = {"", "LAMP", ""};

// A story of words of its own, none of the game's, so that every word the
// runner writes shows where it comes from; a banner, so that it shows first.
constexpr Story with_banner(Story story) {
    story.banner = banner;
    return story;
}
constinit const Story fixture = with_banner(fixture_story(scenes, buffers));
// clang-format on

// The forms' texts are spelled out here rather than taken from the fixture:
// these transcripts are what every tool that builds on the story's texts and
// runner.h's layout is checked by.
const std::string banner_told = "\nLAMP\n\n";

const std::string start_told =
    "\n"
    "one\n"
    "\n"
    "Go on\n"
    "\n"
    "two a\n"
    "two b\n";

const std::string hub_told =
    "\n"
    "hub\n"
    "\n"
    " Choices:\n"
    "a->light the lamp\n"
    "   and wait\n"
    "b->go to the gate\n"
    "leave->leave\n"
    "(info)\n"
    "\n"
    "?";

const std::string lamp_path_told =
    "\n"
    "lit\n"
    "\n"
    "Go on\n"
    "\n"
    "gate\n"
    "\n"
    "Go on\n"
    "\n"
    "the lamp is lit, all is bright\n";

const std::string ending_told =
    "\n"
    "Over\n"
    "\n"
    "Enter to leave\n";

const std::string gate_told = "\ngate\n";

struct RunCase {
    const char* name;
    std::string input;
    std::string output;
    Outcome outcome;
};

const RunCase run_cases[] = {
    {"option with state action reaches the ending", "\na\n\n\n\n",
     start_told + hub_told + lamp_path_told + ending_told + "\n", Outcome::ending},
    {"failed test ends at once", "\nb\n\n", start_told + hub_told + gate_told + ending_told + "\n",
     Outcome::ending},
    {"unknown word replays the fallback scene", "\nzz\n\nleave\n",
     start_told + hub_told + start_told + hub_told, Outcome::quit},
    {"capitalised quit word is an unknown word", "\nLeave\n\nleave\n",
     start_told + hub_told + start_told + hub_told, Outcome::quit},
    {"the quit word quits writing nothing more", "\nleave\n", start_told + hub_told, Outcome::quit},
    {"the quit word with more words quits", "\nleave x\n", start_told + hub_told, Outcome::quit},
    {"the quit word at a pause is an ordinary answer, and carries to the menu", "leave\n\n",
     start_told + hub_told, Outcome::quit},
    {"empty line at a menu decides on the word before", "a\n\n\n\n\n",
     start_told + hub_told + lamp_path_told + ending_told + "\n", Outcome::ending},
    {"empty line with no word before replays", "\n\n\nleave\n",
     start_told + hub_told + start_told + hub_told, Outcome::quit},
    {"blank line at a menu is redone behind the same prompt", "\n \t \nb\n\n",
     start_told + hub_told + "Again:\n?" + gate_told + ending_told + "\n", Outcome::ending},
    {"blank line at a pause is redone behind the same prompt", "  \n\nleave\n",
     "\none\n\nGo on\nAgain:\n\ntwo a\ntwo b\n" + hub_told, Outcome::quit},
    {"blank line at the ending prompt is redone", "\nb\n  \n\n",
     start_told + hub_told + gate_told + ending_told + "Again:\n\n", Outcome::ending},
    {"any word closes the ending", "\nb\nleave\n",
     start_told + hub_told + gate_told + ending_told + "\n", Outcome::ending},
    {"end of input at a pause", "", "\none\n\nGo on\n", Outcome::input_ended},
    {"end of input at a menu", "\n", start_told + hub_told + "\n", Outcome::input_ended},
    {"end of input at the ending", "\nb\n", start_told + hub_told + gate_told + ending_told,
     Outcome::input_ended},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class Runner : public testing::TestWithParam<RunCase> {};

TEST_P(Runner, TellsTheFixtureStory) {
    const RunCase& c = GetParam();
    MemoryConsole console(c.input);
    Outcome outcome = run_story(fixture);
    EXPECT_EQ(console.output(), banner_told + c.output);
    EXPECT_EQ(outcome, c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Cases, Runner, testing::ValuesIn(run_cases),
                         [](const auto& test) { return case_name(test.param.name); });

// The runner holds one scene at a time, so the hundred-thousandth replay is
// told exactly as the first, and the run still ends as the player asks.
TEST(Runner, ReplaysWithoutGrowing) {
    auto replays = [](size_t times, Outcome* outcome) {
        std::string input = "\n";
        for (size_t i = 0; i < times; ++i) input += "zz\n\n";
        MemoryConsole console(input + "leave\n");
        *outcome = run_story(fixture);
        return console.output();
    };
    Outcome outcome;
    const std::string once = replays(1, &outcome);
    const std::string replay = replays(2, &outcome).substr(once.size());
    ASSERT_FALSE(replay.empty());
    std::string expected = once;
    for (size_t i = 1; i < 100'000; ++i) expected += replay;
    EXPECT_TRUE(replays(100'000, &outcome) == expected);  // no dump of megabytes
    EXPECT_EQ(outcome, Outcome::quit);
}

// A run starts with the story's state empty, whatever the run before it left.
TEST(Runner, EveryRunStartsWithTheStateEmpty) {
    std::strcpy(lamp, "lit");
    MemoryConsole console("\nb\n\n");
    EXPECT_EQ(run_story(fixture), Outcome::ending);
    EXPECT_EQ(console.output(),
              banner_told + start_told + hub_told + gate_told + ending_told + "\n");
}

// A table that gives a scene no way out is obeyed: no ending form, and the
// run reports the fault.
TEST(Runner, StopsAtASceneWithNoWayOut) {
    static constinit const Scene stuck = {.id = "stuck", .pages = {{"stuck"}}};
    static const Scene* const stuck_only[] = {&stuck};
    Story broken = fixture;
    broken.first = &stuck;
    broken.scenes = stuck_only;
    MemoryConsole console("");
    EXPECT_EQ(run_story(broken), Outcome::no_way_out);
    EXPECT_EQ(console.output(), banner_told + "\nstuck\n");
    EXPECT_EQ(exit_status(Outcome::no_way_out), 1);
}

}  // namespace
