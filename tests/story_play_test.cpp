// Each whole story on its real binary, every input worked out from the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/runner.h"
#include "story/es/scenes.h"
#include "story/stories.h"
#include "support/case_name.h"
#include "support/games.h"
#include "support/play.h"
#include "tools/languages.h"
#include "tools/transcript.h"
#include "tools/walks.h"

namespace {

// A story played on the game that tells it.
class WholeStory : public testing::TestWithParam<Game> {
protected:
    // Both members come from the test parameter, so each instance plays a game's own story on that
    // game's own binary.
    const Story& story = *GetParam().story;
    Play play(std::string_view input) const { return ::play(input, GetParam().binary); }

    // Every way into every scene, from every state the story can be in there.
    const std::vector<Walk>& walks() const {
        // Cached per story for the whole test run, so every test of a game shares one list of
        // walks. The reference returned stays valid because std::map does not move its elements
        // when others are inserted.
        static std::map<const Story*, std::vector<Walk>> all;
        auto found = all.find(&story);
        if (found == all.end()) found = all.emplace(&story, every_walk(story)).first;
        return found->second;
    }
};

// Joins scene ids with single spaces: scenes with ids a and b give "a b", and an empty list gives
// "".
std::string ids(const std::vector<const Scene*>& scenes) {
    std::string text;
    for (const Scene* scene : scenes) text += std::string(text.empty() ? "" : " ") + scene->id;
    return text;
}

// The scene's first page with the state's buffer values filled in. This is the text that shows the
// scene has begun being told.
std::string first_page(const Scene& scene, const StoryState& state) {
    return page_text(*scene.pages.begin(), state);
}

// Divides in double, so 3 of 4 gives 75.0 rather than an integer quotient.
double percent(size_t part, size_t whole) { return 100.0 * double(part) / double(whole); }

void print_coverage(const char* what, size_t seen, size_t all) {
    // Written to standard output rather than reported as a result, so coverage shows in the log
    // even when every expectation passes. %.0f rounds, so 2 of 3 prints 67 %.
    std::printf("coverage: %s %zu/%zu (%.0f %%)\n", what, seen, all, percent(seen, all));
}

// Each walk told on the game brings the scenes it passes, in order, and so
// every scene of the story is told.
TEST_P(WholeStory, EverySceneIsTold) {
    // Only walks that passed add their scenes, so a scene told only on a failing walk is still
    // reported as never told.
    std::set<const Scene*> scenes_seen;
    for (const Walk& walk : walks()) {
        Play run = play(answers_to_menu(walk));
        // told may run past the walk's path, so the check below requires only that it starts with
        // the path. The size test keeps std::equal from reading past told's end.
        std::vector<const Scene*> told = scenes_told(run.output, story.scenes);
        // A scene that goes on at once tells the next one before it asks.
        bool passed = clean(run) && told.size() >= walk.path.size() &&
                      std::equal(walk.path.begin(), walk.path.end(), told.begin());
        EXPECT_TRUE(passed) << "the way to " << walk.scene->id << " told " << ids(told);
        if (passed) scenes_seen.insert(walk.path.begin(), walk.path.end());
    }
    print_coverage("scenes", scenes_seen.size(), story.scenes.size());
    for (const Scene* scene : story.scenes)
        EXPECT_TRUE(scenes_seen.count(scene)) << "scene " << scene->id << " was never told";
}

// The set of ending scenes is built from the walks themselves. A scene counts as an ending once,
// even when it ends only in some states or is reached by several walks.
TEST_P(WholeStory, EveryEndingIsPlayed) {
    std::set<const Scene*> endings, endings_seen;
    for (const Walk& walk : walks()) {
        const Scene& scene = *walk.scene;
        if (!ends_here(scene, walk.state)) continue;
        endings.insert(&scene);
        Play run = play(answers_to_end(walk));
        // An ending must close the transcript in the form for that scene and state. The scenes
        // told must equal the walk's path exactly, not merely begin with it, because nothing
        // follows an ending.
        bool ended = clean(run) && run.output.ends_with(ending_told(story, scene, walk.state));
        bool told = scenes_told(run.output, story.scenes) == walk.path;
        EXPECT_TRUE(ended) << "ending " << scene.id << " after " << ids(walk.path);
        EXPECT_TRUE(told) << "the way to " << scene.id << " told "
                          << ids(scenes_told(run.output, story.scenes));
        if (ended && told) endings_seen.insert(&scene);
    }
    print_coverage("endings", endings_seen.size(), endings.size());
    // Comparing the sets makes a failure print which ending scenes no walk played cleanly.
    EXPECT_EQ(endings_seen, endings);
}

// Every option of every menu, from every state the story can be in there,
// tells its target next.
TEST_P(WholeStory, EveryOptionIsPlayed) {
    // Options are keyed by scene and key. An option counts as taken if it followed from any one
    // walk, though each failing walk still raises its own failure.
    std::set<std::pair<const Scene*, std::string>> options, options_taken;
    for (const Walk& walk : walks()) {
        const Scene& scene = *walk.scene;
        // Only menu scenes have options to take; walks to scenes that end or go on by themselves
        // are skipped.
        if (end_of(scene) != End::menu) continue;
        const std::string at_menu = answers_to_menu(walk);
        Play waiting = play(at_menu);
        // Stops the test at the first walk that fails to reach its menu, since every option tried
        // from it would fail too.
        ASSERT_TRUE(clean(waiting) && waiting.output.ends_with(waiting_at_menu(story))) << scene.id;
        // A run whose input runs out at a menu writes one more line end, and a run that answers
        // does not. Cutting that last character leaves the text both runs share.
        const std::string shown = waiting.output.substr(0, waiting.output.size() - 1);
        for (const MenuOption& option : scene.menu.options) {
            options.insert({&scene, option.key});
            StoryState state = walk.state;
            // The option's action writes its text into its buffer before the target is told, so
            // the expected first page is built from the state after that write.
            if (option.action.buffer != nullptr) state[option.action.buffer] = option.action.text;
            Play taken = play(at_menu + option.key + "\n");
            bool follows =
                clean(taken) && taken.output.starts_with(shown) &&
                taken.output.substr(shown.size()).starts_with(first_page(*option.target, state));
            EXPECT_TRUE(follows) << "option " << option.key << " of " << scene.id << " should tell "
                                 << option.target->id;
            if (follows) options_taken.insert({&scene, option.key});
        }
    }
    print_coverage("options", options_taken.size(), options.size());
    for (const auto& [scene, key] : options)
        EXPECT_TRUE(options_taken.count({scene, key})) << "option " << key << " of " << scene->id;
}

// The scene's telling, from its first line to the prompt of its menu, the
// n-th time the transcript tells it.
std::string telling(const Story& story, const std::string& output, const Scene& scene, int nth) {
    // at + 1 lets the next search start inside the previous match. nth counts from 0, so 1 is the
    // second telling. If either search fails, the result is empty.
    const std::string begins = opening(scene);
    size_t at = output.find(begins);
    for (int i = 0; i < nth && at != std::string::npos; ++i) at = output.find(begins, at + 1);
    if (at == std::string::npos) return "";
    const std::string prompt = "\n\n" + std::string(story.texts.menu_prompt);
    size_t found = output.find(prompt, at);
    // The cut ends just past the prompt, so two tellings are equal only if their menus are told
    // alike as well.
    return found == std::string::npos ? "" : output.substr(at, found + prompt.size() - at);
}

// The game's journeys, told in the Spanish story's scenes and keys: each is played
// on every game, its answers making the same choices there.
using namespace es;

// Answers and scenes are written in the Spanish story's keys and scenes. Each game has them mapped
// to its own by same_choices and counterpart.
struct JourneyCase {
    const char* name;
    std::vector<std::string> answers;  // from the first menu on
    std::vector<const Scene*> told;    // after the opening and the first menu
    bool keys_matter = false;          // it turns on which letters the keys are
};

// Names the case in test listings instead of dumping its vectors.
void PrintTo(const JourneyCase& c, std::ostream* os) { *os << c.name; }

// Each case lists only what comes after the first menu. The test puts the first scene and the
// first menu's scene in front, so "idle returns to the menu" expects those two, then idle, then
// room.
const JourneyCase journeys[] = {
    {"idle returns to the menu", {"n"}, {&idle, &room}},
    {"unknown answer at the first menu replays the intro", {"zz"}, {&intro, &room}},
    {"straight through the opening skips the threshold", {"e", "e"}, {&walls, &desert, &flood}},
    {"the threshold first", {"e", "a"}, {&walls, &threshold, &desert, &flood}},
    {"unknown answer at the walls", {"e", "x"}, {&walls, &walls}},
    {"swim to the island", {"e", "e", "n"}, {&walls, &desert, &flood, &island}},
    {"wait for the rain to stop", {"e", "e", "q"}, {&walls, &desert, &flood, &drowning}},
    {"unknown answer at the city", {"e", "n", "x"}, {&walls, &closing, &city, &city}},
    {"groping leads to arrest", {"e", "n", "p"}, {&walls, &closing, &city, &grope, &arrest}},
    {"brawling leads to arrest", {"e", "n", "e"}, {&walls, &closing, &city, &brawl, &arrest}},
    {"watching leads to arrest", {"e", "n", "q"}, {&walls, &closing, &city, &watch, &arrest}},
    {"back to the door", {"d", "c", "i"}, {&mattress_fall, &run, &lost}},
    {"keep running", {"d", "c", "s"}, {&mattress_fall, &run, &thirst}},
    {"stay put", {"d", "c", "q"}, {&mattress_fall, &run, &suffocation}},
    {"unknown answer at the run replays only the run",
     {"d", "c", "x"},
     {&mattress_fall, &run, &run}},
    {"unknown answer at the fall replays the whole fall",
     {"d", "x"},
     {&mattress_fall, &mattress_fall}},
    {"rain from a clear sky floods", {"d", "a", "n"}, {&mattress_fall, &trapdoor, &rain, &flood}},
    {"into the sea and down", {"d", "a", "l"}, {&mattress_fall, &trapdoor, &sea_jump, &descent}},
    {"off at the next stop",
     {"d", "a", "l", "b"},
     {&mattress_fall, &trapdoor, &sea_jump, &descent, &bus_stop}},
    {"the driver", {"d", "a", "l", "m"}, {&mattress_fall, &trapdoor, &sea_jump, &descent, &driver}},
    {"the kiss", {"d", "a", "l", "d"}, {&mattress_fall, &trapdoor, &sea_jump, &descent, &kiss}},
    {"out of the window and onto the news",
     {"d", "a", "l", "r"},
     {&mattress_fall, &trapdoor, &sea_jump, &descent, &window, &home_bed, &home_news}},
    {"ask a passenger", {"a", "p"}, {&airplane, &ask_passenger}},
    {"thrown off the plane, home without the news", {"a", "s"}, {&airplane, &seat_jump, &home_bed}},
    {"an empty answer carries the toilet's key into the descent",
     {"a", "r", ""},
     {&airplane, &toilet, &descent, &window, &home_bed, &home_news},
     true},
    {"zombies", {"a", "i", "l"}, {&airplane, &cockpit, &zombies}},
    {"back to the seat", {"a", "i", "s"}, {&airplane, &cockpit, &landing}},
    {"win the race", {"a", "i", "e", "s"}, {&airplane, &cockpit, &race, &victory}},
    {"bail out, home with the news",
     {"a", "i", "e", "b"},
     {&airplane, &cockpit, &race, &bail_out, &home_bed, &home_news}},
    {"unknown answer at the race replays the crash",
     {"a", "i", "e", "x"},
     {&airplane, &cockpit, &race, &race}},
    {"hermaphrodite attendant, home without the news",
     {"a", "l", "h"},
     {&airplane, &attendant, &attendant_blend, &home_bed}},
    {"sexless attendant, the same",
     {"a", "l", "n"},
     {&airplane, &attendant, &attendant_blend, &home_bed}},
    {"insulting him ends in the city",
     {"a", "l", "m", "e"},
     {&airplane, &attendant, &attendant_male, &rebuff, &city}},
    {"insulting her ends in the city",
     {"a", "l", "f", "e"},
     {&airplane, &attendant, &attendant_female, &rebuff, &city}},
    {"drink the red juice",
     {"a", "l", "m", "z", "t"},
     {&airplane, &attendant, &attendant_male, &juice, &juice_drink}},
    {"refuse the green juice",
     {"a", "l", "f", "z", "n"},
     {&airplane, &attendant, &attendant_female, &juice, &juice_refuse}},
    {"the proposition", {"a", "l", "m", "q"}, {&airplane, &attendant, &attendant_male, &assault}},
    {"the punch", {"a", "l", "f", "n"}, {&airplane, &attendant, &attendant_female, &punch}},
};

// Parameterised by game and case together; the instantiation below runs every case on every game.
class Journeys : public testing::TestWithParam<std::tuple<Game, JourneyCase>> {};

TEST_P(Journeys, TellTheScenesInOrder) {
    const auto& [game, c] = GetParam();
    const Story& story = *game.story;
    // The empty answer decides on the word typed before it, the toilet's key. That letter then has
    // to pick the same option at the next menu, which holds only for the Spanish keys.
    if (c.keys_matter && &story != &es::nubolandia)
        GTEST_SKIP() << "the Spanish keys' own letters make this journey";
    // journey with no answers ends at the first menu, so the expected path opens with the first
    // scene and that menu's scene.
    std::vector<const Scene*> told = {story.first, journey(story, {}).path.back()};
    for (const Scene* scene : c.told) told.push_back(counterpart(es::nubolandia, story, scene));
    Journey planned = journey(story, same_choices(es::nubolandia, story, c.answers));
    // Checks the planned path before playing anything. A case that disagrees with the tables stops
    // here instead of being reported as a fault of the game.
    ASSERT_EQ(ids(planned.path), ids(told)) << "the tables disagree with the story";
    Play run = play(planned.input, game.binary);
    EXPECT_TRUE(clean(run));
    // Comparing the id strings shows both paths in full when they differ.
    EXPECT_EQ(ids(scenes_told(run.output, story.scenes)), ids(told));
    const Scene& last = *told.back();
    // A journey ending at a menu leaves the game waiting there. Any other journey must close with
    // the last scene's ending form, built here from an empty state.
    if (end_of(last) == End::menu)
        EXPECT_TRUE(run.output.ends_with(waiting_at_menu(story)));
    else
        EXPECT_TRUE(run.output.ends_with(ending_told(story, last, {})));
}

INSTANTIATE_TEST_SUITE_P(Cases, Journeys,
                         testing::Combine(testing::ValuesIn(tested_games()),
                                          testing::ValuesIn(journeys)),
                         [](const auto& test) {
                             // Test names join the game's name and the case's name with an
                             // underscore.
                             return std::string(std::get<0>(test.param).name) + "_" +
                                    case_name(std::get<1>(test.param).name);
                         });

// An unknown answer tells the whole scene again, every page and pause of it.
TEST_P(WholeStory, ReplaysTellTheSceneExactlyAgain) {
    // Each answer list ends in "zz", which matches no option. The scene paired with it is the one
    // whose telling that answer repeats: the race for the cockpit's "e" then "zz", the descent
    // after the toilet.
    const std::vector<std::pair<std::vector<std::string>, const Scene*>> replays = {
        {{"e", "n", "zz"}, &city},      {{"e", "zz"}, &walls},
        {{"d", "zz"}, &mattress_fall},  {{"d", "c", "zz"}, &run},
        {{"a", "i", "e", "zz"}, &race}, {{"a", "zz"}, &airplane},
        {{"a", "r", "zz"}, &descent},   {{"a", "l", "m", "z", "zz"}, &juice},
        {{"a", "i", "zz"}, &cockpit},
    };
    for (const auto& [answers, spanish_scene] : replays) {
        const Scene& scene = *counterpart(es::nubolandia, story, spanish_scene);
        Play run = play(journey(story, same_choices(es::nubolandia, story, answers)).input);
        // Index 0 is the first telling and 1 the replay. Both run through the menu prompt, so the
        // replay must match page for page and pause for pause.
        std::string first = telling(story, run.output, scene, 0);
        EXPECT_FALSE(first.empty()) << scene.id;
        EXPECT_EQ(telling(story, run.output, scene, 1), first) << scene.id;
    }
}

// The one line built at run time: the colour, and nothing else, differs.
TEST_P(WholeStory, JuiceLineTakesTheColourOfTheAttendant) {
    // Returns the rest of the line that opens the juice scene, from just past its opening to the
    // next line end. The result is empty if the scene is never told.
    auto juice_line = [&](const std::vector<std::string>& answers) {
        std::string output =
            play(journey(story, same_choices(es::nubolandia, story, answers)).input).output;
        const std::string begins = opening(*counterpart(es::nubolandia, story, &juice));
        size_t at = output.find(begins);
        if (at == std::string::npos) return std::string();
        size_t start = at + begins.size();
        return output.substr(start, output.find('\n', start) - start);
    };
    // What the man's and the woman's "z" write into the juice's colour.
    auto colour_of = [&](const Scene* attendant) {
        // The first option of each attendant's menu (the "z" in Spanish) writes the colour as its
        // action text.
        return std::string(
            counterpart(es::nubolandia, story, attendant)->menu.options.begin()[0].action.text);
    };
    // Surrounding the colour with a space and a comma matches it as the word in the line, not
    // inside a longer word.
    const std::string his = " " + colour_of(&attendant_male) + ",";
    const std::string hers = " " + colour_of(&attendant_female) + ",";
    std::string red = juice_line({"a", "l", "m", "z"});
    std::string green = juice_line({"a", "l", "f", "z"});
    size_t colour = red.find(his);
    ASSERT_NE(colour, std::string::npos) << red;
    // Putting the woman's colour in place of the man's in the red line must give exactly the green
    // line, so nothing else in the line depends on the choice.
    EXPECT_EQ(red.substr(0, colour) + hers + red.substr(colour + his.size()), green);
    EXPECT_EQ(green.size(), red.size() + hers.size() - his.size());
}

// One instance per game, named after the game.
INSTANTIATE_TEST_SUITE_P(Games, WholeStory, testing::ValuesIn(tested_games()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
