// The game binary is what its banner says it is.
#include <gtest/gtest.h>

#include <string>

#include "support/play.h"
#include "support/tools.h"

namespace {

TEST(Build, BannerTellsTheTruthAboutLinking) {
    std::string headers = readelf("--program-headers --dynamic", game_binary);
    if (headers.empty()) GTEST_SKIP() << "readelf (binutils) is not installed";
    bool is_static = headers.find("INTERP") == std::string::npos &&
                     headers.find("(NEEDED)") == std::string::npos;
    std::string banner = play("").output;
    EXPECT_EQ(banner.find("statically linked") != std::string::npos, is_static) << headers;
    EXPECT_EQ(banner.find("dynamically linked") != std::string::npos, !is_static) << headers;
#ifdef NUBO_EXPECT_STATIC
    EXPECT_TRUE(is_static) << "the game must need no program interpreter and no shared library\n"
                           << headers;
#endif
}

}  // namespace
