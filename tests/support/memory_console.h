// Runs the console in-process, on an input held in memory and a captured output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

// Attaches the console to an input holding `input` and a captured output for
// as long as it lives; `output()` is everything written so far.
class MemoryConsole {
public:
    explicit MemoryConsole(std::string_view input, Encoding encoding = Encoding::latin1);
    // The same, with each of the `reads` arriving by a read of its own, as
    // a line may reach the game in pieces through a pipe.
    MemoryConsole(const std::vector<std::string>& reads, Encoding encoding);
    ~MemoryConsole();
    MemoryConsole(const MemoryConsole&) = delete;
    MemoryConsole& operator=(const MemoryConsole&) = delete;

    std::string output();

private:
    int in_;
    int out_;
};
