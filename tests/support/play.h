// Runs the real game binary as a player would, through its standard streams.
#pragma once

#include <string>
#include <string_view>

struct Play {
    std::string output;
    std::string errors;
    int status;  // exit status, or minus the signal that killed it
};

// The game binary of this build.
inline constexpr const char* game_binary = NUBO_BINARY;

// Pipes the whole input in at once and collects everything written.
Play play(std::string_view input, const char* binary = game_binary);

// Runs the game with its standard input closed.
Play play_with_input_closed(const char* binary = game_binary);
