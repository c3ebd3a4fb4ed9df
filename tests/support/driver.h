// Drives the real game through plain pipes, answering only after the game has
// shown what it waits for, as a program talking to it over a socket would.
#pragma once

#include <string>
#include <string_view>

class Driver {
public:
    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Reads until the output so far ends with `tail`; false if the game stops
    // writing for `seconds` first (it would be waiting for us forever).
    bool await(std::string_view tail, int seconds = 10);
    void send(std::string_view line);
    // Closes the game's input and waits for it to exit; returns its status.
    int finish();

    const std::string& output() const { return output_; }

private:
    int pid_ = -1;
    int to_game_ = -1;
    int from_game_ = -1;
    std::string output_;
};
