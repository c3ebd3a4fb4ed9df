// libFuzzer target: the whole game, in-process, with the fuzz input as its
// standard input, built once for each story's tables (NUBO_STORY: nubo_fuzz
// on the Spanish ones in ISO-8859-1, nubo_fuzz_utf8 in UTF-8, nubo_fuzz_en on
// the English ones). Besides the sanitizers' own checks, every run must keep
// the promises a player relies on; a broken one traps.
//
// The input is the player's typing, optionally followed by `schedule_mark`
// and a schedule of stream faults. Each input is played once plainly, and,
// when it has a schedule, once more through faulty streams:
//
// The plain run. The engine's read(2) calls on its input come here (the
// target is linked with `--wrap=read`) and each gets at most one byte. Then
// every prompt before the end of input costs at least one read (a one-byte
// read leaves nothing in the engine's buffer for the next prompt; the UTF-8
// reader's one look-ahead, below, is the exception), every read but the last
// takes a byte, and so "at most input length + 1 reads" bounds the prompts.
// The engine flushes its output before each read, so here we also see
// everything written so far, prompt included (`check_prompt`). And since we
// know which byte each read is for, we know which lines the engine has
// finished: a plain reader of our own (`reference_lines`), written from the
// line reader's rules rather than from the engine, cuts the same input into
// lines, and at every prompt the engine's last line, word and count of
// rejected lines must be the reference's.
//
// The faulty run. Reads take as much as they ask for, and the schedule may
// make any read or write short, interrupted (EINTR), not ready (EAGAIN) or,
// for a write, failed (ENOSPC). The engine must take every byte once, in
// order, wait for a descriptor that is not ready (it must poll before it
// tries again), stop at once at a failed write, and otherwise tell exactly
// the plain run's story: what reached the reader is the plain run's output,
// or, after a failed write, a prefix of it.
//
// The input and output descriptors are memfds of our own, but their reads
// and writes never reach the kernel: the bytes come straight from the fuzz
// input, and the output lands in memory. A system call per byte cost more
// than half the speed. `--wrap=poll` answers the engine's waits the same way.
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/runner.h"
#include "console/stream.h"
#include "story/stories.h"
#include "tools/stretch.h"

extern "C" ssize_t __real_read(int fd, void* bytes, size_t count);
extern "C" ssize_t __real_write(int fd, const void* bytes, size_t count);
extern "C" int __real_poll(pollfd* fds, nfds_t count, int timeout);

namespace {

const Story& story = NUBO_STORY;
const std::string redo = std::string(story.texts.redo) + "\n";
// Where the typing ends and the fault schedule begins (fuzz/nubo.dict has it).
constexpr std::string_view schedule_mark("\0io:", 4);

// The input being played, for the report of a broken promise.
std::string_view current_input;

// A broken promise names itself and the input that broke it before it traps:
// a smoke run on another machine may take a path no other run takes, and its
// log is then all there is to go on.
void require(bool promise, unsigned line = __builtin_LINE()) {
    if (promise) return;
    std::fprintf(stderr, "nubo_fuzz: the promise at fuzz_game.cpp:%u is broken by the input\n  \"",
                 line);
    for (const char c : current_input) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02x", byte);
    }
    std::fprintf(stderr, "\"\n");
    __builtin_trap();
}

// ---------------------------------------------------------------------------
// The reference reader: the line reader's rules, written out plainly.
//
// A line is everything up to and including a line end, or 254 characters,
// whichever comes first; at the end of input, whatever is left. In Latin-1 a
// character is a byte. In UTF-8 a byte 110xxxxx, 1110xxxx or 11110xxx leads a
// character of 2, 3 or 4 bytes, and the continuation bytes (10xxxxxx) that
// follow it, as many as it announces, belong to it; any other byte, and a
// lead byte whose continuation does not come, is a character of its own.
// The word of a line is its first run of bytes that are neither blanks (space,
// tab, line end, vertical tab, form feed, carriage return) nor a zero byte,
// which ends the line for the word. A line is accepted when it has a word, or
// when it is just a line end.

struct ReferenceLine {
    size_t start;
    size_t end;
    bool accepted;
    bool has_word;
    std::string_view word;
    // It ended with no line end and not at 254 whole characters: to know that
    // it ended, the reader had to read past it, and found the end of input
    // or, after a character still owed continuation bytes, another byte.
    bool open_ended;
    bool looked_ahead;  // open-ended, and a byte was there
};

