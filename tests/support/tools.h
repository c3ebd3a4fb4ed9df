// Other programs the tests lean on (readelf, valgrind, socat), run through the
// shell; a test skips when the program it needs is missing.
#pragma once

#include <string>

// Runs a shell command, its errors discarded, and collects what it prints;
// false when it cannot run or fails.
bool capture(const std::string& command, std::string& printed);

// True when `program` is on PATH.
bool have_program(const std::string& program);

// What readelf prints with these options about a binary; empty when readelf
// cannot read it or is missing.
std::string readelf(const std::string& options, const std::string& binary);
