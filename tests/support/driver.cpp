/*
 * Runs the game as a child on two pipes so that a test can read until the output ends in an
 * expected text, answer it, and at last close the game's input and take its exit status.
 * Everything read so far gathers in output_. finish marks the input closed and the child reaped,
 * so the destructor afterwards only closes the reading end.
 */
#include "support/driver.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "support/play.h"
#include "support/text.h"

Driver::Driver() {
    // Our ends of the pipes close in the game as it starts.
    int input[2], output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = spawn({game_binary}, input[0], output[1], STDERR_FILENO);
    // Closing our copies of the game's ends lets a read see end of file once the game exits, and
    // lets the game see its input end once finish closes to_game_.
    close(input[0]);
    close(output[1]);
    to_game_ = input[1];
    from_game_ = output[0];
}

Driver::~Driver() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (to_game_ >= 0) close(to_game_);
    close(from_game_);
}

bool Driver::await(std::string_view tail, int seconds) {
    while (!std::string_view(output_).ends_with(tail)) {
        pollfd ready = {from_game_, POLLIN, 0};
        if (poll(&ready, 1, seconds * 1000) <= 0) return false;
        char chunk[4096];
        ssize_t n = read(from_game_, chunk, sizeof chunk);
        if (n <= 0) return false;
        output_.append(chunk, static_cast<size_t>(n));
    }
    return true;
}

void Driver::send(std::string_view line) {
    if (write(to_game_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("cannot write to the game");
}

int Driver::finish() {
    close(to_game_);
    to_game_ = -1;
    output_ += read_to_end(from_game_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
