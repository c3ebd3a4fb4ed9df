// Runs the console in-process, on an input held in memory and a captured output.
#pragma once

#include <string>
#include <string_view>

// Attaches the console to an input holding `input` and a captured output for
// as long as it lives; `output()` is everything written so far.
class MemoryConsole {
public:
    explicit MemoryConsole(std::string_view input);
    ~MemoryConsole();
    MemoryConsole(const MemoryConsole&) = delete;
    MemoryConsole& operator=(const MemoryConsole&) = delete;

    std::string output();

private:
    int in_;
    int out_;
};
