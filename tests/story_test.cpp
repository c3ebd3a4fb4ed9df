// The story's tables, checked as the game reads them, in either encoding.
#include "story/story.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "console/runner.h"
#include "support/encoding.h"
#include "tools/stretch.h"
#include "tools/transcript.h"
#include "tools/walks.h"

namespace {

bool is_listed(const Scene* scene) {
    return std::find(all_scenes.begin(), all_scenes.end(), scene) != all_scenes.end();
}

// Text a terminal can show: no control characters.
bool is_printable(const std::u32string& characters) {
    return std::all_of(characters.begin(), characters.end(),
                       [](char32_t c) { return (c >= 0x20 && c < 0x7f) || c >= 0xa0; });
}

// The longest text any state action of the story puts in this buffer.
size_t longest_value(const char* buffer) {
    size_t longest = 0;
    auto consider = [&](const StateAction& action) {
        if (action.buffer == buffer) longest = std::max(longest, std::strlen(action.text));
    };
    for (const Scene* scene : all_scenes) {
        for (const MenuOption& option : scene->menu.options) consider(option.action);
        consider(scene->then.action);
    }
    return longest;
}

// Every line the player may see, as written (spliced lines at their longest).
std::vector<std::string> lines_shown(const Scene& scene) {
    std::vector<std::string> lines;
    for (const Page& page : scene.pages) {
        for (const Line& line : page) {
            std::string text = line.text;
            if (line.buffer != nullptr)
                text += std::string(longest_value(line.buffer), 'x') + line.rest;
            lines.push_back(text);
        }
    }
    if (end_of(scene) == End::menu) {
        for_each_menu_line(scene.menu, [&](const MenuLine& line) {
            lines.push_back(std::string(line.first) + line.second + line.third);
        });
    }
    return lines;
}

// A prompt and everything written since the last one leave in one write, so
// the longest such stretch, the banner before it at worst, must fit the
// output buffer.
TEST(Story, EveryStretchBetweenPromptsFitsOneWrite) {
    constexpr size_t banner_at_most = 512;
    size_t stretch = longest_stretch(all_scenes);
    EXPECT_GT(stretch, 0u) << "some scenes go on to each other for ever without a prompt";
    EXPECT_LT(banner_at_most + stretch, output_buffer_size);
}

TEST(Story, ScenesHaveUniqueIds) {
    std::set<std::string> ids;
    for (const Scene* scene : all_scenes)
        EXPECT_TRUE(ids.insert(scene->id).second) << "scene " << scene->id << " is listed twice";
}

TEST(Story, EveryPageHasLinesAndNoneIsEmpty) {
    for (const Scene* scene : all_scenes) {
        EXPECT_GT(scene->pages.size(), 0u) << "scene " << scene->id << " has no page";
        for (const Page& page : scene->pages) {
            EXPECT_GT(page.size(), 0u) << "scene " << scene->id << " has an empty page";
            for (const Line& line : page)
                EXPECT_GT(std::strlen(line.text), 0u)
                    << "scene " << scene->id << " has an empty line";
        }
    }
}

// The width counts characters, whichever encoding the story was compiled to.
TEST(Story, EveryLineFitsAndIsPrintable) {
    for (const Scene* scene : all_scenes) {
        for (const std::string& line : lines_shown(*scene)) {
            auto characters = characters_of(line, story_encoding);
            ASSERT_TRUE(characters) << "scene " << scene->id << " is not in its encoding: " << line;
            EXPECT_LE(characters->size(), widest_line) << "scene " << scene->id << ": " << line;
            EXPECT_TRUE(is_printable(*characters)) << "scene " << scene->id << ": " << line;
        }
    }
}

// A table that sets two ways out would have one of them silently ignored,
// and one that sets none would end the story unannounced.
TEST(Story, EverySceneSetsOneWayOut) {
    for (const Scene* scene : all_scenes) EXPECT_EQ(ends_set(*scene), 1) << "scene " << scene->id;
}

TEST(Story, EveryTransitionNamesAListedScene) {
    for (const Scene* scene : all_scenes) {
        switch (end_of(*scene)) {
            case End::menu:
                for (const MenuOption& option : scene->menu.options)
                    EXPECT_TRUE(is_listed(option.target))
                        << "scene " << scene->id << ", option " << option.key;
                EXPECT_TRUE(is_listed(scene->menu.fallback))
                    << "scene " << scene->id << ", fallback";
                break;
            case End::test:
            case End::go_on:
                EXPECT_TRUE(is_listed(scene->then.next))
                    << "scene " << scene->id << ", continuation";
                break;
            case End::ending:
                break;
        }
    }
}

TEST(Story, MenusHaveDistinctOneLetterKeysAndLabels) {
    for (const Scene* scene : all_scenes) {
        if (end_of(*scene) != End::menu) continue;
        std::set<std::string> keys;
        for (const MenuOption& option : scene->menu.options) {
            std::string key = option.key;
            EXPECT_TRUE(key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
                << "scene " << scene->id << " has key '" << key << "'";
            EXPECT_TRUE(keys.insert(key).second) << "scene " << scene->id << " repeats key " << key;
            EXPECT_GT(option.label.size(), 0u) << "scene " << scene->id << ", option " << key;
            EXPECT_TRUE(option.action.buffer == nullptr || option.action.text != nullptr);
        }
        EXPECT_NE(scene->menu.header, nullptr) << "scene " << scene->id;
    }
}

// The quit word works at every menu, before the options are looked at, so a
// label that opens with it would quit the player who types the option's own
// verb. Typed in capitals it quits nobody, but a label in capitals invites it
// just the same.
TEST(Story, NoOptionLabelOpensWithTheQuitWord) {
    for (const Scene* scene : all_scenes) {
        if (end_of(*scene) != End::menu) continue;
        for (const MenuOption& option : scene->menu.options) {
            std::string first_word = *option.label.begin();
            first_word = first_word.substr(0, first_word.find(' '));
            std::transform(first_word.begin(), first_word.end(), first_word.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            EXPECT_NE(first_word, quit_word)
                << "scene " << scene->id << ", option " << option.key << ": "
                << *option.label.begin();
        }
    }
}

// The first menu is the odd one out: its header ends in a blank and it
// replays the scene before it; every other menu replays its own scene.
TEST(Story, MenusReplayTheirOwnScene) {
    for (const Scene* scene : all_scenes) {
        if (end_of(*scene) != End::menu) continue;
        bool first = scene == &room;
        EXPECT_EQ(scene->menu.fallback, first ? &intro : scene) << "scene " << scene->id;
        EXPECT_STREQ(scene->menu.header, first ? " Opciones: " : " Opciones:")
            << "scene " << scene->id;
    }
}

// The tests that play the game find a scene by how its first page begins, so
// that must be told nowhere else in the story.
TEST(Story, OpeningsTellScenesApart) {
    std::string story;
    for (const Scene* scene : all_scenes)
        for (const Page& page : scene->pages) story += page_text(page, {});
    for (const Scene* scene : all_scenes) {
        const std::string begins = opening(*scene);
        EXPECT_EQ(story.find(begins), story.rfind(begins))
            << "scene " << scene->id << " opens with lines told elsewhere too";
    }
}

TEST(Story, EveryListedSceneIsReachable) {
    std::set<const Scene*> reached;
    for (const Walk& walk : every_walk(intro)) {
        reached.insert(walk.scene);
        EXPECT_TRUE(is_listed(walk.scene)) << "scene " << walk.scene->id << " is not listed";
    }
    for (const Scene* scene : all_scenes)
        EXPECT_TRUE(reached.count(scene)) << "scene " << scene->id << " cannot be reached";
}

// The story's shape: fifty scenes, fifteen menus, nineteen ways to the end.
TEST(Story, HasFiftyScenesFifteenMenusAndNineteenEndings) {
    size_t menus = 0;
    for (const Scene* scene : all_scenes) menus += end_of(*scene) == End::menu;
    std::set<const Scene*> endings;
    for (const Walk& walk : every_walk(intro))
        if (ends_here(*walk.scene, walk.state)) endings.insert(walk.scene);
    EXPECT_EQ(all_scenes.size(), 50u);
    EXPECT_EQ(menus, 15u);
    EXPECT_EQ(endings.size(), 19u);
}

}  // namespace
