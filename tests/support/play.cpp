/*
 * Starts programs with posix_spawnp on chosen standard descriptors and, for the play functions,
 * waits for them and gathers what they wrote. run gives the child a memory file for standard error
 * and, unless an output descriptor is passed, another for standard output. Once the child has
 * exited it reads those files back from their start. Descriptors passed to run are run's to close.
 */
#include "support/play.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "support/text.h"

extern char** environ;

namespace {

// A memory file's contents; takes the file.
std::string read_all(int fd) {
    std::string text = read_from_start(fd);
    close(fd);
    return text;
}

// Runs `command` on the given input (closed when negative) and output (a
// fresh memory file, collected afterwards, when negative). Takes both.
Play run(const std::vector<std::string>& command, int input_fd, int output_fd) {
    const bool collect = output_fd < 0;
    int out = collect ? memory_file("") : output_fd;
    int err = memory_file("");
    pid_t pid = spawn(command, input_fd, out, err);
    // The child holds its own copy by now, so closing ours leaves the input to the child alone.
    if (input_fd >= 0) close(input_fd);

    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    // A run killed by SIGKILL, for one, reports -9.
    int status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -WTERMSIG(wait_status);
    std::string output;
    if (collect)
        output = read_all(out);
    else
        close(out);
    return {output, read_all(err), status};
}

}  // namespace

pid_t spawn(const std::vector<std::string>& command, int input_fd, int output_fd, int error_fd,
            Spawn how) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input_fd >= 0)
        posix_spawn_file_actions_adddup2(&actions, input_fd, 0);
    else
        posix_spawn_file_actions_addclose(&actions, 0);
    posix_spawn_file_actions_adddup2(&actions, output_fd, 1);
    posix_spawn_file_actions_adddup2(&actions, error_fd, 2);

    // argv needs non-const char pointers, so they point into this copy of the words, which lives
    // until posix_spawnp has returned.
    std::vector<std::string> words = command;
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (how == Spawn::own_group) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // A group id of 0 makes the child the leader of a new group whose id is its own pid.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid;
    int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) throw std::runtime_error("cannot start " + command.front());
    return pid;
}

Play play(std::string_view input, const char* binary) {
    return run({binary}, memory_file(input), -1);
}

Play play_with_input_closed(const char* binary) { return run({binary}, -1, -1); }

Play play_into(const char* output_file, std::string_view input, const char* binary) {
    int out = open(output_file, O_WRONLY | O_CLOEXEC);
    if (out < 0) throw std::runtime_error(std::string("cannot open ") + output_file);
    return run({binary}, memory_file(input), out);
}

Play play_command(const std::vector<std::string>& command, std::string_view input) {
    return run(command, memory_file(input), -1);
}
