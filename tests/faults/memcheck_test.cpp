// Every ending's walk under valgrind's memcheck. The static game is checked as
// shipped; memcheck cannot follow the heap of a static binary, so a dynamically
// linked twin of the same objects, built only for this, shows that nothing is
// allocated and so nothing can leak.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "faults/endings.h"
#include "support/play.h"
#include "support/text.h"
#include "support/tools.h"

namespace {

// Runs every ending's walk under memcheck with `options`, checks that it tells
// the same story as the plain game, and returns each run's log.
std::vector<std::string> memcheck_every_ending(const char* binary,
                                               const std::vector<std::string>& options) {
    std::vector<std::string> logs;
    for (const Walk& walk : ending_walks(story)) {
        const std::string input = answers_to_end(walk);
        std::vector<std::string> command = {"valgrind", "--tool=memcheck", "--error-exitcode=99"};
        command.insert(command.end(), options.begin(), options.end());
        command.push_back(binary);
        Play checked = play_command(command, input);
        EXPECT_EQ(checked.status, 0) << walk.scene->id << "\n" << checked.errors;
        EXPECT_TRUE(has(checked.errors, "ERROR SUMMARY: 0 errors")) << checked.errors;
        EXPECT_EQ(checked.output, play(input).output) << walk.scene->id;
        logs.push_back(checked.errors);
    }
    return logs;
}

class Memcheck : public testing::Test {
protected:
    void SetUp() override {
#ifdef NUBO_SANITIZE
        GTEST_SKIP() << "valgrind cannot run a sanitized game; the sanitizers check this build";
#endif
        if (!have_program("valgrind")) GTEST_SKIP() << "valgrind is not installed";
    }
};

// Memcheck cannot see static glibc build its thread block before main; the
// suppressions name only those frames of glibc, and keep the rest checked.
TEST_F(Memcheck, StaticGameReadsNothingUndefined) {
    memcheck_every_ending(game_binary, {"--suppressions=" NUBO_STATIC_GLIBC_SUPPRESSIONS});
}

TEST_F(Memcheck, DynamicTwinAllocatesNothingAndLeaksNothing) {
    for (const std::string& log : memcheck_every_ending(
             NUBO_MEMCHECK_BINARY,
             {"--leak-check=full", "--show-leak-kinds=all", "--errors-for-leak-kinds=all"})) {
        EXPECT_TRUE(has(log, "in use at exit: 0 bytes in 0 blocks")) << log;
        EXPECT_TRUE(has(log, "total heap usage: 0 allocs, 0 frees")) << log;
    }
}

}  // namespace
