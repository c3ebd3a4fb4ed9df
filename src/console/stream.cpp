#include "console/stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

int input_fd = STDIN_FILENO;
int output_fd = STDOUT_FILENO;

// A descriptor may come to the game non-blocking: a program before it on the
// same terminal left it so, or a parent set it on a pipe. Then "nothing yet"
// comes back as EAGAIN, which is neither an end nor a failure: wait until the
// descriptor is ready and try again. Poll blocks, so this never spins.
bool wait_until_ready(int fd, short events) {
    pollfd ready = {fd, events, 0};
    int n;
    do n = poll(&ready, 1, -1);
    while (n < 0 && errno == EINTR);
    return n > 0;
}

// True when a failed call is worth making again: an interrupted one, or one
// that would have blocked, once the descriptor is ready.
bool try_again(int fd, short events) {
    if (errno == EINTR) return true;
    return (errno == EAGAIN || errno == EWOULDBLOCK) && wait_until_ready(fd, events);
}

}  // namespace

void use_descriptors(int input, int output) {
    input_fd = input;
    output_fd = output;
}

size_t read_input(char* bytes, size_t size) {
    for (;;) {
        ssize_t got = read(input_fd, bytes, size);
        if (got >= 0) return static_cast<size_t>(got);
        if (!try_again(input_fd, POLLIN)) return 0;
    }
}

bool write_output(const char* bytes, size_t size) {
    for (size_t done = 0; done < size;) {
        ssize_t wrote = write(output_fd, bytes + done, size - done);
        if (wrote > 0)
            done += static_cast<size_t>(wrote);
        else if (wrote == 0 || !try_again(output_fd, POLLOUT))
            return false;
    }
    return true;
}

void announce(const Announcement&) {}
