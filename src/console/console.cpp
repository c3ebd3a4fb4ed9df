#include "console/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

char line_buffer[text_buffer_size];
char word_buffer[text_buffer_size];

namespace {

// A read stores at most this many characters, then its terminating zero; the
// rest of a longer line waits for the next read.
constexpr size_t line_limit = 254;

// Big enough for everything the game writes between two prompts, so that a
// prompt and all before it leave in one write.
constexpr size_t stream_buffer_size = 1 << 16;

FILE* output = stdout;
char output_storage[stream_buffer_size];

// The input is read through our own buffer, so that we know whether the next
// line is already here: output is flushed only before a read that may wait.
struct Input {
    int fd = 0;
    Encoding encoding = Encoding::latin1;
    bool ended = false;  // end of input, or a read error: never read again
    size_t start = 0;
    size_t end = 0;
    char bytes[stream_buffer_size];
} input;

// Refills the input buffer; false when the input has ended.
bool refill() {
    if (input.ended) return false;
    // We are about to wait for the player: everything written must show first.
    std::fflush(output);
    ssize_t got;
    do got = read(input.fd, input.bytes, sizeof input.bytes);
    while (got < 0 && errno == EINTR);
    if (got <= 0) {
        input.ended = true;
        return false;
    }
    input.start = 0;
    input.end = static_cast<size_t>(got);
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

bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Copies the first word of the line into `word_buffer`; false if it has none.
bool scan_word(const char* line) {
    while (is_white(*line)) ++line;
    if (*line == '\0') return false;
    size_t length = 0;
    while (line[length] != '\0' && !is_white(line[length])) ++length;
    std::memcpy(word_buffer, line, length);
    word_buffer[length] = '\0';
    return true;
}

}  // namespace

void attach_standard_streams(Encoding encoding) {
    // Fully buffered even at a terminal: nothing waits for input unflushed.
    std::setvbuf(stdout, output_storage, _IOFBF, sizeof output_storage);
    attach_console(STDIN_FILENO, stdout, encoding);
}

void attach_console(int input_fd, FILE* out, Encoding encoding) {
    output = out;
    input.fd = input_fd;
    input.encoding = encoding;
    input.ended = false;
    input.start = input.end = 0;
    std::memset(line_buffer, 0, sizeof line_buffer);
    std::memset(word_buffer, 0, sizeof word_buffer);
}

void write_line(const char* text) {
    std::fputs(text, output);
    std::fputc('\n', output);
}

void write_joined(const char* first, const char* second, const char* third) {
    std::fprintf(output, "%s%s%s\n", first, second, third);
}

const char* read_line(const char* prompt) {
    std::fputs(prompt, output);
    if (take_line() == 0) {
        // The run ends here; leave the shell's prompt on a fresh line.
        if (*prompt != '\0') write_line("");
        return nullptr;
    }
    return line_buffer;
}

bool ask(const char* prompt) {
    for (;;) {
        const char* line = read_line(prompt);
        if (line == nullptr) return false;
        if (scan_word(line) || line[0] == '\n') return true;
        write_line("Redo from start:");
    }
}
