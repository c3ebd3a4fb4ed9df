// Runs the real game binary as a player would, through its standard streams.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

struct Play {
    std::string output;
    std::string errors;
    int status;  // exit status, or minus the signal that killed it
};

// A run that exited 0 and wrote nothing to standard error.
inline bool clean(const Play& played) { return played.status == 0 && played.errors.empty(); }

// How a process is started: in the test's process group, or as the leader of
// a group of its own, which a signal to the group then ends with everything
// it started.
enum class Spawn { in_our_group, own_group };

// Starts `command` (found on PATH when the name has no slash) with these as
// its standard input (closed when negative), output and error. Throws
// std::runtime_error when it cannot start.
pid_t spawn(const std::vector<std::string>& command, int input_fd, int output_fd, int error_fd,
            Spawn how = Spawn::in_our_group);

// The game binary of this build.
inline constexpr const char* game_binary = NUBO_BINARY;

// Pipes the whole input in at once and collects everything written.
Play play(std::string_view input, const char* binary = game_binary);

// Runs the game with its standard input closed.
Play play_with_input_closed(const char* binary = game_binary);

// Sends the game's standard output into `output_file` (such as /dev/full)
// instead of collecting it; `output` stays empty.
Play play_into(const char* output_file, std::string_view input, const char* binary = game_binary);

// Runs a program with its arguments (found on PATH when the name has no
// slash), such as the game under a checking tool, on the whole input at once.
Play play_command(const std::vector<std::string>& command, std::string_view input);
