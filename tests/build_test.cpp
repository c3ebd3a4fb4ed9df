// Each game binary is what its banner says it is.
#include <gtest/gtest.h>

#include <string>

#include "support/games.h"
#include "support/play.h"
#include "support/tools.h"

namespace {

// The banner says "static-pie" of a game linked statically, in every language.
class Build : public testing::TestWithParam<Game> {};

TEST_P(Build, BannerTellsTheTruthAboutLinking) {
    const Game& game = GetParam();
    std::string headers = readelf("--program-headers --dynamic", game.binary);
    if (headers.empty()) GTEST_SKIP() << "readelf (binutils) is not installed";
    bool is_static = headers.find("INTERP") == std::string::npos &&
                     headers.find("(NEEDED)") == std::string::npos;
    std::string banner = play("", game.binary).output;
    EXPECT_EQ(banner.find(" static-pie;") != std::string::npos, is_static) << banner << headers;
#ifdef NUBO_EXPECT_STATIC
    EXPECT_TRUE(is_static) << "the game must need no program interpreter and no shared library\n"
                           << headers;
#endif
}

INSTANTIATE_TEST_SUITE_P(Games, Build, testing::ValuesIn(tested_games()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
