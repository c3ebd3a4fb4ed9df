// The committed views of the story (docs/) against what the story tool writes
// from the tables now, the walkthrough played on the real game, and every
// word the game writes checked against the Spanish dictionary.
#include "tools/story_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "story/story.h"
#include "support/play.h"
#include "support/text.h"
#include "tools/transcript.h"
#include "tools/walks.h"

namespace {

const std::string docs = NUBO_SOURCE_DIR "/docs/";
const char* const regenerate =
    "it is not what the tables say now; regenerate docs/ with\n"
    "  cmake --build --preset default --target story_docs\n"
    "and commit the result";

// A program these tests borrow, or nothing when this machine lacks it.
std::optional<Play> borrow(const std::vector<std::string>& command, std::string_view input) {
    try {
        return play_command(command, input);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

TEST(StoryMap, CommittedDotIsWhatTheToolWrites) {
    EXPECT_EQ(read_file(docs + "story-map.dot"), story_map_dot())
        << "docs/story-map.dot: " << regenerate;
}

// The chapters' maps show every scene once, in the story's order.
TEST(StoryMap, ChaptersHoldEveryScene) {
    std::vector<const Scene*> held;
    for (const Chapter& chapter : chapters)
        for (const Scene* scene : chapter_scenes(chapter)) held.push_back(scene);
    EXPECT_TRUE(std::equal(held.begin(), held.end(), all_scenes.begin(), all_scenes.end()));
}

TEST(StoryMap, CommittedChapterMapsAreWhatTheToolWritesAndShowTheirScenes) {
    for (const Chapter& chapter : chapters) {
        const std::string name = docs + "story-map-" + chapter.first->id;
        EXPECT_EQ(read_file(name + ".dot"), chapter_map_dot(chapter))
            << name << ".dot: " << regenerate;
        const std::string svg = read_file(name + ".svg");
        for (const Scene* scene : chapter_scenes(chapter))
            EXPECT_TRUE(has(svg, "<title>" + std::string(scene->id) + "</title>"))
                << name << ".svg lacks scene " << scene->id << ": " << regenerate;
    }
}

TEST(StoryMap, GraphvizDrawsItWithoutComplaint) {
    auto drawn = borrow({"dot", "-Tsvg"}, story_map_dot());
    if (!drawn) GTEST_SKIP() << "Graphviz's dot is not installed (apt-get install graphviz)";
    EXPECT_EQ(drawn->status, 0) << drawn->errors;
    EXPECT_EQ(drawn->errors, "");
}

// The picture's bytes depend on the Graphviz that drew it, so only its scenes
// are checked: a scene added since it was drawn is missing from it.
TEST(StoryMap, CommittedPictureShowsEveryScene) {
    const std::string svg = read_file(docs + "story-map.svg");
    for (const Scene* scene : all_scenes)
        EXPECT_NE(svg.find("<title>" + std::string(scene->id) + "</title>"), std::string::npos)
            << "docs/story-map.svg lacks scene " << scene->id << ": " << regenerate;
}

TEST(Walkthrough, CommittedFileIsWhatTheToolWrites) {
    EXPECT_EQ(read_file(docs + "walkthrough.md"), walkthrough_markdown())
        << "docs/walkthrough.md: " << regenerate;
}

// One row of the walkthrough's table: "| name | `k e y s` | `ending` |".
struct Way {
    std::string ending;
    std::vector<std::string> keys;
};

std::vector<Way> ways_in(const std::string& markdown) {
    std::vector<Way> ways;
    for (const std::string& line : split_lines(markdown)) {
        std::vector<std::string> pieces;  // the odd ones were quoted
        std::istringstream cells(line);
        for (std::string piece; std::getline(cells, piece, '`');) pieces.push_back(piece);
        if (!line.starts_with("| ") || pieces.size() != 5) continue;
        Way way = {pieces[3], {}};
        std::istringstream keys(pieces[1]);
        for (std::string key; keys >> key;) way.keys.push_back(key);
        ways.push_back(way);
    }
    return ways;
}

const Scene* scene_named(const std::string& id) {
    for (const Scene* scene : all_scenes)
        if (id == scene->id) return scene;
    return nullptr;
}

// A player tells the endings apart by how they begin.
TEST(Walkthrough, EndingNamesTellEndingsApart) {
    std::set<std::string> names;
    for (const Walk& walk : ending_walks())
        EXPECT_TRUE(names.insert(ending_name(*walk.scene)).second)
            << walk.scene->id << " is named as another ending is";
}

TEST(Walkthrough, EveryLineReachesItsEndingOnTheGame) {
    std::set<const Scene*> endings;
    for (const Walk& walk : every_walk(intro))
        if (ends_here(*walk.scene, walk.state)) endings.insert(walk.scene);

    const std::vector<Way> ways = ways_in(read_file(docs + "walkthrough.md"));
    EXPECT_EQ(ways.size(), endings.size()) << "one line for each ending";
    for (const Way& way : ways) {
        const Scene* ending = scene_named(way.ending);
        ASSERT_NE(ending, nullptr) << "the walkthrough names no scene: " << way.ending;
        EXPECT_TRUE(endings.count(ending)) << way.ending << " is no ending";
        // The ending scenes splice no story state into their last page.
        const std::string closes = ending_told(*ending, {});
        Play run = play(journey(intro, way.keys).input);
        EXPECT_TRUE(run.status == 0 && run.errors.empty() && run.output.ends_with(closes))
            << "the answers given for " << way.ending << " end elsewhere";
    }
}

// The reviewed words, by word, with their reasons.
std::map<std::string, std::string> reviewed_words() {
    std::map<std::string, std::string> words;
    for (const std::string& line : split_lines(read_file(docs + "spelling-words.txt"))) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string word, reason;
        fields >> word;
        std::getline(fields >> std::ws, reason);
        words[word] = reason;
    }
    return words;
}

// What the game writes around the scenes, as it writes it: the banner, the
// menus' prompt, the pause, the ending, and the re-ask that a line of blanks
// draws, on the way to the first ending. The build description in the banner
// is left out: it is CMake's English name for the machine that built the
// game, and differs from one machine to the next.
std::string written_around_the_scenes() {
    const std::vector<Walk> endings = ending_walks();
    if (endings.empty()) return "";
    Play run = play(" \n" + answers_to_end(endings.front()));
    EXPECT_TRUE(run.status == 0 && run.errors.empty()) << run.errors;
    std::string output = run.output;
    const std::string build = NUBO_BUILD;
    for (size_t at; (at = output.find(build)) != std::string::npos;) output.erase(at, build.size());
    return output;
}

TEST(Spelling, EveryWordIsSpanishOrReviewed) {
    // A menu's keys are letters to type, not words.
    std::set<std::string> keys;
    for (const Scene* scene : all_scenes)
        for (const MenuOption& option : scene->menu.options) keys.insert(option.key);
    std::set<std::string> written;
    for (const std::string& word : story_words()) written.insert(word);
    for (const std::string& word : words_in(written_around_the_scenes()))
        if (!keys.count(word)) written.insert(word);
    std::string words;
    for (const std::string& word : written) words += word + "\n";
    auto checked = borrow({"hunspell", "-d", "es_ES", "-i", "UTF-8", "-l"}, words);
    if (!checked)
        GTEST_SKIP() << "hunspell is not installed (apt-get install hunspell hunspell-es)";
    if (checked->errors.find("Can't open") != std::string::npos)
        GTEST_SKIP() << "hunspell has no es_ES dictionary (apt-get install hunspell-es): "
                     << checked->errors;
    ASSERT_EQ(checked->status, 0) << checked->errors;

    const std::map<std::string, std::string> reviewed = reviewed_words();
    std::set<std::string> unknown;
    for (const std::string& word : split_lines(checked->output)) unknown.insert(word);
    for (const std::string& word : unknown)
        EXPECT_TRUE(reviewed.count(word))
            << "the dictionary does not know \"" << word << "\": fix the story's text, or, if "
            << "the word is right, add it to docs/spelling-words.txt with the reason";
    for (const auto& [word, reason] : reviewed) {
        EXPECT_TRUE(unknown.count(word))
            << "\"" << word << "\" is in docs/spelling-words.txt, but the dictionary knows it or "
            << "the story no longer has it: take it off the list";
        EXPECT_FALSE(reason.empty()) << "\"" << word << "\" is listed without a reason";
    }
}

// The committed seed corpus is the one the story's tables give today: a
// changed story must come with a fresh corpus (see README, "Fuzzing").
TEST(SeedCorpus, IsTheOneTheStoryGives) {
    std::map<std::string, std::string> committed, expected;
    for (const auto& entry : std::filesystem::directory_iterator(NUBO_FUZZ_CORPUS))
        committed[entry.path().filename().string()] = read_file(entry.path().string());
    for (const Walk& walk : ending_walks()) expected[walk.scene->id] = answers_to_end(walk);
    EXPECT_EQ(committed, expected)
        << "regenerate it: build/test/tools/story_tool corpus fuzz/corpus";
}

}  // namespace