size_t announced_continuations(unsigned char byte) {
    if (byte >= 0xc0 && byte <= 0xdf) return 1;
    if (byte >= 0xe0 && byte <= 0xef) return 2;
    if (byte >= 0xf0 && byte <= 0xf7) return 3;
    return 0;
}

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

struct Character {
    size_t start;
    size_t size;
    bool whole;
};

std::vector<Character> characters_of(std::string_view input, Encoding encoding) {
    std::vector<Character> characters;
    size_t at = 0;
    while (at < input.size()) {
        const auto lead = static_cast<unsigned char>(input[at]);
        const size_t wanted = encoding == Encoding::utf8 ? announced_continuations(lead) : 0;
        size_t got = 0;
        while (got < wanted && at + 1 + got < input.size() &&
               (static_cast<unsigned char>(input[at + 1 + got]) >> 6) == 2)
            ++got;
        characters.push_back({at, 1 + got, got == wanted});
        at += 1 + got;
    }
    return characters;
}

std::vector<ReferenceLine> reference_lines(std::string_view input, Encoding encoding) {
    const std::vector<Character> characters = characters_of(input, encoding);
    std::vector<ReferenceLine> lines;
    size_t next = 0;
    while (next < characters.size()) {
        const size_t first = next;
        bool line_end = false;
        while (next < characters.size() && next - first < 254 && !line_end) {
            line_end = input[characters[next].start] == '\n';
            ++next;
        }
        const Character& last = characters[next - 1];
        ReferenceLine line = {};
        line.start = characters[first].start;
        line.end = last.start + last.size;
        line.open_ended = !line_end && !(next - first == 254 && last.whole);
        line.looked_ahead = line.open_ended && line.end < input.size();
        const std::string_view text = input.substr(line.start, line.end - line.start);
        const std::string_view scanned = text.substr(0, text.find('\0'));
        size_t word = 0;
        while (word < scanned.size() && blank(scanned[word])) ++word;
        size_t word_end = word;
        while (word_end < scanned.size() && !blank(scanned[word_end])) ++word_end;
        line.has_word = word_end > word;
        line.word = scanned.substr(word, word_end - word);
        line.accepted = line.has_word || text == "\n";
        lines.push_back(line);
    }
    return lines;
}

// ---------------------------------------------------------------------------
// The streams the engine sees.

// One scheduled fault: a pair of bytes, how many calls go by without one,
// then what happens to the call after them.
enum class Fault { none, short_transfer, interrupted, not_ready, failed };

struct Schedule {
    std::string_view pairs;
    size_t skip = 0;  // calls still to go by before the next fault

    void start(std::string_view schedule) {
        pairs = schedule.substr(0, schedule.size() & ~size_t{1});
        skip = pairs.empty() ? 0 : static_cast<unsigned char>(pairs[0]);
    }

    // The fault for the next read or write, and for a short one its length.
    Fault next(size_t& length) {
        if (pairs.empty()) return Fault::none;
        if (skip > 0) {
            --skip;
            return Fault::none;
        }
        const auto what = static_cast<unsigned char>(pairs[1]);
        start(pairs.substr(2));
        length = static_cast<size_t>(what >> 2) + 1;
        constexpr Fault kinds[] = {Fault::short_transfer, Fault::interrupted, Fault::not_ready,
                                   Fault::failed};
        return kinds[what & 3];
    }
};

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

// Where the plain run stands against the reference reader.
struct Progress {
    std::vector<ReferenceLine> lines;
    size_t finished = 0;  // the reference lines the engine has finished
    size_t rejected = 0;  // of those, the rejected ones
    std::string_view word;
    size_t redone = 0;  // "Redo from start:" written so far
};

// The faulty run's own bookkeeping.
struct Faulty {
    bool on = false;
    Schedule schedule;
    bool input_not_ready = false;  // the last read said EAGAIN, and no poll since
    bool output_not_ready = false;
    bool write_failed = false;
};

Output output;
Reads reads;
Progress progress;
Faulty faulty;
std::string banner;
size_t stretch = 0;

// Counts the lines the engine has finished once it wants the byte at
// `position`, or once the run is over: those that end before it, and the one
// that ends at it unless the engine is reading that byte to learn that the
// line has ended. When the run is over, a last byte it read ahead is a line
// it took only if it read on for the rest of that line and found the end of
// input: a game that ends on the answer before leaves that byte unread.
void finish_lines(size_t position, bool over) {
    while (progress.finished < progress.lines.size()) {
        const ReferenceLine& line = progress.lines[progress.finished];
        if (line.end > position || (line.end == position && line.open_ended && !over)) break;
        const bool read_ahead = progress.finished > 0 &&
                                progress.lines[progress.finished - 1].looked_ahead &&
                                line.start + 1 == position;
        if (over && read_ahead && !reads.ended) break;
        if (!line.accepted) ++progress.rejected;
        if (line.has_word) progress.word = line.word;
        ++progress.finished;
    }
}

