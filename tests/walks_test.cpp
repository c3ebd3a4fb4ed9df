// The walker on a fixture story whose shortest ways by scenes and by answers
// disagree, so that the order every_walk promises shows; and the same story's
// game as a terminal shows it.
#include "tools/walks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/runner.h"
#include "support/fixture.h"
#include "support/memory_console.h"
#include "tools/transcript.h"

namespace {

extern const Scene start, detour, long_way, longer_way, goal;

// clang-format off

// "a" reaches the goal in two answers through the fewest scenes; "b" in one
// answer through the most; "c" in one answer too, but is listed after "b".
constinit const Scene start = {
    .id = "start",
    .pages = {{"start"}},
    .menu = {
        .header = " Choices:",
        .options = {
            {"a", &detour, {"two answers, three scenes"}},
            {"b", &long_way, {"one answer, four scenes"}},
            {"c", &goal, {"one answer, two scenes"}},
        },
        .fallback = &start,
    },
};

constinit const Scene detour = {
    .id = "detour",
    .pages = {{"detour"}},
    .menu = {
        .header = " Choices:",
        .options = {{"x", &goal, {"on"}}},
        .fallback = &detour,
    },
};

constinit const Scene long_way = {
    .id = "long_way",
    .pages = {{"long"}, {"way"}},
    .then = {.next = &longer_way},
};

constinit const Scene longer_way = {
    .id = "longer_way",
    .pages = {{"longer"}},
    .then = {.next = &goal, .pause = true},
};

constinit const Scene goal = {
    .id = "goal",
    .pages = {{"goal"}},
    .ending = "goal",
};
// clang-format on

const Scene* const ways[] = {&start, &detour, &long_way, &longer_way, &goal};

std::vector<std::string> id_list(const std::vector<const Scene*>& scenes) {
    std::vector<std::string> names;
    for (const Scene* scene : scenes) names.push_back(scene->id);
    return names;
}

TEST(EveryWalk, FewestAnswersWinAndTiesGoToTheOptionListedFirst) {
    std::vector<Walk> walks = every_walk(fixture_story(ways));
    ASSERT_EQ(walks.size(), 5u) << "one walk per scene: the fixture has no state";

    const Walk& to_goal = *std::find_if(walks.begin(), walks.end(),
                                        [](const Walk& walk) { return walk.scene == &goal; });
    EXPECT_EQ(to_goal.keys, std::vector<std::string>{"b"});
    EXPECT_EQ(id_list(to_goal.path),
              (std::vector<std::string>{"start", "long_way", "longer_way", "goal"}));
    // "b", the pause between the pages of long_way, the pause after longer_way.
    EXPECT_EQ(to_goal.answers, "b\n\n\n");

    for (size_t at = 1; at < walks.size(); ++at)
        EXPECT_LE(walks[at - 1].keys.size(), walks[at].keys.size())
            << walks[at - 1].scene->id << " before " << walks[at].scene->id;
}

// A menu whose two options share a key, so that which one the planner takes
// shows; the game takes the first.
extern const Scene fork_menu, left_end, right_end;

// clang-format off
constinit const Scene fork_menu = {
    .id = "fork",
    .pages = {{"fork"}},
    .menu = {
        .header = " Choices:",
        .options = {
            {"a", &left_end, {"left"}},
            {"a", &right_end, {"right"}},
        },
        .fallback = &fork_menu,
    },
};
constinit const Scene left_end = {.id = "left", .pages = {{"left"}}, .ending = "left"};
constinit const Scene right_end = {.id = "right", .pages = {{"right"}}, .ending = "right"};
// clang-format on

const Scene* const fork_scenes[] = {&fork_menu, &left_end, &right_end};
constexpr Story fork_story = fixture_story(fork_scenes);

// The planner decides an answer as the game does: its first word, cut at any
// blank, picks the first option with that key.
TEST(Journey, DecidesAsTheGameDoes) {
    for (const char* answer : {"a", "a\tb", " a\vb", "b", "\ta\r"}) {
        SCOPED_TRACE(answer);
        Journey planned = journey(fork_story, {answer, "leave"});
        MemoryConsole console(planned.input);
        run_story(fork_story);
        EXPECT_EQ(id_list(scenes_told(console.output(), fork_scenes)), id_list(planned.path));
    }
    EXPECT_EQ(journey(fork_story, {"a\tb"}).path.back(), &left_end);
}

// A terminal echoes each line the player types where the game waits for it:
// at a menu after its prompt, at a pause and at the ending on a line of its
// own; a line of blanks before the re-ask; nothing once the input ends.
TEST(AsSeen, EchoesEachLineWhereTheGameWaitedForIt) {
    const std::string start_menu =
        "\nstart\n\n Choices:\na->two answers, three scenes\nb->one answer, four scenes\n"
        "c->one answer, two scenes\n\n?";
    const std::string ending = "\ngoal\n\nOver\n\nEnter to leave\n";
    const std::pair<const char*, std::string> cases[] = {
        {"b\n\n\n", start_menu + "b\n\nlong\n\nGo on\n\n\nway\n\nlonger\n\nGo on\n\n" + ending},
        {" \nc\n\n", start_menu + " \nAgain:\n?c\n" + ending + "\n\n"},
        {"a\n", start_menu + "a\n\ndetour\n\n Choices:\nx->on\n\n?\n"},
    };
    const Story story = fixture_story(ways);
    for (const auto& [input, seen] : cases) {
        SCOPED_TRACE(input);
        MemoryConsole console(input);
        run_story(story);
        EXPECT_EQ(as_seen(console.output(), input, waits(story)), seen);
    }
}

}  // namespace
