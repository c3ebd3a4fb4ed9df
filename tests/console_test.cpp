// The line reader: what a typed line becomes, and what the player is shown.
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/encoding.h"
#include "support/memory_console.h"
#include "support/text.h"

namespace {

struct ReaderCase {
    const char* name;
    std::string input;
    std::vector<std::string> words;  // word_buffer after each accepted ask(">", redo)
    std::string output;              // everything written, prompts included
    bool ends = false;               // the input runs out at the next ask
    Encoding encoding = Encoding::latin1;
};

const std::string letters_300(300, 'x');

// The line a story answers a line of blanks with, as the transcripts spell it.
constexpr const char* redo = "Redo from start:";

// Accented letters as a player types them at a UTF-8 terminal. This file's
// own literals are Latin-1, like the game's.
std::string utf8(const std::string& latin1) { return latin1_to_utf8(latin1); }
constexpr auto utf8_text = Encoding::utf8;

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
    {"in Latin-1 every byte is a character, even one UTF-8 would lead with",
     std::string(253, 'x') + "\xc3\xb1\n",
     {std::string(253, 'x') + "\xc3", "\xb1"},
     ">>"},

    // The same reader on UTF-8 text: a letter is one character, however many
    // bytes it takes, and the rest of the line is the same as in Latin-1.
    {"UTF-8: accented letters are word characters",
     utf8("año\n"),
     {utf8("año")},
     ">",
     false,
     utf8_text},
    {"UTF-8: a long line comes in pieces of 254 letters",
     utf8(std::string(300, 'ñ') + "\n"),
     {utf8(std::string(254, 'ñ')), utf8(std::string(46, 'ñ'))},
     ">>",
     false,
     utf8_text},
    {"UTF-8: a letter of four bytes at the cut stays whole",
     std::string(253, 'x') + "\xf0\x9f\x98\x80n\n",
     {std::string(253, 'x') + "\xf0\x9f\x98\x80", "n"},
     ">>",
     false,
     utf8_text},
    {"UTF-8: a lead byte without its continuation is a character",
     std::string(253, 'x') + "\xe2n\n",
     {std::string(253, 'x') + "\xe2", "n"},
     ">>",
     false,
     utf8_text},
    {"UTF-8: stray continuation bytes are a character each",
     std::string(300, '\x80') + "\n",
     {std::string(254, '\x80'), std::string(46, '\x80')},
     ">>",
     false,
     utf8_text},
    {"UTF-8: the longest line, 254 letters of four bytes, fits whole",
     repeated("\xf0\x90\x8d\x88", 254) + "n\n",
     {repeated("\xf0\x90\x8d\x88", 254), "n"},
     ">>",
     false,
     utf8_text},
    {"UTF-8: a line of exactly 254 letters leaves its line end for the next prompt",
     utf8(std::string(254, 'é') + "\n"),
     {utf8(std::string(254, 'é')), utf8(std::string(254, 'é'))},
     ">>",
     false,
     utf8_text},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class LineReader : public testing::TestWithParam<ReaderCase> {};

TEST_P(LineReader, ReducesLinesToTheirFirstWord) {
    const ReaderCase& c = GetParam();
    MemoryConsole console(c.input, c.encoding);
    for (const std::string& word : c.words) {
        ASSERT_TRUE(ask(">", redo));
        EXPECT_EQ(word_buffer, word);
    }
    if (c.ends) {
        EXPECT_FALSE(ask(">", redo));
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

// A pipe may cut a line anywhere, even inside a letter; the letter at the
// limit is still taken whole.
TEST(LineReader, ALetterCutBetweenTwoReadsStaysWhole) {
    const std::string letters = utf8(std::string(254, 'ñ'));
    const size_t cut = letters.size() - 1;
    MemoryConsole console({letters.substr(0, cut), letters.substr(cut) + "n\n"}, utf8_text);
    ASSERT_NE(read_line(">"), nullptr);
    EXPECT_EQ(std::string(line_buffer), letters);
    ASSERT_NE(read_line(">"), nullptr);
    EXPECT_EQ(std::string(line_buffer), "n\n");
}

// Bytes 0x80 to 0xFF are letters of the word, never blanks or line ends,
// whichever the encoding: next to a key, each one makes a word no menu knows.
TEST(LineReader, HighBytesAreLettersOfTheWord) {
    for (Encoding encoding : {Encoding::latin1, Encoding::utf8}) {
        for (int byte = 0x80; byte <= 0xff; ++byte) {
            const std::string letter(1, static_cast<char>(byte));
            for (const std::string& word : {"n" + letter, letter + "n"}) {
                MemoryConsole console(" " + word + " x\n", encoding);
                ASSERT_TRUE(ask(">", redo));
                EXPECT_EQ(word_buffer, word) << "byte " << byte;
            }
        }
    }
}

TEST(LineReader, EndOfInputAtAnEmptyPromptWritesNothing) {
    MemoryConsole console("");
    EXPECT_FALSE(ask("", redo));
    EXPECT_EQ(console.output(), "");
}

}  // namespace
