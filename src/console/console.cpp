#include "console/console.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

char line_buffer[text_buffer_size];
char word_buffer[text_buffer_size];

namespace {

// The game talks to the player through two buffers of its own: output is
// gathered and written out only when the game is about to wait for input (or
// its story ends), and input is read ahead, so the game knows whether the next
// answer is already here and no wait is needed. A prompt and everything
// before it leave in one write, and nothing ever waits unseen.

struct Output {
    int fd = STDOUT_FILENO;
    size_t used = 0;
    alignas(4096) char bytes[stream_buffer_size];
} output;

struct Input {
    int fd = STDIN_FILENO;
    bool ended = false;  // end of input, or a read error: never read again
    size_t start = 0;
    size_t end = 0;
    alignas(4096) char bytes[stream_buffer_size];
} input;

// A read stores at most this many bytes, then its terminating zero; the rest
// of a longer line waits for the next read.
constexpr size_t line_limit = 254;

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
// input has ended.
bool refill() {
    if (input.ended) return false;
    flush_output();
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

// Moves bytes up to and including the next line end, or up to the line limit,
// into `line_buffer`. Returns how many; zero when the input has ended.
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

void attach_console(int input_fd, int output_fd) {
    output.fd = output_fd;
    output.used = 0;
    input.fd = input_fd;
    input.ended = false;
    input.start = input.end = 0;
    std::memset(line_buffer, 0, sizeof line_buffer);
    std::memset(word_buffer, 0, sizeof word_buffer);
}

void flush_output() {
    for (size_t done = 0; done < output.used;) {
        ssize_t wrote = write(output.fd, output.bytes + done, output.used - done);
        if (wrote < 0 && errno == EINTR) continue;
        // Nobody reads any more, or the disk is full: the text is lost, and the
        // game goes on to the end of its input as if it had been read.
        if (wrote <= 0) break;
        done += static_cast<size_t>(wrote);
    }
    output.used = 0;
}

void write_line(const char* text) {
    put(text, std::strlen(text));
    put("\n", 1);
}

void write_joined(const char* first, const char* second, const char* third) {
    put(first, std::strlen(first));
    put(second, std::strlen(second));
    write_line(third);
}

void write_spliced(const char* before, const char* buffer, const char* after) {
    char line[2 * text_buffer_size];
    int length = std::snprintf(line, sizeof line, "%s%s%s\n", before, buffer, after);
    if (length > 0) put(line, std::min(static_cast<size_t>(length), sizeof line - 1));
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

bool ask(const char* prompt) {
    for (;;) {
        const char* line = read_line(prompt);
        if (line == nullptr) return false;
        if (scan_word(line) || line[0] == '\n') return true;
        write_line("Redo from start:");
    }
}
