// The game's streams as other programs hand them over, through the real
// binaries: non-blocking, slow on either side, or with nobody reading any
// more. Waiting is never an end, and lost output is never a success.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "faults/endings.h"
#include "support/case_name.h"
#include "support/play.h"
#include "support/text.h"

namespace {

using namespace std::chrono_literals;

const char* const both_games[] = {game_binary, NUBO_UTF8_BINARY};

// However loaded the machine, a game that has not ended by then never will.
constexpr auto time_allowed = 60s;

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        read = ends[0];
        write = ends[1];
    }
};

void set_non_blocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The exit status, minus the signal that killed it, or nothing when the
// process was still running when time ran out (it is killed then).
std::optional<int> wait_for(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + time_allowed;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
}

// The game started as a parent that ignores SIGPIPE would start it: the
// signal stays ignored across exec, and a write to a pipe nobody reads fails
// with EPIPE instead.
std::vector<std::string> command(const char* game, bool sigpipe_ignored) {
    if (!sigpipe_ignored) return {game};
    return {"/bin/sh", "-c", "trap '' PIPE && exec \"$0\"", game};
}

std::string walks_to_every_ending() {
    std::string input;
    for (const Walk& walk : ending_walks(story)) input += answers_to_end(walk);
    return input;
}

// The whole game played on non-blocking pipes, one side slower than the
// game: what the game writes is what it writes on a blocking pipe, byte for
// byte, and it ends as it always does.
enum class Slow { writer, reader };

struct NonBlockingCase {
    const char* name;
    Slow slow;
    const char* game;
};

void PrintTo(const NonBlockingCase& c, std::ostream* os) { *os << c.name; }

const NonBlockingCase non_blocking_cases[] = {
    {"Latin-1 game, slow writer", Slow::writer, both_games[0]},
    {"UTF-8 game, slow writer", Slow::writer, both_games[1]},
    {"Latin-1 game, slow reader", Slow::reader, both_games[0]},
    {"UTF-8 game, slow reader", Slow::reader, both_games[1]},
};

class NonBlocking : public testing::TestWithParam<NonBlockingCase> {};

// The slow writer types a byte a millisecond: the game finds its input empty
// again and again. The slow reader takes a kibibyte a millisecond from a pipe
// of one page, and the game, with tens of kibibytes to write at each answer,
// finds it full as often.
TEST_P(NonBlocking, SameOutputAsBlocking) {
    const NonBlockingCase& c = GetParam();
    const std::string input = c.slow == Slow::writer ? answers_to_end(ending_walks(story).back())
                                                     : std::string(2000, '\n');
    const Play blocking = play(input, c.game);
    ASSERT_EQ(blocking.status, 0);

    const int errors = memory_file("");
    std::string output;
    std::optional<int> status;
    if (c.slow == Slow::writer) {
        Pipe to_game;
        set_non_blocking(to_game.read);
        const int out = memory_file("");
        const pid_t pid = spawn({c.game}, to_game.read, out, errors);
        close(to_game.read);
        for (char byte : input) {
            ASSERT_EQ(write(to_game.write, &byte, 1), 1);
            std::this_thread::sleep_for(1ms);
        }
        close(to_game.write);
        status = wait_for(pid);
        output = read_from_start(out);
        close(out);
    } else {
        Pipe from_game;
        ASSERT_GT(fcntl(from_game.write, F_SETPIPE_SZ, 4096), 0);
        set_non_blocking(from_game.write);
        const int in = memory_file(input);
        const pid_t pid = spawn({c.game}, in, from_game.write, errors);
        close(in);
        close(from_game.write);
        char chunk[1024];
        for (ssize_t n; (n = read(from_game.read, chunk, sizeof chunk)) > 0;) {
            output.append(chunk, size_t(n));
            std::this_thread::sleep_for(1ms);
        }
        close(from_game.read);
        status = wait_for(pid);
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_from_start(errors), "");
    EXPECT_EQ(output.size(), blocking.output.size());
    EXPECT_TRUE(output == blocking.output);  // no dump of half a megabyte
    close(errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, NonBlocking, testing::ValuesIn(non_blocking_cases),
                         [](const auto& test) { return case_name(test.param.name); });

// When nobody reads the game any more, its default end is SIGPIPE's, as for
// any program in a pipeline. Where the signal is ignored the write fails
// instead, and the game stops there with status 1. Either way it ends at once,
// endless input or not.
enum class Gone { before_the_first_write, in_the_middle };

struct ReaderGoneCase {
    const char* name;
    Gone gone;
    bool sigpipe_ignored;
    int status;  // minus the signal that ends the game, or its exit status
};

void PrintTo(const ReaderGoneCase& c, std::ostream* os) { *os << c.name; }

const ReaderGoneCase reader_gone_cases[] = {
    {"closed before the first write", Gone::before_the_first_write, false, -SIGPIPE},
    {"closed before the first write, SIGPIPE ignored", Gone::before_the_first_write, true, 1},
    {"gone in the middle of endless input", Gone::in_the_middle, false, -SIGPIPE},
    {"gone in the middle of endless input, SIGPIPE ignored", Gone::in_the_middle, true, 1},
};

class ReaderGone : public testing::TestWithParam<ReaderGoneCase> {};

TEST_P(ReaderGone, TheGameEndsAtOnce) {
    const ReaderGoneCase& c = GetParam();
    const int errors = memory_file("");
    Pipe from_game;
    std::optional<int> status;
    if (c.gone == Gone::before_the_first_write) {
        // The game reads only after writing what comes before its first
        // prompt, so the failed write leaves every byte of its input unread.
        close(from_game.read);
        const int in = memory_file(walks_to_every_ending());
        const pid_t pid =
            spawn(command(game_binary, c.sigpipe_ignored), in, from_game.write, errors);
        close(from_game.write);
        status = wait_for(pid);
        EXPECT_EQ(lseek(in, 0, SEEK_CUR), 0) << "the game read on after its output failed";
        close(in);
    } else {
        // `yes ''` answers every prompt at once, for ever: the game never
        // waits, and only the lost reader can end it.
        Pipe to_game;
        const pid_t yes = spawn({"yes", ""}, -1, to_game.write, errors);
        close(to_game.write);
        const pid_t pid =
            spawn(command(game_binary, c.sigpipe_ignored), to_game.read, from_game.write, errors);
        close(to_game.read);
        close(from_game.write);
        char chunk[65536];
        for (size_t read_so_far = 0; read_so_far < 1'000'000;) {
            ssize_t n = read(from_game.read, chunk, sizeof chunk);
            ASSERT_GT(n, 0) << "the game stopped writing while it was read";
            read_so_far += size_t(n);
        }
        close(from_game.read);
        status = wait_for(pid);
        kill(yes, SIGKILL);
        waitpid(yes, nullptr, 0);
    }
    ASSERT_TRUE(status.has_value()) << "the game was still running when it had to stop";
    EXPECT_EQ(*status, c.status);
    EXPECT_EQ(read_from_start(errors), "");
    close(errors);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderGone, testing::ValuesIn(reader_gone_cases),
                         [](const auto& test) { return case_name(test.param.name); });

}  // namespace
