/*
 * Starts the server on a port from free_port, with its standard error in a memory file, as the
 * leader of a new process group, and stops that whole group when it is destroyed. running reaps
 * the server without blocking and remembers once it has stopped. wait_until_listening polls the
 * kernel's socket tables through running. connect opens client sockets bound to a chosen loopback
 * source address.
 */
#include "support/server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/play.h"
#include "support/processes.h"
#include "support/text.h"

Server::Server(const std::string& game, const std::vector<std::string>& options)
    : port_(free_port()), log_(memfd_create("server-log", MFD_CLOEXEC)) {
    std::vector<std::string> command = {NUBO_SERVER, "--game", game, "--port",
                                        std::to_string(port_)};
    command.insert(command.end(), options.begin(), options.end());
    // Standard input and output both go to /dev/null, so the server reads an empty input at once
    // and anything it writes there is dropped.
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_ = spawn(command, nothing, nothing, log_, Spawn::own_group);
    close(nothing);
}

// Until the server is waited for, its id, and so its group's, stays ours.
Server::~Server() {
    if (running()) {
        // A negative pid signals the whole group: the server and the games it started.
        kill(-pid_, SIGTERM);
        // Up to 500 checks 10 ms apart, about five seconds, before the group gets SIGKILL.
        for (int tries = 0; tries < 500 && running(); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (running()) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    close(log_);
}

bool Server::wait_until_listening(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!listening_on(port_)) {
        // A server that has exited will never listen, so it ends the wait at once rather than at
        // the deadline.
        if (!running() || std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool Server::running() {
    // Once waitpid has reaped the server its pid may be reused, so stopped_ keeps it from being
    // waited for again, and from being signalled again in the destructor.
    if (pid_ > 0 && !stopped_) stopped_ = waitpid(pid_, nullptr, WNOHANG) == pid_;
    return pid_ > 0 && !stopped_;
}

std::string Server::log() const { return read_from_start(log_); }

int Server::connect(const std::string& from, bool at_once) const {
    // From an IPv6 address, to the server's IPv6 loopback.
    const bool v6 = from.find(':') != std::string::npos;
    sockaddr_storage source = {}, address = {};
    socklen_t size = 0;
    bool readable = false;
    if (v6) {
        auto& in = reinterpret_cast<sockaddr_in6&>(source);
        in.sin6_family = AF_INET6;
        readable = inet_pton(AF_INET6, from.c_str(), &in.sin6_addr) == 1;
        auto& to = reinterpret_cast<sockaddr_in6&>(address);
        to.sin6_family = AF_INET6;
        to.sin6_port = htons(port_);
        to.sin6_addr = in6addr_loopback;
        size = sizeof(sockaddr_in6);
    } else {
        auto& in = reinterpret_cast<sockaddr_in&>(source);
        in.sin_family = AF_INET;
        readable = inet_pton(AF_INET, from.c_str(), &in.sin_addr) == 1;
        auto& to = reinterpret_cast<sockaddr_in&>(address);
        to.sin_family = AF_INET;
        to.sin_port = htons(port_);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        size = sizeof(sockaddr_in);
    }
    int connection =
        socket(source.ss_family, SOCK_STREAM | SOCK_CLOEXEC | (at_once ? SOCK_NONBLOCK : 0), 0);
    // An address that inet_pton cannot read fails here too, after the socket was made, so the
    // socket is closed before throwing.
    if (connection < 0 || !readable ||
        bind(connection, reinterpret_cast<sockaddr*>(&source), size) != 0 ||
        (::connect(connection, reinterpret_cast<sockaddr*>(&address), size) != 0 &&
         !(at_once && errno == EINPROGRESS))) {
        if (connection >= 0) close(connection);
        throw std::runtime_error("cannot connect to the server from " + from);
    }
    return connection;
}
