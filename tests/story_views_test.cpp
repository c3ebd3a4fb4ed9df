// The committed views of each story (docs/, docs/LANGUAGE/, the seed corpora)
// against what the story tool writes from the tables now, the walkthrough
// played on the real game, and every word the game writes checked against
// the story's dictionary.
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

#include "support/games.h"
#include "support/play.h"
#include "support/text.h"
#include "tools/transcript.h"
#include "tools/walks.h"

namespace {

const std::string write_afresh =
    "regenerate what is written from them with\n"
    "  cmake --build --preset default --target story_docs\n"
    "and commit the result";
const std::string regenerate = "it is not what the tables say now; " + write_afresh;

// Where each story's views are committed, and how its words are checked.
struct Committed {
    std::string docs;            // its walkthrough and maps
    std::string corpus;          // the fuzzer's seeds
    std::string dictionary;      // hunspell's
    std::string reviewed_words;  // the words the dictionary lacks on purpose
};

const std::string source_folder = NUBO_SOURCE_DIR "/";

// The dictionary of a translation is the one its catalogue's header names
// (X-Spelling-Dictionary: en_US), else its language; Spanish is the Spanish of
// Spain.
std::string dictionary_of(const std::string& language) {
    if (language == "es") return "es_ES";
    std::string dictionary = language;
    for (const std::string& line : split_lines(read_file(source_folder + "po/" + language + ".po")))
        for (const std::string mark : {"\"Language: ", "\"X-Spelling-Dictionary: "})
            if (line.starts_with(mark))
                dictionary = line.substr(mark.size(), line.find('\\') - mark.size());
    return dictionary;
}

// Spanish, the source, has its views at the top of docs/ and fuzz/corpus;
// each translation in a folder of its own, and a word list of its own.
Committed committed_views(const std::string& language) {
    if (language == "es")
        return {source_folder + "docs/", source_folder + "fuzz/corpus", "es_ES",
                source_folder + "docs/spelling-words.txt"};
    return {source_folder + "docs/" + language + "/", source_folder + "fuzz/corpus-" + language,
            dictionary_of(language), source_folder + "docs/spelling-words-" + language + ".txt"};
}

class Views : public testing::TestWithParam<Game> {
protected:
    const Story& story = *GetParam().story;
    const Committed where = committed_views(story.language);
    const std::string& docs = where.docs;
};

// A program these tests borrow, or nothing when this machine lacks it.
std::optional<Play> borrow(const std::vector<std::string>& command, std::string_view input) {
    try {
        return play_command(command, input);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

TEST_P(Views, CommittedDotIsWhatTheToolWrites) {
    EXPECT_EQ(read_file(docs + "story-map.dot"), story_map_dot(story))
        << docs << "story-map.dot: " << regenerate;
}

// The chapters' maps show every scene once, in the story's order.
TEST_P(Views, ChaptersHoldEveryScene) {
    std::vector<const Scene*> held;
    for (const Chapter& chapter : story.chapters)
        for (const Scene* scene : chapter_scenes(story, chapter)) held.push_back(scene);
    EXPECT_TRUE(std::equal(held.begin(), held.end(), story.scenes.begin(), story.scenes.end()));
}

TEST_P(Views, CommittedChapterMapsAreWhatTheToolWritesAndShowTheirScenes) {
    for (const Chapter& chapter : story.chapters) {
        const std::string name = docs + "story-map-" + chapter.first->id;
        EXPECT_EQ(read_file(name + ".dot"), chapter_map_dot(story, chapter))
            << name << ".dot: " << regenerate;
        const std::string svg = read_file(name + ".svg");
        for (const Scene* scene : chapter_scenes(story, chapter))
            EXPECT_TRUE(has(svg, "<title>" + std::string(scene->id) + "</title>"))
                << name << ".svg lacks scene " << scene->id << ": " << regenerate;
    }
}

TEST_P(Views, GraphvizDrawsItWithoutComplaint) {
    auto drawn = borrow({"dot", "-Tsvg"}, story_map_dot(story));
    if (!drawn) GTEST_SKIP() << "Graphviz's dot is not installed (apt-get install graphviz)";
    EXPECT_EQ(drawn->status, 0) << drawn->errors;
    EXPECT_EQ(drawn->errors, "");
}

// The picture's bytes depend on the Graphviz that drew it, so only its scenes
// are checked: a scene added since it was drawn is missing from it.
TEST_P(Views, CommittedPictureShowsEveryScene) {
    const std::string svg = read_file(docs + "story-map.svg");
    for (const Scene* scene : story.scenes)
        EXPECT_NE(svg.find("<title>" + std::string(scene->id) + "</title>"), std::string::npos)
            << docs << "story-map.svg lacks scene " << scene->id << ": " << regenerate;
}

TEST_P(Views, CommittedWalkthroughIsWhatTheToolWrites) {
    EXPECT_EQ(read_file(docs + "walkthrough.md"), walkthrough_markdown(story))
        << docs << "walkthrough.md: " << regenerate;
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

const Scene* scene_named(const Story& story, const std::string& id) {
    for (const Scene* scene : story.scenes)
        if (id == scene->id) return scene;
    return nullptr;
}

// A player tells the endings apart by how they begin.
TEST_P(Views, EndingNamesTellEndingsApart) {
    std::set<std::string> names;
    for (const Walk& walk : ending_walks(story))
        EXPECT_TRUE(names.insert(ending_name(story, *walk.scene)).second)
            << walk.scene->id << " is named as another ending is";
}

TEST_P(Views, EveryLineOfTheWalkthroughReachesItsEndingOnTheGame) {
    std::set<const Scene*> endings;
    for (const Walk& walk : every_walk(story))
        if (ends_here(*walk.scene, walk.state)) endings.insert(walk.scene);

    const std::vector<Way> ways = ways_in(read_file(docs + "walkthrough.md"));
    EXPECT_EQ(ways.size(), endings.size()) << "one line for each ending";
    for (const Way& way : ways) {
        const Scene* ending = scene_named(story, way.ending);
        ASSERT_NE(ending, nullptr) << "the walkthrough names no scene: " << way.ending;
        EXPECT_TRUE(endings.count(ending)) << way.ending << " is no ending";
        // The ending scenes splice no story state into their last page.
        const std::string closes = ending_told(story, *ending, {});
        Play run = play(journey(story, way.keys).input, GetParam().binary);
        EXPECT_TRUE(run.status == 0 && run.errors.empty() && run.output.ends_with(closes))
            << "the answers given for " << way.ending << " end elsewhere";
    }
}

// The reviewed words, by word, with their reasons.
std::map<std::string, std::string> reviewed_words(const std::string& file) {
    std::map<std::string, std::string> words;
    for (const std::string& line : split_lines(read_file(file))) {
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
// draws, on the way to the first ending. The build's description in the
// banner is left out: it names the machine that built the game, and differs
// from one machine to the next.
std::string written_around_the_scenes(const Story& story, const Game& game,
                                      const std::string& build) {
    const std::vector<Walk> endings = ending_walks(story);
    if (endings.empty()) return "";
    Play run = play(" \n" + answers_to_end(endings.front()), game.binary);
    EXPECT_TRUE(run.status == 0 && run.errors.empty()) << run.errors;
    std::string output = run.output;
    for (size_t at; (at = output.find(build)) != std::string::npos;) output.erase(at, build.size());
    return output;
}

TEST_P(Views, EveryWordIsInTheDictionaryOrReviewed) {
    // A menu's keys are letters to type, not words.
    std::set<std::string> keys;
    for (const Scene* scene : story.scenes)
        for (const MenuOption& option : scene->menu.options) keys.insert(option.key);
    std::set<std::string> written;
    for (const std::string& word : story_words(story)) written.insert(word);
    for (const std::string& word :
         words_in(story, written_around_the_scenes(story, GetParam(), NUBO_BUILD)))
        if (!keys.count(word)) written.insert(word);
    // The endings' titles, which the page shows.
    for (const Scene* scene : story.scenes)
        if (scene->ending != nullptr)
            for (const std::string& word : words_in(story, scene->ending)) written.insert(word);
    std::string words;
    for (const std::string& word : written) words += word + "\n";
    auto checked = borrow({"hunspell", "-d", where.dictionary, "-i", "UTF-8", "-l"}, words);
    if (!checked) GTEST_SKIP() << "hunspell is not installed (apt-get install hunspell)";
    if (checked->errors.find("Can't open") != std::string::npos)
        GTEST_SKIP() << "hunspell has no " << where.dictionary << " dictionary (Debian's "
                     << "hunspell-LANGUAGE packages have them): " << checked->errors;
    ASSERT_EQ(checked->status, 0) << checked->errors;

    const std::map<std::string, std::string> reviewed = reviewed_words(where.reviewed_words);
    std::set<std::string> unknown;
    for (const std::string& word : split_lines(checked->output)) unknown.insert(word);
    for (const std::string& word : unknown)
        EXPECT_TRUE(reviewed.count(word))
            << "the dictionary does not know \"" << word << "\": fix the story's text, or, if "
            << "the word is right, add it to " << where.reviewed_words << " with the reason";
    for (const auto& [word, reason] : reviewed) {
        EXPECT_TRUE(unknown.count(word)) << "\"" << word << "\" is in " << where.reviewed_words
                                         << ", but the dictionary knows it or "
                                         << "the story no longer has it: take it off the list";
        EXPECT_FALSE(reason.empty()) << "\"" << word << "\" is listed without a reason";
    }
}

// The committed seed corpus is the one the story's tables give today: a
// changed story must come with a fresh corpus (see README, "Fuzzing").
TEST_P(Views, CommittedSeedCorpusIsTheOneTheStoryGives) {
    std::map<std::string, std::string> seeds, expected;
    if (std::filesystem::is_directory(where.corpus))
        for (const auto& entry : std::filesystem::directory_iterator(where.corpus))
            seeds[entry.path().filename().string()] = read_file(entry.path().string());
    for (const Walk& walk : ending_walks(story)) expected[walk.scene->id] = answers_to_end(walk);
    EXPECT_EQ(seeds, expected) << where.corpus << ": " << regenerate;
}

// Where two texts first part, by line, for a message shorter than both.
std::string first_difference(const std::string& committed, const std::string& now) {
    const std::vector<std::string> old_lines = split_lines(committed), new_lines = split_lines(now);
    size_t line = 0;
    while (line < old_lines.size() && line < new_lines.size() && old_lines[line] == new_lines[line])
        ++line;
    auto at = [&](const std::vector<std::string>& lines) {
        return line < lines.size() ? "\"" + lines[line] + "\"" : std::string("its end");
    };
    return "line " + std::to_string(line + 1) + " is " + at(old_lines) + ", and the game writes " +
           at(new_lines);
}

// Each ending of each language has its transcript, played on its game along
// the walkthrough, and each transcript is of an ending: a change to a story
// or to the engine shows in the transcripts it changes.
TEST(Transcripts, EachEndingsTranscriptIsWhatItsGameWritesToday) {
    for (const Game& game : tested_games()) {
        const Story& story = *game.story;
        // The files are UTF-8, as the game for UTF-8 terminals writes Spanish.
        const char* binary =
            story.language == std::string_view("es") ? NUBO_UTF8_BINARY : game.binary;
        const std::string folder = committed_views(story.language).docs + "transcripts/";
        std::set<std::string> files;
        if (std::filesystem::is_directory(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                files.insert(entry.path().filename().string());
        for (const Walk& walk : ending_walks(story)) {
            const std::string name = std::string(walk.scene->id) + ".txt";
            if (!files.erase(name)) {
                ADD_FAILURE() << folder << name << " is missing: " << write_afresh;
                continue;
            }
            const std::string input = answers_to_end(walk);
            Play run = play(input, binary);
            ASSERT_TRUE(clean(run)) << binary << " on " << name << ": " << run.errors;
            const std::string committed = read_file(folder + name);
            const std::string now = transcript_seen(story, run.output, input, NUBO_BUILD);
            EXPECT_TRUE(committed == now)
                << folder << name << ": " << first_difference(committed, now) << ";\n"
                << write_afresh;
        }
        for (const std::string& name : files)
            ADD_FAILURE() << folder << name << " is the transcript of no ending: " << write_afresh;
    }
}

INSTANTIATE_TEST_SUITE_P(Stories, Views, testing::ValuesIn(tested_games()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
