#include "console/console.h"

#include <cstring>

char line_buffer[text_buffer_size];
char word_buffer[text_buffer_size];

namespace {

// A read stores at most this many bytes, then its terminating zero; the rest
// of a longer line waits for the next read.
constexpr int read_limit = 255;

FILE* input = stdin;
FILE* output = stdout;

// Stream buffers for the standard streams, which stdio would otherwise allocate.
char input_storage[BUFSIZ];
char output_storage[BUFSIZ];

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
    // Fully buffered even at a terminal: read_line flushes before every wait.
    std::setvbuf(stdin, input_storage, _IOFBF, sizeof input_storage);
    std::setvbuf(stdout, output_storage, _IOFBF, sizeof output_storage);
    attach_console(stdin, stdout);
}

void attach_console(FILE* in, FILE* out) {
    input = in;
    output = out;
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
    // Whoever reads our output must see all of it before we wait for them.
    std::fflush(output);
    if (std::fgets(line_buffer, read_limit, input) == nullptr) {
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
