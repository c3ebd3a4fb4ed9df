// The game in English is the game in Spanish: the same graph, table by table,
// and text that shows alike on every terminal.
#include "tools/languages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/stories.h"
#include "support/fixture.h"
#include "support/text.h"

namespace {

// Puts each difference on a line of its own, indented by two spaces after a line break, so a
// failure message lists them under its heading; an empty list gives an empty string.
std::string listed(const std::vector<std::string>& differences) {
    std::string text;
    for (const std::string& difference : differences) text += "\n  " + difference;
    return text;
}

TEST(Languages, EnglishIsTheSameGraphAsSpanish) {
    // Each entry is one difference as readable text; the test passes only when the list is empty.
    const std::vector<std::string> found = graph_differences(es::nubolandia, en::nubolandia);
    EXPECT_TRUE(found.empty()) << "the English story is not the Spanish one:" << listed(found);
}

// Straight quotes and hyphens: printable ASCII, whatever a terminal's
// character map, in the story and in every form's words.
TEST(Languages, EnglishIsPrintableAscii) {
    // Rejects control characters and anything past '~'. Whether char is signed or not, a byte of
    // 0x80 or more fails one of the two tests, so accented letters and UTF-8 quotes are caught.
    auto ascii = [](const char* text) {
        for (const char* c = text; *c != '\0'; ++c)
            if (*c < 0x20 || *c > 0x7e) return false;
        return true;
    };
    const Story& story = en::nubolandia;
    // Every text is gathered first and checked in one loop at the end.
    std::vector<const char*> texts(story.banner.begin(), story.banner.end());
    texts.insert(texts.end(),
                 {story.texts.pause, story.texts.quit, story.texts.redo, story.texts.menu_prompt});
    texts.insert(texts.end(), std::begin(story.texts.ending), std::end(story.texts.ending));
    for (const Scene* scene : story.scenes) {
        for (const Page& page : scene->pages)
            for (const Line& line : page) texts.insert(texts.end(), {line.text, line.rest});
        if (scene->menu.header != nullptr) texts.push_back(scene->menu.header);
        for (const MenuOption& option : scene->menu.options) {
            texts.insert(texts.end(), option.label.begin(), option.label.end());
            texts.push_back(option.action.text);
        }
        texts.insert(texts.end(), scene->menu.info.begin(), scene->menu.info.end());
        texts.insert(texts.end(), {scene->then.action.text, scene->ending});
    }
    // A null entry passes without being read. A bad one is streamed into the message, so the
    // failing text is shown.
    for (const char* text : texts) EXPECT_TRUE(text == nullptr || ascii(text)) << text;
}

// Two small stories that differ where a translator could slip: a page line
// too many, an option that leads elsewhere, a value that stands for two.
char light[text_buffer_size], light_too[text_buffer_size];
// Declared ahead so that each hall's options can take the address of scenes defined after it.
extern const Scene hall, lit, dark, hall_too, lit_too, dark_too;

// clang-format off
constinit const Scene hall = {
    .id = "hall",
    .pages = {{"a hall", "with a lamp"}},
    .menu = {
        .header = " Choices:",
        .options = {
            {"l", &lit, {"light it"}, {light, "on"}},
            {"d", &dark, {"leave it dark"}, {light, "off"}},
        },
        .fallback = &hall,
    },
};
constinit const Scene lit = {.id = "lit", .pages = {{"lit"}}, .ending = "Lit"};
constinit const Scene dark = {.id = "dark", .pages = {{"dark"}}, .ending = "Dark"};

// Differs from hall in exactly the three ways the next test expects: its first page has three
// lines, not two; option d leads to lit_too instead of dark_too; and both options write "sí",
// where hall's write "on" and "off".
constinit const Scene hall_too = {
    .id = "hall",
    .pages = {{"un vestíbulo", "con una lámpara", "y un gato"}},
    .menu = {
        .header = " Opciones:",
        .options = {
            {"e", &lit_too, {"encenderla"}, {light_too, "sí"}},
            {"d", &lit_too, {"dejarla apagada"}, {light_too, "sí"}},
        },
        .fallback = &hall_too,
    },
};
constinit const Scene lit_too = {.id = "lit", .pages = {{"luz"}}, .ending = "Luz"};
constinit const Scene dark_too = {.id = "dark", .pages = {{"oscuro"}}, .ending = "Oscuro"};
// clang-format on

const Scene* const scenes[] = {&hall, &lit, &dark};
// Both tables list their scenes in the same order.
const Scene* const scenes_too[] = {&hall_too, &lit_too, &dark_too};
const StoryBuffer buffers[] = {{light, "light", "the lamp"}};
// Both buffers carry the same name, so only the values the options write into them differ.
const StoryBuffer buffers_too[] = {{light_too, "light", "the lamp"}};

TEST(Languages, EveryDifferenceIsFoundAndNamesItsScene) {
    const std::vector<std::string> found =
        graph_differences(fixture_story(scenes, buffers), fixture_story(scenes_too, buffers_too));
    const std::string all = listed(found);
    // Exactly three: option 1's keys, l here and e there, and the different wording of pages,
    // labels and header are not differences.
    EXPECT_EQ(found.size(), 3u) << all;
    // Pages and options are counted from 1 in these messages.
    EXPECT_TRUE(has(all, "scene hall: page 1 has 2 lines here, 3 there")) << all;
    EXPECT_TRUE(
        has(all, "scene hall: the target of option 2 (d here, d there) is dark here and lit there"))
        << all;
    EXPECT_TRUE(has(all,
                    "scene hall: option 2 (d here, d there) gives \"sí\" for \"off\", "
                    "elsewhere for \"on\""))
        << all;
}

TEST(Languages, TheSameChoicesAreTheOptionsInTheSamePlaces) {
    const Story story = fixture_story(scenes, buffers);
    const Story other = fixture_story(scenes_too, buffers_too);
    // "l" picks hall's first option; the first option of hall_too has the key "e", so the same
    // choice there is "e".
    EXPECT_EQ(same_choices(story, other, {"l"}), std::vector<std::string>{"e"});
    // Answers that match no option are kept as written.
    EXPECT_EQ(same_choices(story, other, {"zz", "leave"}),
              (std::vector<std::string>{"zz", "leave"}));
    // dark is paired with dark_too, which sits at the same index in its table, even though no
    // option of hall_too leads there.
    EXPECT_EQ(counterpart(story, other, &dark), &dark_too);
}

}  // namespace
