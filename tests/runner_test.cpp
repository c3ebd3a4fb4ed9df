// The runner on a five-scene fixture story: whole transcripts, byte for byte.
#include "console/runner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "support/case_name.h"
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
        .header = " Opciones:",
        .options = {
            {"a", &lit, {"light the lamp", "and wait"}, {lamp, "lit"}},
            {"b", &gate, {"go to the gate"}},
        },
        .info = {"salir->quit", "(info)"},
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
// clang-format on

// The forms' texts are spelled out here rather than taken from runner.h: these
// transcripts are what every tool that builds on those names is checked by.
const std::string start_told =
    "\n"
    "one\n"
    "\n"
    "Pulsa enter\n"
    "\n"
    "two a\n"
    "two b\n";

const std::string hub_told =
    "\n"
    "hub\n"
    "\n"
    " Opciones:\n"
    "a->light the lamp\n"
    "   and wait\n"
    "b->go to the gate\n"
    "salir->quit\n"
    "(info)\n"
    "\n"
    ">";

const std::string lamp_path_told =
    "\n"
    "lit\n"
    "\n"
    "Pulsa enter\n"
    "\n"
    "gate\n"
    "\n"
    "Pulsa enter\n"
    "\n"
    "the lamp is lit, all is bright\n";

const std::string ending_told =
    "\n"
    "Fin\n"
    "\n"
    "Pulsa enter para salir\n";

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
    {"unknown word replays the fallback scene", "\nzz\n\nsalir\n",
     start_told + hub_told + start_told + hub_told, Outcome::salir},
    {"capitalised salir is an unknown word", "\nSalir\n\nsalir\n",
     start_told + hub_told + start_told + hub_told, Outcome::salir},
    {"salir quits writing nothing more", "\nsalir\n", start_told + hub_told, Outcome::salir},
    {"salir with more words quits", "\nsalir x\n", start_told + hub_told, Outcome::salir},
    {"salir at a pause is an ordinary answer, and carries to the menu", "salir\n\n",
     start_told + hub_told, Outcome::salir},
    {"empty line at a menu decides on the word before", "a\n\n\n\n\n",
     start_told + hub_told + lamp_path_told + ending_told + "\n", Outcome::ending},
    {"empty line with no word before replays", "\n\n\nsalir\n",
     start_told + hub_told + start_told + hub_told, Outcome::salir},
    {"blank line at a menu is redone behind the same prompt", "\n \t \nb\n\n",
     start_told + hub_told + "Redo from start:\n>" + gate_told + ending_told + "\n",
     Outcome::ending},
    {"blank line at the ending prompt is redone", "\nb\n  \n\n",
     start_told + hub_told + gate_told + ending_told + "Redo from start:\n\n", Outcome::ending},
    {"any word closes the ending", "\nb\nsalir\n",
     start_told + hub_told + gate_told + ending_told + "\n", Outcome::ending},
    {"end of input at a pause", "", "\none\n\nPulsa enter\n", Outcome::input_ended},
    {"end of input at a menu", "\n", start_told + hub_told + "\n", Outcome::input_ended},
    {"end of input at the ending", "\nb\n", start_told + hub_told + gate_told + ending_told,
     Outcome::input_ended},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class Runner : public testing::TestWithParam<RunCase> {
protected:
    void SetUp() override { std::memset(lamp, 0, sizeof lamp); }
};

TEST_P(Runner, TellsTheFixtureStory) {
    const RunCase& c = GetParam();
    MemoryConsole console(c.input);
    Outcome outcome = run_story(start);
    EXPECT_EQ(console.output(), c.output);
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
        MemoryConsole console(input + "salir\n");
        *outcome = run_story(start);
        return console.output();
    };
    Outcome outcome;
    const std::string once = replays(1, &outcome);
    const std::string replay = replays(2, &outcome).substr(once.size());
    ASSERT_FALSE(replay.empty());
    std::string expected = once;
    for (size_t i = 1; i < 100'000; ++i) expected += replay;
    EXPECT_TRUE(replays(100'000, &outcome) == expected);  // no dump of megabytes
    EXPECT_EQ(outcome, Outcome::salir);
}

}  // namespace
