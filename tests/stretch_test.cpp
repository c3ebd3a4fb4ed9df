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
        .header = " Opciones:",
        .options = {
            {"a", &porch, {"go back out", "and knock again"}},
            {"b", &hall, {"stay"}},
        },
        .info = {"salir->quit"},
        .fallback = &hall,
    },
};
// clang-format on

const Scene* const fixture[] = {&porch, &hall};

TEST(LongestStretch, IsWhatTheEngineWritesBetweenTwoPrompts) {
    std::strcpy(colour, "red");
    MemoryConsole console("\n");  // through the pause, then the input ends at the menu
    run_story(porch);
    const std::string output = console.output();
    const std::string lead = "Pulsa enter\n";
    const size_t after_pause = output.find(lead) + lead.size();
    const size_t menu_prompt = output.rfind('>');
    ASSERT_LT(after_pause, menu_prompt);
    // From the answer at the pause to the menu's prompt, prompt included.
    const size_t longest_told = menu_prompt + 1 - after_pause;

    // The bound counts the spliced buffer at its capacity and allows for the
    // engine's own lines; less those, it is exactly what was told.
    const size_t splice_slack = (text_buffer_size - 1) - std::strlen(colour);
    EXPECT_EQ(longest_stretch(fixture) - engine_lines_allowance - splice_slack, longest_told - 1);
}

// Scenes that go on to each other without a pause would never ask again.
extern const Scene ping, pong;
constinit const Scene ping = {.id = "ping", .pages = {{"ping"}}, .then = {.next = &pong}};
constinit const Scene pong = {.id = "pong", .pages = {{"pong"}}, .then = {.next = &ping}};

TEST(LongestStretch, IsZeroForARingWithoutPauses) {
    const Scene* const ring[] = {&ping, &pong};
    EXPECT_EQ(longest_stretch(ring), 0u);
}

}  // namespace
