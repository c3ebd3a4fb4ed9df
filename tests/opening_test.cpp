// The opening, played on the real binary through pipes.
#include <gtest/gtest.h>

#include <string>

#include "story/story.h"
#include "support/driver.h"
#include "support/play.h"
#include "support/text.h"
#include "tools/transcript.h"
#include "tools/walks.h"

namespace {

// Spelled out, not taken from write_banner(): this is the one check of the
// banner's wording.
const std::string banner_head =
    "\n"
    "NUBO\n"
    "Nubolandia v1.0\n"
    "variante [completa; ";
const std::string banner_tail =
    "; texto ISO-8859-1; 80 columnas]\n"
    "© 2026 Estudio Nubolandia\n"
    "Libre: cópialo, cámbialo y compártelo según la licencia MIT (LICENSE).\n"
    "\n"
    "\n";

std::string first_page(const Scene& scene) { return page_text(*scene.pages.begin(), {}); }

// The story as written after the banner, which a clean run always opens with.
std::string story_of(const Play& run) {
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_TRUE(run.output.starts_with(banner_head)) << run.output;
    size_t tail = run.output.find(banner_tail);
    EXPECT_NE(tail, std::string::npos) << run.output;
    return tail == std::string::npos ? "" : run.output.substr(tail + banner_tail.size());
}

// Everything up to and including the first menu prompt: the opening as told
// to a player who has not answered a menu yet.
std::string opening_told() {
    std::string story = story_of(play("\n\n\n"));
    return story.substr(0, story.find("\n\n>") + 3);
}

TEST(Opening, BannerThenTheFirstPage) {
    Play run = play("");
    EXPECT_EQ(story_of(run), first_page(intro) + "\nPulsa enter\n");
    // The variant line is one line, whatever the build says of itself.
    size_t tail = run.output.find(banner_tail);
    std::string build = run.output.substr(banner_head.size(), tail - banner_head.size());
    EXPECT_FALSE(build.empty());
    EXPECT_EQ(build.find('\n'), std::string::npos) << build;
}

TEST(Opening, TellsIntroWithThreePausesThenTheFirstMenu) {
    std::string told = opening_told();
    EXPECT_TRUE(told.starts_with(first_page(intro)));
    EXPECT_EQ(count(told, "\nPulsa enter\n"), 3u);
    EXPECT_NE(told.find(first_page(room)), std::string::npos);
    EXPECT_NE(told.find("\n Opciones: \n"), std::string::npos);
    EXPECT_TRUE(told.ends_with("\n\n>"));
}

TEST(Opening, UnknownAnswersReplayTheWholeIntro) {
    const std::string told = opening_told();
    for (const char* answer : {"zz\n", "\n", "A\n", "ab\n", "Salir\n"}) {
        SCOPED_TRACE(answer);
        std::string story = story_of(play("\n\n\n" + std::string(answer) + "\n\n\nsalir\n"));
        EXPECT_EQ(story, told + told);
    }
}

TEST(Opening, IdleReturnsToTheMenuWithoutTheIntro) {
    const std::string told = opening_told();
    std::string story = story_of(play("\n\n\nn\n\nsalir\n"));
    std::string room_onwards = told.substr(told.find(first_page(room)));
    EXPECT_EQ(story, told + first_page(idle) + "\nPulsa enter\n" + room_onwards);
}

TEST(Opening, SalirEndsRightAfterThePrompt) {
    EXPECT_EQ(story_of(play("\n\n\nsalir\n")), opening_told());
    EXPECT_EQ(story_of(play("\n\n\nsalir ya\n")), opening_told());
}

TEST(Opening, BlankAnswerIsRedoneBehindTheSamePrompt) {
    EXPECT_EQ(story_of(play("\n\n\n  \t\nsalir\n")), opening_told() + "Redo from start:\n>");
}

TEST(Opening, EndOfInputEndsTheRunAtOnce) {
    EXPECT_EQ(story_of(play("\n")), first_page(intro) + "\nPulsa enter\n" +
                                        page_text(intro.pages.begin()[1], {}) + "\nPulsa enter\n");
    EXPECT_EQ(story_of(play("\n\n\n")), opening_told() + "\n");

    // The nearest ending, closed and left open.
    for (const Walk& walk : every_walk(intro)) {
        if (!ends_here(*walk.scene, walk.state)) continue;
        EXPECT_TRUE(
            story_of(play(answers_to_end(walk))).ends_with("\nFin\n\nPulsa enter para salir\n\n"));
        EXPECT_TRUE(
            story_of(play(answers_to_menu(walk))).ends_with("\nFin\n\nPulsa enter para salir\n"));
        break;
    }
}

TEST(Opening, InputClosedIsEndOfInput) {
    EXPECT_EQ(story_of(play_with_input_closed()), first_page(intro) + "\nPulsa enter\n");
}

// A peer that answers only once it has seen the prompt never waits forever:
// everything is written out before the game waits.
TEST(Opening, ShowsEveryPromptBeforeWaiting) {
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
