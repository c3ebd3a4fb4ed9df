// The shipped game carries the hardening Debian asks of every binary, as far
// as it applies to a static one, read from the ELF itself.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/play.h"
#include "support/text.h"
#include "support/tools.h"

namespace {

// The line of readelf's listing that holds `part`, or an empty one.
std::string line_with(const std::string& listing, const std::string& part) {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (has(line, part)) return line;
    return {};
}

class Hardening : public testing::Test {
protected:
    static void SetUpTestSuite() {
        header = readelf("--file-header", game_binary);
        segments = readelf("--program-headers --wide", game_binary);
        dynamic = readelf("--dynamic", game_binary);
        symbols = readelf("--symbols --wide", game_binary);
        units = readelf("--debug-dump=info", game_binary);
    }

    void SetUp() override {
#ifndef NUBO_EXPECT_STATIC
        GTEST_SKIP() << "this build's game is dynamically linked and unhardened on purpose "
                        "(sanitizers); hardening is checked on the static game";
#endif
        if (header.empty()) GTEST_SKIP() << "readelf (binutils) is not installed";
    }

    static inline std::string header, segments, dynamic, symbols, units;
};

// Position-independent and needing nothing at start: static-pie.
TEST_F(Hardening, StaticPie) {
    EXPECT_TRUE(has(header, "DYN (Position-Independent Executable file)")) << header;
    EXPECT_FALSE(has(segments, "INTERP")) << segments;
    EXPECT_FALSE(has(dynamic, "(NEEDED)")) << dynamic;
    EXPECT_TRUE(has(line_with(dynamic, "(FLAGS_1)"), " PIE")) << dynamic;
}

// Full RELRO: the relocated data turns read-only once every symbol has been
// bound, all of them before the game starts.
TEST_F(Hardening, FullRelro) {
    EXPECT_TRUE(has(segments, "GNU_RELRO")) << segments;
    EXPECT_TRUE(has(line_with(dynamic, "(FLAGS)"), "BIND_NOW")) << dynamic;
    EXPECT_TRUE(has(line_with(dynamic, "(FLAGS_1)"), " NOW")) << dynamic;
}

TEST_F(Hardening, StackIsNotExecutable) {
    const std::string stack = line_with(segments, "GNU_STACK");
    ASSERT_FALSE(stack.empty()) << segments;
    EXPECT_FALSE(has(stack, "RWE")) << stack;
}

// Fortified calls go to the C library's checking variants, which an
// unfortified static game does not link at all.
TEST_F(Hardening, FortifiedCalls) {
    const std::regex checking(R"( (__[a-z]+_chk)$)");
    std::set<std::string> found;
    std::istringstream lines(symbols);
    for (std::string line; std::getline(lines, line);)
        if (std::smatch name; has(line, " FUNC ") && std::regex_search(line, name, checking))
            found.insert(name[1]);
    std::string names;
    for (const std::string& name : found) names += " " + name;
    std::printf("fortified calls linked:%s\n", names.c_str());
    EXPECT_FALSE(found.empty()) << "no __*_chk function in the game";
}

// The compiler records its options in every unit it compiles: each of ours was
// optimised (fortification needs it) and given the strong stack protector,
// whose failure path is linked in.
TEST_F(Hardening, StackProtectorAndOptimisation) {
    const std::regex optimised(" -O[123s]");
    size_t ours = 0;
    std::istringstream lines(units);
    for (std::string line; std::getline(lines, line);) {
        if (!has(line, "DW_AT_producer") || !has(line, "GNU C++")) continue;
        ++ours;
        EXPECT_TRUE(has(line, " -fstack-protector-strong")) << line;
        EXPECT_TRUE(std::regex_search(line, optimised)) << line;
    }
    if (ours == 0) GTEST_SKIP() << "the game has no debug information to read its options from";
    EXPECT_TRUE(has(symbols, " __stack_chk_fail\n")) << "the stack protector is not linked in";
}

}  // namespace
