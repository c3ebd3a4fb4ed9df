// Each story's tables, checked as the game reads them, in the encoding each
// was compiled to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "console/runner.h"
#include "support/encoding.h"
#include "support/games.h"
#include "tools/stretch.h"
#include "tools/transcript.h"
#include "tools/walks.h"

namespace {

class Tables : public testing::TestWithParam<Game> {
protected:
    const Story& story = *GetParam().story;

    bool is_listed(const Scene* scene) const {
        return std::find(story.scenes.begin(), story.scenes.end(), scene) != story.scenes.end();
    }
    bool is_buffer(const char* bytes) const {
        return std::any_of(story.buffers.begin(), story.buffers.end(),
                           [&](const StoryBuffer& buffer) { return buffer.bytes == bytes; });
    }
    std::vector<const Scene*> menus() const {
        std::vector<const Scene*> found;
        for (const Scene* scene : story.scenes)
            if (end_of(*scene) == End::menu) found.push_back(scene);
        return found;
    }
    // Every scene where the story can end, reached as the game reaches it.
    std::set<const Scene*> endings() const {
        std::set<const Scene*> found;
        for (const Walk& walk : every_walk(story))
            if (ends_here(*walk.scene, walk.state)) found.insert(walk.scene);
        return found;
    }
};

// Text a terminal can show: no control characters.
bool is_printable(const std::u32string& characters) {
    return std::all_of(characters.begin(), characters.end(),
                       [](char32_t c) { return (c >= 0x20 && c < 0x7f) || c >= 0xa0; });
}

// The longest text any state action of the story puts in this buffer.
size_t longest_value(const Story& story, const char* buffer) {
    size_t longest = 0;
    auto consider = [&](const StateAction& action) {
        if (action.buffer == buffer) longest = std::max(longest, std::strlen(action.text));
    };
    for (const Scene* scene : story.scenes) {
        for (const MenuOption& option : scene->menu.options) consider(option.action);
        consider(scene->then.action);
    }
    return longest;
}

// Every line the player may see, as written (spliced lines at their longest).
std::vector<std::string> lines_shown(const Story& story, const Scene& scene) {
    std::vector<std::string> lines;
    for (const Page& page : scene.pages) {
        for (const Line& line : page) {
            std::string text = line.text;
            if (line.buffer != nullptr)
                text += std::string(longest_value(story, line.buffer), 'x') + line.rest;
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

// How many ways out the table sets: one in a sound story. A test sets its
// continuation and its title too, which belong to it.
int ways_out(const Scene& scene) {
    const bool tested = scene.only_if.buffer != nullptr;
    return (scene.menu.options.size() > 0) + tested + (!tested && scene.then.next != nullptr) +
           (!tested && scene.ending != nullptr);
}

// A prompt and everything written since the last one leave in one write, so
// the longest such stretch, the banner before it at worst, must fit the
// output buffer.
TEST_P(Tables, EveryStretchBetweenPromptsFitsOneWrite) {
    size_t banner = 0;
    for (const char* line : story.banner) banner += std::strlen(line) + 1;
    size_t stretch = longest_stretch(story);
    EXPECT_GT(stretch, 0u) << "some scenes go on to each other for ever without a prompt";
    EXPECT_LT(banner + stretch, output_buffer_size);
}

TEST_P(Tables, ScenesHaveUniqueIds) {
    std::set<std::string> ids;
    for (const Scene* scene : story.scenes)
        EXPECT_TRUE(ids.insert(scene->id).second) << "scene " << scene->id << " is listed twice";
    EXPECT_TRUE(is_listed(story.first));
}

TEST_P(Tables, EveryPageHasLinesAndNoneIsEmpty) {
    for (const Scene* scene : story.scenes) {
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
TEST_P(Tables, EveryLineFitsAndIsPrintable) {
    for (const Scene* scene : story.scenes) {
        for (const std::string& line : lines_shown(story, *scene)) {
            auto characters = characters_of(line, story.encoding);
            ASSERT_TRUE(characters) << "scene " << scene->id << " is not in its encoding: " << line;
            EXPECT_LE(characters->size(), widest_line) << "scene " << scene->id << ": " << line;
            EXPECT_TRUE(is_printable(*characters)) << "scene " << scene->id << ": " << line;
        }
    }
    size_t wide = 0;
    for (const char* line : story.banner) {
        auto characters = characters_of(line, story.encoding);
        ASSERT_TRUE(characters && is_printable(*characters)) << "the banner: " << line;
        wide += characters->size() > widest_line;
        // An 80-column terminal breaks a line of 80 or more.
        EXPECT_LT(characters->size(), 80u) << "the banner: " << line;
    }
    EXPECT_LE(wide, 1u) << "only the banner's line that describes the build may be wider";
}

// A table that sets two ways out would have one of them silently ignored,
// and one that sets none would stop the story unannounced.
TEST_P(Tables, EverySceneSetsOneWayOut) {
    for (const Scene* scene : story.scenes) EXPECT_EQ(ways_out(*scene), 1) << "scene " << scene->id;
}

TEST_P(Tables, EveryTransitionNamesAListedScene) {
    for (const Scene* scene : story.scenes) {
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
            case End::none:
                break;
        }
    }
}

// The runner empties the story's buffers at the start of a run: state kept
// anywhere else would outlive it.
TEST_P(Tables, StateLivesInTheStorysBuffers) {
    for (const Scene* scene : story.scenes) {
        for (const Page& page : scene->pages)
            for (const Line& line : page)
                EXPECT_TRUE(line.buffer == nullptr || is_buffer(line.buffer)) << scene->id;
        for (const MenuOption& option : scene->menu.options)
            EXPECT_TRUE(option.action.buffer == nullptr ||
                        (is_buffer(option.action.buffer) && option.action.text != nullptr))
                << scene->id << ", option " << option.key;
        EXPECT_TRUE(scene->then.action.buffer == nullptr || is_buffer(scene->then.action.buffer))
            << scene->id;
        EXPECT_TRUE(scene->only_if.buffer == nullptr || is_buffer(scene->only_if.buffer))
            << scene->id;
    }
}

TEST_P(Tables, MenusHaveDistinctOneLetterKeysAndLabels) {
    for (const Scene* scene : menus()) {
        std::set<std::string> keys;
        for (const MenuOption& option : scene->menu.options) {
            std::string key = option.key;
            EXPECT_TRUE(key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
                << "scene " << scene->id << " has key '" << key << "'";
            EXPECT_TRUE(keys.insert(key).second) << "scene " << scene->id << " repeats key " << key;
            EXPECT_GT(option.label.size(), 0u) << "scene " << scene->id << ", option " << key;
        }
        EXPECT_NE(scene->menu.header, nullptr) << "scene " << scene->id;
    }
}

// The quit word works at every menu, before the options are looked at, so a
// label that opens with it would quit the player who types the option's own
// verb. Typed in capitals it quits nobody, but a label in capitals invites it
// just the same.
TEST_P(Tables, NoOptionLabelOpensWithTheQuitWord) {
    for (const Scene* scene : menus()) {
        for (const MenuOption& option : scene->menu.options) {
            std::string first_word = *option.label.begin();
            first_word = first_word.substr(0, first_word.find(' '));
            std::transform(first_word.begin(), first_word.end(), first_word.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            EXPECT_NE(first_word, story.texts.quit) << "scene " << scene->id << ", option "
                                                    << option.key << ": " << *option.label.begin();
        }
    }
}

// The first menu is the odd one out: it replays the scene before it, the
// story's first, and its header ends in a blank; every other menu replays its
// own scene, under one header.
TEST_P(Tables, MenusReplayTheirOwnScene) {
    const std::vector<const Scene*> all = menus();
    const Scene* first = journey(story, {}).path.back();
    auto other =
        std::find_if(all.begin(), all.end(), [&](const Scene* menu) { return menu != first; });
    ASSERT_NE(other, all.end());
    const std::string header = (*other)->menu.header;
    for (const Scene* scene : all) {
        const bool is_first = scene == first;
        EXPECT_EQ(scene->menu.fallback, is_first ? story.first : scene) << "scene " << scene->id;
        EXPECT_EQ(scene->menu.header, is_first ? header + " " : header) << "scene " << scene->id;
    }
}

// The tests that play the game find a scene by how its first page begins, so
// that must be told nowhere else in the story.
TEST_P(Tables, OpeningsTellScenesApart) {
    std::string told;
    for (const Scene* scene : story.scenes)
        for (const Page& page : scene->pages) told += page_text(page, {});
    for (const Scene* scene : story.scenes) {
        const std::string begins = opening(*scene);
        EXPECT_EQ(told.find(begins), told.rfind(begins))
            << "scene " << scene->id << " opens with lines told elsewhere too";
    }
}

TEST_P(Tables, EveryListedSceneIsReachable) {
    std::set<const Scene*> reached;
    for (const Walk& walk : every_walk(story)) {
        reached.insert(walk.scene);
        EXPECT_TRUE(is_listed(walk.scene)) << "scene " << walk.scene->id << " is not listed";
    }
    for (const Scene* scene : story.scenes)
        EXPECT_TRUE(reached.count(scene)) << "scene " << scene->id << " cannot be reached";
}

// The page names the ending reached by its title: every scene where the story
// can end has one of its own, short and printable, and no other scene has one.
TEST_P(Tables, EveryEndingHasATitleOfItsOwn) {
    constexpr size_t longest_title = 40;
    const std::set<const Scene*> ends = endings();
    std::set<std::string> titles;
    for (const Scene* scene : story.scenes) {
        if (!ends.count(scene)) {
            EXPECT_EQ(scene->ending, nullptr) << "scene " << scene->id << " never ends the story";
            continue;
        }
        ASSERT_NE(scene->ending, nullptr) << "ending " << scene->id << " has no title";
        auto characters = characters_of(scene->ending, story.encoding);
        ASSERT_TRUE(characters && is_printable(*characters)) << scene->id;
        EXPECT_GT(characters->size(), 0u) << scene->id;
        EXPECT_LE(characters->size(), longest_title) << scene->id << ": " << scene->ending;
        EXPECT_TRUE(titles.insert(scene->ending).second)
            << scene->id << " has another ending's title: " << scene->ending;
    }
}

// The story's shape: fifty scenes, fifteen menus, nineteen ways to the end.
TEST_P(Tables, HasFiftyScenesFifteenMenusAndNineteenEndings) {
    EXPECT_EQ(story.scenes.size(), 50u);
    EXPECT_EQ(menus().size(), 15u);
    EXPECT_EQ(endings().size(), 19u);
}

INSTANTIATE_TEST_SUITE_P(Stories, Tables, testing::ValuesIn(tested_games()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