// The engine's state equals the reference's after the lines it has finished.
void check_against_reference(bool at_a_fresh_line) {
    require(progress.redone == progress.rejected);
    require(progress.word == word_buffer);
    if (at_a_fresh_line && progress.finished > 0) {
        const ReferenceLine& last = progress.lines[progress.finished - 1];
        const std::string_view text = reads.input.substr(last.start, last.end - last.start);
        require(std::memcmp(line_buffer, text.data(), text.size()) == 0 &&
                line_buffer[text.size()] == '\0');
    }
}

// True when the byte before `position` is one the engine read ahead: it stays
// in the engine's buffer and starts the next line without a read. The line
// it read ahead of is the last one finished, or the one before when that byte
// was a line of its own.
bool read_ahead_before(size_t position) {
    for (size_t back = 1; back <= 2 && back <= progress.finished; ++back) {
        const ReferenceLine& line = progress.lines[progress.finished - back];
        if (line.looked_ahead && line.end + 1 == position) return true;
    }
    return false;
}

// At every read: the game has just shown a prompt, its only output without a
// line end, and a rejected answer was followed by "Redo from start:" and that
// same prompt again, nothing else. Since the read before, it has written one
// stretch at most, or two when a byte it read ahead started a line: that line
// is answered behind the prompt without a read (it can only be an empty line,
// which is never redone).
void check_prompt() {
    std::string_view written = output.bytes;
    std::string_view fresh = written.substr(reads.output_seen);
    if (fresh.empty()) return;  // the same prompt, still reading its line
    const std::string_view menu_prompt = story.texts.menu_prompt;
    require(written.ends_with('\n') || written.ends_with(menu_prompt));
    const bool read_ahead = read_ahead_before(reads.taken);
    require(fresh.size() <= (read_ahead ? 2 : 1) * stretch);
    if (fresh.find(redo) != std::string_view::npos) {
        const std::string_view after = fresh.substr(redo.size());
        require(fresh.starts_with(redo) &&
                (read_ahead ? after.starts_with(reads.prompt) : after == reads.prompt));
    }
    reads.prompt = written.ends_with(menu_prompt) ? menu_prompt : "";
    reads.output_seen = written.size();
}

void count_redone() {
    std::string_view fresh = std::string_view(output.bytes).substr(reads.output_seen);
    for (size_t at = fresh.find(redo); at != std::string_view::npos; at = fresh.find(redo, at + 1))
        ++progress.redone;
}

// The width of a line in characters: in UTF-8, its bytes but continuations.
size_t width_of(std::string_view line) {
    if (story.encoding == Encoding::latin1) return line.size();
    return static_cast<size_t>(std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) >> 6) != 2;
    }));
}

// The output as a player reads it, after the banner: lines that fit the
// terminal, whatever the answers.
void check_width(std::string_view told) {
    while (!told.empty()) {
        size_t end = told.find('\n');
        require(width_of(told.substr(0, end)) <= widest_line);
        told.remove_prefix(end == std::string_view::npos ? told.size() : end + 1);
    }
}

void check_plain_run(Outcome outcome) {
    std::string_view written = output.bytes;
    require(outcome != Outcome::output_lost);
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
    // The quit word ends the game at once, right behind the menu's prompt.
    if (outcome == Outcome::quit) require(written.ends_with(story.texts.menu_prompt));
    // Every line the engine took, it took as the reference did.
    count_redone();
    finish_lines(reads.taken, true);
    check_against_reference(false);
}

// Starting the console empties its state, and a run the story's, as a fresh
// process starts.
Outcome play(std::string_view typing) {
    reads = {.fd = reads.fd, .input = typing, .output_seen = banner.size()};
    output.bytes.clear();
    output.bound = banner.size() + (typing.size() + 2) * stretch;
    use_descriptors(reads.fd, output.fd);
    start_console(story.encoding);
    return run_story(story);  // flushes its output as it ends
}

// A fault for the call about to be made on a descriptor of the game, with
// errno set for the ones that fail it.
Fault fault_for(bool& not_ready, size_t& length) {
    require(!faulty.write_failed);  // the game stops at a failed write
    require(!not_ready);            // after EAGAIN, it waits before it tries again
    Fault fault = faulty.schedule.next(length);
    if (fault == Fault::interrupted) errno = EINTR;
    if (fault == Fault::not_ready) {
        errno = EAGAIN;
        not_ready = true;
    }
    return fault;
}

}  // namespace

