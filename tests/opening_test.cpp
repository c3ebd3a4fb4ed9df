// The opening of each game, played on the real binary through pipes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "story/stories.h"
#include "support/driver.h"
#include "support/games.h"
#include "support/play.h"
#include "support/text.h"
#include "tools/transcript.h"
#include "tools/walks.h"

namespace {

// The banner, up to the build's description and from the charset on.
struct Banner {
    std::string head;
    std::string tail;
};

// Spelled out for the Spanish game, not taken from its banner: this is the one
// check of the source's wording, the build's description apart. A translation
// writes the banner its catalogue gives.
Banner banner_of(const Game& game) {
    if (game.story == &es::nubolandia)
        return {"\n"
                "NUBO\n"
                "Nubolandia v1.0\n"
                "variante [completa; ",
                "; texto ISO-8859-1; 80 columnas]\n"
                "© 2026 Estudio Nubolandia\n"
                "Libre: cópialo, cámbialo y compártelo según la licencia MIT (LICENSE).\n"
                "\n"
                "\n"};
    std::string banner;
    for (const char* line : game.story->banner) banner += std::string(line) + "\n";
    const size_t build = banner.find(NUBO_BUILD);
    if (build == std::string::npos) return {banner, ""};
    return {banner.substr(0, build), banner.substr(build + std::string_view(NUBO_BUILD).size())};
}

class Opening : public testing::TestWithParam<Game> {
protected:
    const Story& story = *GetParam().story;
    const Banner banner = banner_of(GetParam());
    const std::string pause = "\n" + std::string(story.texts.pause) + "\n";

    Play play(std::string_view input) const { return ::play(input, GetParam().binary); }

    std::string first_page(const Scene& scene) const { return page_text(*scene.pages.begin(), {}); }

    // The story as written after the banner, which a clean run always opens with.
    std::string story_of(const Play& run) const {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_TRUE(run.output.starts_with(banner.head)) << run.output;
        size_t tail = run.output.find(banner.tail);
        EXPECT_NE(tail, std::string::npos) << run.output;
        return tail == std::string::npos ? "" : run.output.substr(tail + banner.tail.size());
    }

    // Up to the first menu's prompt: the opening as told to a player who has
    // not answered a menu yet.
    std::string to_first_menu() const { return journey(story, {}).input; }
    std::string opening_told() const {
        std::string told = story_of(play(to_first_menu()));
        return told.substr(0, told.size() - 1);  // less the line end at the end of input
    }
    const Scene& first_menu() const { return *journey(story, {}).path.back(); }
};

TEST_P(Opening, BannerThenTheFirstPage) {
    Play run = play("");
    EXPECT_EQ(story_of(run), first_page(*story.first) + pause);
    // The variant line is one line, whatever the build says of itself.
    size_t tail = run.output.find(banner.tail);
    std::string build = run.output.substr(banner.head.size(), tail - banner.head.size());
    EXPECT_FALSE(build.empty());
    EXPECT_EQ(build.find('\n'), std::string::npos) << build;
}

TEST_P(Opening, TellsTheFirstSceneWithItsPausesThenTheFirstMenu) {
    std::string told = opening_told();
    EXPECT_TRUE(told.starts_with(first_page(*story.first)));
    EXPECT_EQ(count(told, pause), story.first->pages.size() - 1);
    EXPECT_NE(told.find(first_page(first_menu())), std::string::npos);
    EXPECT_NE(told.find("\n" + std::string(first_menu().menu.header) + "\n"), std::string::npos);
    EXPECT_TRUE(told.ends_with("\n\n" + std::string(story.texts.menu_prompt)));
}

TEST_P(Opening, UnknownAnswersReplayTheWholeFirstScene) {
    const std::string told = opening_told();
    std::string capitalised = story.texts.quit;
    capitalised[0] = static_cast<char>(capitalised[0] - 'a' + 'A');
    for (const std::string answer : {"zz", "", "A", "ab", capitalised.c_str()}) {
        SCOPED_TRACE(answer);
        std::string replayed = story_of(
            play(to_first_menu() + answer + "\n" + to_first_menu() + story.texts.quit + "\n"));
        EXPECT_EQ(replayed, told + told);
    }
}

// The one option of the first menu that comes straight back to it.
TEST_P(Opening, IdleReturnsToTheMenuWithoutTheFirstScene) {
    const std::string told = opening_told();
    for (const MenuOption& option : first_menu().menu.options) {
        const Scene& idle = *option.target;
        if (end_of(idle) != End::go_on || idle.then.next != &first_menu()) continue;
        std::string answers = to_first_menu() + option.key + "\n\n" + story.texts.quit + "\n";
        std::string from_the_menu = told.substr(told.find(first_page(first_menu())));
        EXPECT_EQ(story_of(play(answers)), told + first_page(idle) + pause + from_the_menu);
        return;
    }
    FAIL() << "the first menu has no option that comes back to it";
}

TEST_P(Opening, TheQuitWordEndsRightAfterThePrompt) {
    EXPECT_EQ(story_of(play(to_first_menu() + story.texts.quit + "\n")), opening_told());
    EXPECT_EQ(story_of(play(to_first_menu() + story.texts.quit + " now\n")), opening_told());
}

TEST_P(Opening, BlankAnswerIsRedoneBehindTheSamePrompt) {
    EXPECT_EQ(story_of(play(to_first_menu() + "  \t\n" + story.texts.quit + "\n")),
              opening_told() + story.texts.redo + "\n" + story.texts.menu_prompt);
}

TEST_P(Opening, EndOfInputEndsTheRunAtOnce) {
    EXPECT_EQ(story_of(play("\n")), first_page(*story.first) + pause +
                                        page_text(story.first->pages.begin()[1], {}) + pause);
    EXPECT_EQ(story_of(play(to_first_menu())), opening_told() + "\n");

    // The nearest ending, closed and left open.
    std::string ending;
    for (const char* line : story.texts.ending) ending += std::string(line) + "\n";
    for (const Walk& walk : every_walk(story)) {
        if (!ends_here(*walk.scene, walk.state)) continue;
        EXPECT_TRUE(story_of(play(answers_to_end(walk))).ends_with(ending + "\n"));
        EXPECT_TRUE(story_of(play(answers_to_menu(walk))).ends_with(ending));
        break;
    }
}

TEST_P(Opening, InputClosedIsEndOfInput) {
    EXPECT_EQ(story_of(play_with_input_closed(GetParam().binary)),
              first_page(*story.first) + pause);
}

INSTANTIATE_TEST_SUITE_P(Games, Opening, testing::ValuesIn(tested_games()),
                         [](const auto& test) { return std::string(test.param.name); });

// A peer that answers only once it has seen the prompt never waits forever:
// everything is written out before the game waits.
TEST(PipedGame, ShowsEveryPromptBeforeWaiting) {
    Driver game;
    ASSERT_TRUE(game.await("Pulsa enter\n")) << game.output();
    game.send("\n");
    ASSERT_TRUE(game.await("Pulsa enter\n")) << game.output();
    game.send("\n\n");  // two answers in one go
    ASSERT_TRUE(game.await("\n\n>")) << game.output();
    game.send("n");  // one answer in two pieces
    game.send("\n");
    ASSERT_TRUE(game.await("Pulsa enter\n")) << game.output();
    game.send("\n");
    ASSERT_TRUE(game.await("\n\n>")) << game.output();
    game.send("salir\n");
    EXPECT_EQ(game.finish(), 0);
    EXPECT_TRUE(game.output().ends_with("\n\n>"));
}

}  // namespace
