// The line reader: what a typed line becomes, and what the player is shown.
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/memory_console.h"

namespace {

struct ReaderCase {
    const char* name;
    std::string input;
    std::vector<std::string> words;  // word_buffer after each accepted ask(">")
    std::string output;              // everything written, prompts included
    bool ends = false;               // the input runs out at the next ask
};

const std::string letters_300(300, 'x');

const ReaderCase reader_cases[] = {
    {"blanks around a key", "  d  \n", {"d"}, ">"},
    {"only the first word counts", "a b\n", {"a"}, ">"},
    {"case is kept", "A\n", {"A"}, ">"},
    {"empty line keeps the word before it", "q\n\n", {"q", "q"}, ">>"},
    {"empty line at the very start leaves the word empty", "\n", {""}, ">"},
    {"blanks and a tab are redone", "  \t\nd\n", {"d"}, ">Redo from start:\n>"},
    {"carriage return is white space", "d\r\n", {"d"}, ">"},
    {"carriage return alone is not an empty line", "\r\nd\n", {"d"}, ">Redo from start:\n>"},
    {"tab and other white space separate words", "\v\fn\tm\n", {"n"}, ">"},
    {"a long line comes in pieces of 254",
     letters_300 + "\n",
     {std::string(254, 'x'), std::string(46, 'x')},
     ">>"},
    {"accented letters are word characters", "año\n", {"año"}, ">"},
    {"a zero byte ends the line", std::string("d\0e\n", 4), {"d"}, ">"},
    {"a last line without its line end", "d", {"d"}, ">"},
    {"end of input ends on a fresh line", "", {}, ">\n", true},
    {"end of input after a word", "d\n", {"d"}, ">>\n", true},
    {"end of input while redoing", "   \n", {}, ">Redo from start:\n>\n", true},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class LineReader : public testing::TestWithParam<ReaderCase> {};

TEST_P(LineReader, ReducesLinesToTheirFirstWord) {
    const ReaderCase& c = GetParam();
    MemoryConsole console(c.input);
    for (const std::string& word : c.words) {
        ASSERT_TRUE(ask(">"));
        EXPECT_EQ(word_buffer, word);
    }
    if (c.ends) {
        EXPECT_FALSE(ask(">"));
    }
    EXPECT_EQ(console.output(), c.output);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineReader, testing::ValuesIn(reader_cases),
                         [](const auto& test) { return case_name(test.param.name); });

TEST(LineReader, KeepsTheRestOfALongLineForTheNextPrompt) {
    MemoryConsole console(letters_300 + "\n");
    ASSERT_NE(read_line(">"), nullptr);
    EXPECT_EQ(std::string(line_buffer), std::string(254, 'x'));
    ASSERT_NE(read_line(""), nullptr);
    EXPECT_EQ(std::string(line_buffer), std::string(46, 'x') + "\n");
    EXPECT_EQ(read_line(""), nullptr);
    EXPECT_EQ(console.output(), ">");
}

TEST(LineReader, EndOfInputAtAnEmptyPromptWritesNothing) {
    MemoryConsole console("");
    EXPECT_FALSE(ask(""));
    EXPECT_EQ(console.output(), "");
}

}  // namespace
