// The game served over TCP by this build's server, nubo-tcp, which the
// README's serve/nubo-tcp starts, on a free loopback port.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class Server {
public:
    // Starts the server serving `game` with these further options of its own
    // (such as {"--idle", "2"}), in a process group of its own, so that
    // everything it starts goes with it, even when the test fails.
    Server(const std::string& game, const std::vector<std::string>& options = {});
    // Everything in the group goes at once.
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    uint16_t port() const { return port_; }
    pid_t group() const { return pid_; }

    // Waits until the server listens; false if it stops or `seconds` pass.
    bool wait_until_listening(int seconds);
    // False once the server has stopped, which it is then waited for.
    bool running();
    // What the server and the games it started wrote to standard error.
    std::string log() const;

    // Opens a connection to the server from this loopback address (the
    // server counts games per address), to 127.0.0.1, or to ::1 from an IPv6
    // address; throws when it cannot. With
    // `at_once`, the socket is non-blocking and the connection may still be
    // under way when it returns.
    int connect(const std::string& from = "127.0.0.1", bool at_once = false) const;

private:
    uint16_t port_;
    int log_;
    pid_t pid_ = -1;
    bool stopped_ = false;
};
