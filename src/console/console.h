// Writing lines, and reading the player's answers down to their first word.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr size_t text_buffer_size = 1024;

// The output buffer holds a pipe's worth, so that a game fed many answers at
// once writes in pipe-sized pieces; everything written between two prompts
// fits with room to spare, so that a prompt leaves in one write. The input
// buffer is a page: answers are short.
inline constexpr size_t output_buffer_size = 65536;
inline constexpr size_t input_buffer_size = 4096;

// How the story's text, and so the player's typing, is encoded. The engine
// writes text as it is given; only the reader needs to know, so that a line is
// cut after the same number of characters whichever the encoding.
enum class Encoding { latin1, utf8 };

// The encoding a charset's name declares, as a build names the charset it
// compiles a story's text to; a name the engine cannot read does not compile.
consteval Encoding encoding_named(std::string_view charset) {
    if (charset == "ISO-8859-1") return Encoding::latin1;
    if (charset == "UTF-8" || charset == "US-ASCII") return Encoding::utf8;
    throw "the engine reads ISO-8859-1 or UTF-8 (of which US-ASCII is a part)";
}

// The last line read: at most 254 characters, its line end when it fitted, a
// zero. A UTF-8 character takes at most four bytes, so the line always fits.
extern char line_buffer[text_buffer_size];
// The first word of the last line that had one. A line without a word leaves
// it alone, so an empty answer decides on the word typed before it.
extern char word_buffer[text_buffer_size];

// Starts a fresh session on the platform's streams, with every buffer empty,
// reading typed text in the story's encoding.
void start_console(Encoding encoding = Encoding::latin1);

// Writes out everything gathered so far. Reading does it before it waits; the
// runner does it once more when the story ends.
void flush_output();

// True once a write has failed. The text since is lost, and every read from
// then on finds the end of input.
bool output_failed();

void write_line(const char* text);
// Writes the three texts as one line.
void write_joined(const char* first, const char* second, const char* third);

// Shows the prompt and reads one line into `line_buffer`. Returns null when
// the input has ended or failed. Whatever was written shows before it waits.
const char* read_line(const char* prompt);

// Reads behind the prompt until a line is accepted: one with a word, or an
// empty one; any other line is answered with the `redo` line and the same
// prompt. Returns false when the input has ended.
bool ask(const char* prompt, const char* redo);

// The blanks between words: the six white-space bytes of the C locale. Every
// other byte, a zero or a byte past ASCII too, belongs to a word.
constexpr bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Where the first word of a zero-terminated line lies; `length` is 0 when the
// line has none.
struct Word {
    const char* start;
    size_t length;
};

constexpr Word first_word(const char* line) {
    while (is_blank(*line)) ++line;
    size_t length = 0;
    while (line[length] != '\0' && !is_blank(line[length])) ++length;
    return {line, length};
}
