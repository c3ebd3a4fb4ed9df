#include "console/console.h"

#include <algorithm>
#include <cstring>

#include "console/stream.h"

char line_buffer[text_buffer_size];
char word_buffer[text_buffer_size];

namespace {

// The game talks to the player through two buffers of its own: output is
// gathered and written out only when the game is about to wait for input (or
// its story ends), and input is read ahead, so the game knows whether the next
// answer is already here and no wait is needed. A prompt and everything
// before it leave in one write, and nothing ever waits unseen. The C stream
// cannot tell that an answer is already waiting, so it would have to flush
// before every read: a write per answer, a million for a million piped answers
// where these buffers make under ten thousand, at a tenth of the throughput.

struct Output {
    bool failed = false;  // a write has failed: the rest is lost, and the game stops
    size_t used = 0;
    char bytes[output_buffer_size];
} output;

struct Input {
    Encoding encoding = Encoding::latin1;
    bool ended = false;  // end of input, or a read error: never read again
    size_t start = 0;
    size_t end = 0;
    char bytes[input_buffer_size];
} input;

// A read stores at most this many characters, then its terminating zero; the
// rest of a longer line waits for the next read.
constexpr size_t line_limit = 254;
// The longest line the UTF-8 reader can store: every character of the most
// bytes a lead byte announces, the line end and the zero.
constexpr size_t longest_character = 4;
static_assert(line_limit * longest_character + 2 <= sizeof line_buffer,
              "a line of the longest characters must fit the line buffer");

void put(const char* text, size_t length) {
    while (length > 0) {
        if (output.used == sizeof output.bytes) flush_output();
        size_t take = std::min(length, sizeof output.bytes - output.used);
        std::memcpy(output.bytes + output.used, text, take);
        output.used += take;
        text += take;
        length -= take;
    }
}

// Refills the input buffer, waiting for the player if need be; false when the
// input has ended, or the output has failed: with nobody to read the story,
// the game takes no more answers.
bool refill() {
    if (input.ended) return false;
    flush_output();
    if (output.failed) return false;
    size_t got = read_input(input.bytes, sizeof input.bytes);
    if (got == 0) {
        input.ended = true;
        return false;
    }
    input.start = 0;
    input.end = got;
    return true;
}

// The continuation bytes that a byte announces when it leads a UTF-8
// character. In Latin-1, and for a byte that leads no character, there are
// none: such a byte is a character of its own, so a character never takes
// more than four bytes, whatever the player sends.
size_t announced_by(unsigned char byte) {
    if (input.encoding != Encoding::utf8) return 0;
    if ((byte & 0xe0) == 0xc0) return 1;
    if ((byte & 0xf0) == 0xe0) return 2;
    if ((byte & 0xf8) == 0xf0) return 3;
    return 0;
}

bool is_continuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// Copies input up to and including the next line end, or up to the line
// limit, into `line_buffer`. Returns the number of bytes stored.
size_t take_line() {
    size_t length = 0;
    size_t characters = 0;
    size_t announced = 0;  // bytes the last character is still owed
    // A full line stops without reading on, unless its last character is
    // still owed bytes: they may come with the next read.
    while ((characters < line_limit || announced > 0) && (input.start < input.end || refill())) {
        const char c = input.bytes[input.start];
        const auto byte = static_cast<unsigned char>(c);
        if (announced > 0 && is_continuation(byte)) {
            --announced;
        } else if (characters == line_limit) {
            break;
        } else {
            ++characters;
            announced = announced_by(byte);
        }
        line_buffer[length++] = c;
        ++input.start;
        if (c == '\n') break;
    }
    line_buffer[length] = '\0';
    return length;
}

// Copies the first word of the line into `word_buffer`; false if it has none.
bool scan_word(const char* line) {
    const Word word = first_word(line);
    if (word.length == 0) return false;
    std::memcpy(word_buffer, word.start, word.length);
    word_buffer[word.length] = '\0';
    return true;
}

}  // namespace

void start_console(Encoding encoding) {
    output.failed = false;
    output.used = 0;
    input.encoding = encoding;
    input.ended = false;
    input.start = input.end = 0;
    std::memset(line_buffer, 0, sizeof line_buffer);
    std::memset(word_buffer, 0, sizeof word_buffer);
}

void flush_output() {
    // When nobody reads any more, the write raises SIGPIPE, and its default
    // action ends the game there, as it ends `cat`. Any other failure (the
    // signal ignored, so EPIPE; a full disk; an I/O error) loses the text:
    // playing on blind would report success for a story nobody read, so from
    // here on nothing is written and nothing more is read.
    if (!output.failed) output.failed = !write_output(output.bytes, output.used);
    output.used = 0;
}

bool output_failed() { return output.failed; }

void write_line(const char* text) {
    put(text, std::strlen(text));
    put("\n", 1);
}

void write_joined(const char* first, const char* second, const char* third) {
    put(first, std::strlen(first));
    put(second, std::strlen(second));
    write_line(third);
}

const char* read_line(const char* prompt) {
    put(prompt, std::strlen(prompt));
    if (take_line() == 0) {
        // The run ends here; leave the shell's prompt on a fresh line.
        if (*prompt != '\0') write_line("");
        return nullptr;
    }
    return line_buffer;
}

bool ask(const char* prompt, const char* redo) {
    for (;;) {
        const char* line = read_line(prompt);
        if (line == nullptr) return false;
        if (scan_word(line) || line[0] == '\n') return true;
        announce({Part::redo});
        write_line(redo);
    }
}
