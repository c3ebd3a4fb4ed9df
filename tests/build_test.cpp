// The game binary is what its banner says it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/play.h"

namespace {

// What a command prints, or null when it cannot run.
bool capture(const std::string& command, std::string& printed) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return false;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) printed.append(chunk, n);
    return pclose(pipe) == 0;
}

std::string readelf(const char* options) {
    std::string printed;
    if (!capture(std::string("readelf ") + options + " " NUBO_BINARY, printed)) return {};
    return printed;
}

TEST(Build, BannerTellsTheTruthAboutLinking) {
    std::string headers = readelf("--program-headers --dynamic");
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
