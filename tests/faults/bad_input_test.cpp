// Bad input and broken streams, through the real binary. Whatever arrives, the
// game reads it by the line reader's rules, exits 0 and writes nothing to
// standard error; only output it cannot write makes it fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "faults/endings.h"
#include "support/case_name.h"
#include "support/memory_console.h"
#include "support/play.h"
#include "support/text.h"

namespace {

using namespace std::string_literals;

// How many answers the game can read from an input: its lines, a last line
// without its line end included.
size_t answers_in(std::string_view input) {
    auto lines = static_cast<size_t>(std::count(input.begin(), input.end(), '\n'));
    return lines + (!input.empty() && input.back() != '\n');
}

// What the game had written when the input ended, without the line end it
// then adds to leave a menu's prompt.
std::string written_before_the_end(const std::string& output) {
    return output.ends_with(">\n") ? output.substr(0, output.size() - 1) : output;
}

// Cut anywhere, the input stops the game at the next answer it needs: it has
// written what the whole game writes up to there, and nothing of what the
// missing answers would have drawn.
TEST(EndOfInput, AtEveryByteOfEveryEndingsWalk) {
    size_t cut_points = 0;
    for (const Walk& walk : ending_walks(story)) {
        const std::string input = answers_to_end(walk);
        const std::string full = play(input).output;
        std::string told;  // what the game wrote for the answers given so far
        size_t answers = 0;
        for (size_t cut = 0; cut <= input.size(); ++cut) {
            SCOPED_TRACE(std::string(walk.scene->id) + ", input cut after byte " +
                         std::to_string(cut));
            const std::string_view given = std::string_view(input).substr(0, cut);
            Play run = play(given);
            ++cut_points;
            ASSERT_TRUE(clean(run)) << run.status << " " << run.errors;
            const std::string now = written_before_the_end(run.output);
            ASSERT_TRUE(full.starts_with(now)) << run.output;
            if (cut == 0 || answers_in(given) > answers) {
                // One answer more always draws more: the game had not gone on without it.
                if (cut > 0) {
                    ASSERT_GT(now.size(), told.size());
                }
                told = now;
                answers = answers_in(given);
            } else {
                // A line's word has arrived: the rest of the line changes nothing.
                ASSERT_EQ(now, told);
            }
        }
        EXPECT_EQ(told, full);
    }
    std::printf("end of input tried at %zu cut points\n", cut_points);
}

enum class At { first_pause, first_menu };

struct OddInput {
    const char* name;
    At at;
    std::string input;    // '#' stands for a key of the first menu
    std::string read_as;  // the plain input the game must take it for
};

void PrintTo(const OddInput& c, std::ostream* os) { *os << c.name; }

const OddInput odd_inputs[] = {
    {"zero byte first leaves the line without a word", At::first_menu, "\0#\n"s, " \n"},
    {"zero byte in the middle ends the word", At::first_menu, "#\0zz\n"s, "#\n"},
    {"zero byte last", At::first_menu, "#\0\n"s, "#\n"},
    {"zero byte alone is not an empty line", At::first_pause, "\0\n"s, " \n"},
    {"zero bytes around a word at a pause", At::first_pause, "\0#\0\n"s, " \n"},
    {"CR-only line ends run the rest of the input into one line", At::first_pause, "\r\r\r#\r",
     "#\n"},
    {"lone CR is not an empty line", At::first_pause, "\r", " \n"},
    {"CR LF ends a line", At::first_menu, "#\r\n", "#\n"},
};

// '#' in a case becomes the first menu's first key.
std::string with_key(std::string text) {
    const std::string key = first_menu_walk().scene->menu.options.begin()->key;
    for (size_t at; (at = text.find('#')) != std::string::npos;) text.replace(at, 1, key);
    return text;
}

std::string answers_before(At at) {
    return at == At::first_menu ? answers_to_menu(first_menu_walk()) : "";
}

class OddInputs : public testing::TestWithParam<OddInput> {};

TEST_P(OddInputs, ReadAsTheLineReaderSays) {
    const OddInput& c = GetParam();
    const std::string before = answers_before(c.at);
    Play odd = play(before + with_key(c.input));
    Play plain = play(before + with_key(c.read_as));
    EXPECT_TRUE(clean(odd)) << odd.status << " " << odd.errors;
    EXPECT_EQ(odd.output, plain.output);
}

INSTANTIATE_TEST_SUITE_P(Cases, OddInputs, testing::ValuesIn(odd_inputs),
                         [](const auto& test) { return case_name(test.param.name); });

// A line of 1 MiB reads as its 254-byte pieces, each taken for a line of its
// own: as if each were typed on a line, with a line end in place of its last
// byte. The pieces alternate between letters and blanks, and every blank one
// is redone, so a byte lost or discarded anywhere would move the pieces and
// change which.
TEST(LongLine, OneMebibyteIsReadIn254BytePieces) {
    constexpr size_t size = 1 << 20;
    constexpr size_t piece = 254;
    std::string line, pieces;
    size_t blank_pieces = 0;
    for (size_t at = 0, n = 0; at < size; at += piece, ++n) {
        const char fill = n % 2 == 0 ? 'x' : ' ';
        const size_t length = std::min(piece, size - at);
        line += std::string(length, fill);
        // The last piece carries the line's own line end.
        pieces += std::string(length == piece ? length - 1 : length, fill) + "\n";
        blank_pieces += fill == ' ';
    }
    const std::string before = answers_before(At::first_menu);
    Play run = play(before + line + "\n");
    EXPECT_TRUE(clean(run)) << run.status << " " << run.errors;
    EXPECT_TRUE(run.output == play(before + pieces).output);  // no dump of megabytes
    EXPECT_EQ(count(run.output, story.texts.redo), blank_pieces);
}

constexpr size_t many_lines = 100'000;

// Every line of blanks is redone behind the same prompt, and nothing else.
TEST(BlankLines, AHundredThousandLinesOfBlanksAreEachRedone) {
    const std::string before = answers_before(At::first_menu);
    const std::string waiting = written_before_the_end(play(before).output);
    Play run = play(before + repeated(" \n", many_lines));
    EXPECT_TRUE(clean(run)) << run.status << " " << run.errors;
    EXPECT_EQ(run.output,
              waiting + repeated(std::string(story.texts.redo) + "\n>", many_lines) + "\n");
}

// Empty lines from the start: at the first menu, with no word typed yet, each
// turn tells the story again from its first scene. Thousands of turns later
// the game is still telling exactly the same turn.
TEST(BlankLines, AHundredThousandEmptyLinesGoRoundAndRound) {
    const Walk menu = first_menu_walk();
    ASSERT_EQ(menu.scene->menu.fallback, story.first)
        << "the first menu should replay from the start";
    const size_t turn = answers_in(answers_to_menu(menu)) + 1;

    std::string banner;
    for (const char* line : story.banner) banner += std::string(line) + "\n";
    // What a game with n empty answers writes after the banner.
    auto told_after = [&](size_t n) {
        return play(std::string(n, '\n')).output.substr(banner.size());
    };
    const std::string last_turn = told_after(many_lines % turn);
    const std::string one_turn = told_after(turn);
    ASSERT_TRUE(one_turn.ends_with(told_after(0)));
    const std::string told = one_turn.substr(0, one_turn.size() - told_after(0).size());

    Play run = play(std::string(many_lines, '\n'));
    EXPECT_TRUE(clean(run)) << run.status << " " << run.errors;
    const std::string expected = banner + repeated(told, many_lines / turn) + last_turn;
    EXPECT_EQ(run.output.size(), expected.size());
    EXPECT_TRUE(run.output == expected);  // no dump of 25 MB on failure
}

TEST(BrokenStreams, ClosedInputIsAnEmptyOne) {
    Play closed = play_with_input_closed();
    EXPECT_TRUE(clean(closed)) << closed.status << " " << closed.errors;
    EXPECT_EQ(closed.output, play("").output);
}

// Output that cannot be written is lost, and so is the game: it stops at the
// failed write, quietly, with status 1, whatever input is still waiting.
TEST(BrokenStreams, OutputToAFullDevice) {
    for (const Walk& walk : ending_walks(story)) {
        Play run = play_into("/dev/full", answers_to_end(walk));
        EXPECT_EQ(run.status, 1) << walk.scene->id;
        EXPECT_EQ(run.errors, "") << walk.scene->id;
    }
    Play flood = play_into("/dev/full", std::string(many_lines, '\n'));
    EXPECT_EQ(flood.status, 1);
    EXPECT_EQ(flood.errors, "");
}

}  // namespace
