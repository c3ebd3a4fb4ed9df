// Small stories of a few scenes, in words of their own, for the tests of the
// engine and the tools: what they show holds for any story.
#pragma once

#include <span>

#include "console/story.h"

// A story of these scenes, told from the first, with these buffers, no
// banner and the forms' own words below, which the fixtures' transcripts
// spell out.
constexpr Story fixture_story(std::span<const Scene* const> scenes,
                              std::span<const StoryBuffer> buffers = {}) {
    return {
        .language = "x-fixture",
        .first = scenes.front(),
        .scenes = scenes,
        .chapters = {},
        .buffers = buffers,
        .encoding = Encoding::latin1,
        .banner = {},
        .texts =
            {
                .pause = "Go on",
                .ending = {"", "Over", "", "Enter to leave"},
                .menu_prompt = "?",
                .quit = "leave",
                .redo = "Again:",
            },
    };
}
