/*
 * Runs shell commands through popen and gathers their output; have_program and readelf go through
 * capture, which succeeds only on exit status zero.
 */
#include "support/tools.h"

#include <cstdio>

bool capture(const std::string& command, std::string& printed) {
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return false;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) printed.append(chunk, n);
    return pclose(pipe) == 0;
}

bool have_program(const std::string& program) {
    std::string path;
    // The found path is not used; the exit status of command -v alone decides.
    return capture("command -v " + program, path);
}

std::string readelf(const std::string& options, const std::string& binary) {
    std::string printed;
    if (!capture("readelf " + options + " '" + binary + "'", printed)) return {};
    return printed;
}