// The engine's reads (see the top of this file). Reads of other descriptors,
// by libFuzzer itself, pass through untouched.
extern "C" ssize_t __wrap_read(int fd, void* bytes, size_t count) {
    if (fd != reads.fd || count == 0) return __real_read(fd, bytes, count);
    size_t length = count;
    if (faulty.on) {
        Fault fault = fault_for(faulty.input_not_ready, length);
        if (fault == Fault::interrupted || fault == Fault::not_ready) return -1;
        if (fault != Fault::short_transfer) length = count;
    } else {
        require(++reads.count <= reads.input.size() + 1);
        count_redone();
        finish_lines(reads.taken, false);
        check_prompt();
        check_against_reference(progress.finished == progress.lines.size() ||
                                progress.lines[progress.finished].start == reads.taken);
        length = 1;
    }
    length = std::min({length, count, reads.input.size() - reads.taken});
    if (length == 0) {
        reads.ended = true;
        reads.output_at_end = output.bytes.size();
        return 0;
    }
    std::memcpy(bytes, reads.input.data() + reads.taken, length);
    reads.taken += length;
    return static_cast<ssize_t>(length);
}

// The engine's writes to its output, kept (see the top of this file).
extern "C" ssize_t __wrap_write(int fd, const void* bytes, size_t count) {
    if (fd != output.fd) return __real_write(fd, bytes, count);
    size_t length = count;
    if (faulty.on) {
        Fault fault = fault_for(faulty.output_not_ready, length);
        if (fault == Fault::interrupted || fault == Fault::not_ready) return -1;
        if (fault == Fault::failed) {
            faulty.write_failed = true;
            errno = ENOSPC;
            return -1;
        }
        if (fault == Fault::short_transfer) length = std::min(length, count);
    }
    output.bytes.append(static_cast<const char*>(bytes), length);
    require(output.bytes.size() <= output.bound);
    return static_cast<ssize_t>(length);
}

// The engine waits only for a descriptor that has just said EAGAIN; ours are
// ready at once.
extern "C" int __wrap_poll(pollfd* fds, nfds_t count, int timeout) {
    if (count != 1 || (fds->fd != reads.fd && fds->fd != output.fd))
        return __real_poll(fds, count, timeout);
    bool& not_ready = fds->fd == reads.fd ? faulty.input_not_ready : faulty.output_not_ready;
    require(not_ready);
    not_ready = false;
    fds->revents = fds->events;
    return 1;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    reads.fd = memfd_create("nubo-fuzz-input", 0);
    output.fd = memfd_create("nubo-fuzz-output", 0);
    require(reads.fd >= 0 && output.fd >= 0);

    // The output is the banner, then one stretch before the first prompt, one
    // between each two prompts and one after the last. There are at most
    // input length + 1 prompts, so at most input length + 2 stretches.
    stretch = longest_stretch(story);
    require(stretch > 0);
    for (const char* line : story.banner) banner += std::string(line) + "\n";
    // Only the banner's variant line, which describes the build, may be wider.
    size_t wide = 0;
    for (size_t start = 0, end; (end = banner.find('\n', start)) != std::string::npos;
         start = end + 1)
        wide += width_of(std::string_view(banner).substr(start, end - start)) > widest_line;
    require(wide <= 1);
    std::fprintf(stderr,
                 "nubo_fuzz: the %s story's tables in %s; output bound = %zu (banner) + (input "
                 "length + 2) x %zu (longest stretch between two prompts)\n",
                 story.language, story.encoding == Encoding::latin1 ? "ISO-8859-1" : "UTF-8",
                 banner.size(), stretch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    current_input = input;
    const size_t mark = input.rfind(schedule_mark);
    const std::string_view typing = input.substr(0, mark);

    faulty = {};
    progress = {.lines = reference_lines(typing, story.encoding)};
    const Outcome outcome = play(typing);
    check_plain_run(outcome);
    if (mark == std::string_view::npos) return 0;

    const std::string told = output.bytes;
    const std::string word = word_buffer;
    faulty.on = true;
    faulty.schedule.start(input.substr(mark + schedule_mark.size()));
    const Outcome faulty_outcome = play(typing);
    faulty.on = false;
    if (faulty.write_failed) {
        require(faulty_outcome == Outcome::output_lost);
        require(std::string_view(told).starts_with(output.bytes));
    } else {
        require(faulty_outcome == outcome);
        require(output.bytes == told);
        require(word == word_buffer);
    }
    return 0;
}
