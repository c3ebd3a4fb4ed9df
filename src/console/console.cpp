#include "console/console.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

char line_buffer[text_buffer_size];
char word_buffer[text_buffer_size];

namespace {

// A read stores at most this many bytes, then its terminating zero; the rest
// of a longer line waits for the next read.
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

// Copies bytes up to and including the next line end, or up to the line
// limit, into `line_buffer`. Returns the length stored.
size_t take_line() {
    size_t length = 0;
    while (length < line_limit && (input.start < input.end || refill())) {
        const char* from = input.bytes + input.start;
        size_t take = std::min(input.end - input.start, line_limit - length);
        if (const void* line_end = std::memchr(from, '\n', take))
            take = static_cast<size_t>(static_cast<const char*>(line_end) - from) + 1;
        std::memcpy(line_buffer + length, from, take);
        input.start += take;
        length += take;
        if (line_buffer[length - 1] == '\n') break;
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

void attach_standard_streams() {
    // Fully buffered even at a terminal: nothing waits for input unflushed.
    std::setvbuf(stdout, output_storage, _IOFBF, sizeof output_storage);
    attach_console(STDIN_FILENO, stdout);
}

void attach_console(int input_fd, FILE* out) {
    output = out;
    input.fd = input_fd;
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
