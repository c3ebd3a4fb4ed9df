// libFuzzer target: the whole game, in-process, with the fuzz input as its
// standard input. Besides the sanitizers' own checks, every run must keep the
// promises a player relies on (`check_prompt`, `check_run`); a broken one traps.
//
// How reads are observed. The game must ask at most once per byte of input,
// plus once more to learn that the input has ended. Rather than adding a hook
// to the engine, the fuzz target is linked with `--wrap=read`: the engine's
// read(2) calls on its input come here, and each gets at most one byte. Then
// every prompt before the end of input costs at least one read (a one-byte
// read never leaves bytes in the engine's buffer for the next prompt), every
// read but the last takes a byte, and so "at most input length + 1 reads" is
// what bounds the prompts. The engine flushes its output before each read, so
// here we also see everything written so far, prompt included, and can check
// what stands between two prompts.
//
// The input descriptor is a memfd of our own, but its reads never reach the
// kernel: the bytes come straight from the fuzz input, as a memfd holding it
// would return them. A system call per byte cost more than half the speed.
// The output is the same: the engine writes to a memfd of ours, and with
// `--wrap=write` its writes land here instead, in memory.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/runner.h"
#include "story/story.h"
#include "tools/stretch.h"

extern "C" ssize_t __real_read(int fd, void* bytes, size_t count);
extern "C" ssize_t __real_write(int fd, const void* bytes, size_t count);

namespace {

constexpr size_t story_width = 77;
constexpr std::string_view redo = "Redo from start:\n";

void require(bool promise) {
    if (!promise) __builtin_trap();
}

// Everything the game wrote in this run; the run stops as soon as it passes
// the bound.
struct Output {
    int fd = -1;
    std::string bytes;
    size_t bound = 0;
};

// The game's input and what its reads saw.
struct Reads {
    int fd = -1;
    std::string_view input;
    size_t taken = 0;          // bytes handed to the game so far
    size_t count = 0;          // reads so far
    size_t output_seen = 0;    // output size at the read before
    std::string_view prompt;   // the prompt the game showed there
    bool ended = false;        // a read has found the end of input
    size_t output_at_end = 0;  // output size at that read
};

Output output;
Reads reads;
std::string banner;
size_t stretch = 0;

// At every read: the game has just shown a prompt, its only output without a
// line end, and a rejected answer was followed by "Redo from start:" and that
// same prompt again, nothing else.
void check_prompt() {
    std::string_view written = output.bytes;
    std::string_view fresh = written.substr(reads.output_seen);
    if (fresh.empty()) return;  // the same prompt, still reading its line
    require(written.ends_with('\n') || written.ends_with('>'));
    if (fresh.find(redo) != std::string_view::npos)
        require(fresh.starts_with(redo) && fresh.substr(redo.size()) == reads.prompt);
    reads.prompt = written.ends_with('>') ? ">" : "";
    reads.output_seen = written.size();
}

// The output as a player reads it, after the banner: lines that fit the
// terminal, whatever the answers.
void check_width(std::string_view story) {
    while (!story.empty()) {
        size_t end = story.find('\n');
        require(std::min(end, story.size()) <= story_width);
        story.remove_prefix(end == std::string_view::npos ? story.size() : end + 1);
    }
}

void check_run(Outcome outcome) {
    std::string_view written = output.bytes;
    require(reads.count <= reads.input.size() + 1);
    require(written.starts_with(banner));
    check_width(written.substr(banner.size()));
    // At the end of input the game ends. It may still answer an unfinished
    // last line, which is one stretch at most; otherwise all it may add is the
    // line end that closes a visible prompt.
    if (reads.ended) {
        bool unfinished = !reads.input.empty() && !reads.input.ends_with('\n');
        require(written.size() - reads.output_at_end <= (unfinished ? stretch : 1));
    }
    if (outcome == Outcome::input_ended) require(reads.ended);
    // "salir" ends the game at once, right behind the menu's prompt.
    if (outcome == Outcome::salir) require(written.ends_with('>'));
}

}  // namespace

// The engine's reads, one byte at a time (see the top of this file). Reads of
// other descriptors, by libFuzzer itself, pass through untouched.
extern "C" ssize_t __wrap_read(int fd, void* bytes, size_t count) {
    if (fd != reads.fd || count == 0) return __real_read(fd, bytes, count);
    require(++reads.count <= reads.input.size() + 1);
    check_prompt();
    if (reads.taken == reads.input.size()) {
        reads.ended = true;
        reads.output_at_end = output.bytes.size();
        return 0;
    }
    *static_cast<char*>(bytes) = reads.input[reads.taken++];
    return 1;
}

// The engine's writes to its output, kept (see the top of this file).
extern "C" ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
    if (fd != output.fd) return __real_write(fd, bytes, count);
    output.bytes.append(static_cast<const char*>(bytes), count);
    require(output.bytes.size() <= output.bound);
    return static_cast<ssize_t>(count);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    reads.fd = memfd_create("nubo-fuzz-input", 0);
    output.fd = memfd_create("nubo-fuzz-output", 0);
    require(reads.fd >= 0 && output.fd >= 0);

    // The output is the banner, then one stretch before the first prompt, one
    // between each two prompts and one after the last. There are at most
    // input length + 1 prompts, so at most input length + 2 stretches.
    stretch = longest_stretch(all_scenes);
    require(stretch > 0);
    output.bound = SIZE_MAX;
    attach_console(reads.fd, output.fd);
    write_banner();
    flush_output();
    banner = output.bytes;
    // Only the banner's variant line, which describes the build, may be wider.
    size_t wide = 0;
    for (size_t start = 0, end; (end = banner.find('\n', start)) != std::string::npos;
         start = end + 1)
        wide += end - start > story_width;
    require(wide <= 1);
    std::fprintf(stderr,
                 "nubo_fuzz: output bound = %zu (banner) + (input length + 2) x %zu (longest "
                 "stretch between two prompts)\n",
                 banner.size(), stretch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reads = {.fd = reads.fd, .input = {reinterpret_cast<const char*>(data), size}};
    output.bytes.clear();
    output.bound = banner.size() + (size + 2) * stretch;

    // A fresh process starts with the story's state empty; attaching empties
    // the console's.
    std::memset(juice_colour, 0, sizeof juice_colour);
    std::memset(crash_flag, 0, sizeof crash_flag);
    attach_console(reads.fd, output.fd);
    write_banner();
    Outcome outcome = run_story(intro);  // flushes its output as it ends
    check_run(outcome);
    return 0;
}
