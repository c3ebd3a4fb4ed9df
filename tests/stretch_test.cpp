// The fuzzer's output bound and the one-write-per-prompt rule rest on
// `longest_stretch`; here it is held to what the engine really writes, on a
// fixture whose longest stretch runs through a page, a scene reached without a
// pause, a spliced line and a menu.
#include "tools/stretch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "console/runner.h"
#include "support/fixture.h"
#include "support/memory_console.h"

namespace {

char colour[text_buffer_size];

extern const Scene porch, hall;

// clang-format off
constinit const Scene porch = {
    .id = "porch",
    .pages = {{"knock"}, {"the door opens", "slowly"}},
    .then = {.next = &hall},
};

constinit const Scene hall = {
    .id = "hall",
    .pages = {{spliced("the walls are ", colour, "")}},
    .menu = {
        .header = " Choices:",
        .options = {
            {"a", &porch, {"go back out", "and knock again"}},
            {"b", &hall, {"stay"}},
        },
        .info = {"leave->leave"},
        .fallback = &hall,
    },
};
// clang-format on

const Scene* const scenes[] = {&porch, &hall};
constexpr Story fixture = fixture_story(scenes);

TEST(LongestStretch, IsWhatTheEngineWritesBetweenTwoPrompts) {
    // Not one of the story's buffers, so that the run leaves it as set here.
    std::strcpy(colour, "red");
    MemoryConsole console("\n");  // through the pause, then the input ends at the menu
    run_story(fixture);
    const std::string output = console.output();
    const std::string lead = std::string(fixture.texts.pause) + "\n";
    const size_t after_pause = output.find(lead) + lead.size();
    const size_t prompt = output.rfind(fixture.texts.menu_prompt);
    ASSERT_LT(after_pause, prompt);
    // From the answer at the pause to the menu's prompt, the story's text.
    const size_t story_told = prompt - after_pause;

    // The bound counts the spliced buffer at its capacity and allows for the
    // forms' own lines, the prompt among them; less those, it is exactly what
    // was told.
    const size_t splice_slack = (text_buffer_size - 1) - std::strlen(colour);
    EXPECT_EQ(longest_stretch(fixture) - forms_allowance(fixture) - splice_slack, story_told);
}

// Scenes that go on to each other without a pause would never ask again.
extern const Scene ping, pong;
constinit const Scene ping = {.id = "ping", .pages = {{"ping"}}, .then = {.next = &pong}};
constinit const Scene pong = {.id = "pong", .pages = {{"pong"}}, .then = {.next = &ping}};

TEST(LongestStretch, IsZeroForARingWithoutPauses) {
    const Scene* const ring[] = {&ping, &pong};
    EXPECT_EQ(longest_stretch(fixture_story(ring)), 0u);
}

}  // namespace
