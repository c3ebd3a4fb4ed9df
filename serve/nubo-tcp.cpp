// Serves Nubolandia over TCP: every connection gets a game of its own, on
// the connection as its standard input and output, or one line that says why
// not, and is closed. serve/nubo-tcp starts this program of the default
// build; `--help` gives what it takes.
//
// One process accepts every connection and decides there and then, from a
// table of the games it runs, whether the player has a game: a refusal costs
// no process, so a flood from one address is refused at the pace the kernel
// hands connections over, and a player from another address is not kept
// waiting behind it. Only a game gets processes of its own: socat on the
// connection, for the telnet line ends and the half-close, running the game,
// under `timeout` for the game's whole time.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

const char usage[] =
    "  serve/nubo-tcp [--game PATH] [--port N] [--bind ADDRESS] [--players N]\n"
    "                 [--per-source N] [--idle SECONDS] [--time SECONDS]\n"
    "                 [--backlog N]\n"
    "  serve/nubo-tcp --help\n"
    "\n"
    "--game        the game to serve: nubo-utf8 of the default build unless given\n"
    "              (--game build/default/nubo serves the ISO-8859-1 game)\n"
    "--port        the TCP port (4000)\n"
    "--bind        the address to listen on, IPv4 or IPv6 (127.0.0.1: this\n"
    "              machine only; ::1 is this machine over IPv6)\n"
    "--players     games at once (256)\n"
    "--per-source  games at once from one address (16); on the loopback every\n"
    "              player comes from 127.0.0.1, so this is the limit there\n"
    "--idle        seconds without a byte either way before a connection is\n"
    "              closed and its game ends (900)\n"
    "--time        seconds a game may last in all (3600)\n"
    "--backlog     connections the kernel holds until they are accepted (4096,\n"
    "              which the kernel caps at net.core.somaxconn)\n";

// The lines a player may read from the server itself, plain ASCII, the same
// bytes in every game's encoding, with the CR LF line ends of telnet.
const char game_full[] =
    "No queda sitio en Nubolandia: vuelve a probar dentro de un rato.\r\n"
    "Nubolandia is full: try again in a while.\r\n";
const char time_up[] =
    "\r\nSe ha acabado el tiempo de esta partida. Hasta pronto.\r\n"
    "This game's time is up. Goodbye.\r\n";

// How long a closing connection is read, and its bytes dropped, after the
// server's last line: a player who types as the line goes would otherwise
// have their keys answered by a reset, which can destroy the line before
// their client has shown it.
constexpr long closing_ms = 1000;

// Once either side has ended, socat waits at most this long for the other: a
// player who sends every answer and ends their side still gets all that the
// game writes, however long the game takes to start in a crowd.
const char half_close_wait[] = "60";

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "nubo-tcp: %s\n", why.c_str());
    std::exit(2);
}

[[noreturn]] void fail_errno(const std::string& what) { fail(what + ": " + std::strerror(errno)); }

struct Options {
    std::string game;
    std::string port = "4000";
    std::string bind = "127.0.0.1";
    long players = 256;
    long per_source = 16;
    std::string idle = "900";
    std::string time = "3600";
    long backlog = 4096;
};

long whole_number(const std::string& option, const std::string& value, long least) {
    if (value.empty() || value.size() > 9 ||
        value.find_first_not_of("0123456789") != std::string::npos)
        fail(option + " wants a whole number, not '" + value + "'");
    const long number = std::stol(value);
    if (number < least) fail(option + " wants " + std::to_string(least) + " or more");
    return number;
}

// nubo-utf8 beside this program, as the build makes them.
std::string default_game() {
    std::string self(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size());
    self.resize(n > 0 ? size_t(n) : 0);
    return self.substr(0, self.rfind('/') + 1) + "nubo-utf8";
}

Options read_options(int argc, char** argv) {
    Options options;
    options.game = default_game();
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(usage, stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) fail(option + " wants a value");
        const std::string value = argv[i + 1];
        if (option == "--game")
            options.game = value;
        else if (option == "--port")
            options.port = std::to_string(whole_number(option, value, 0));
        else if (option == "--bind")
            options.bind = value;
        else if (option == "--players")
            options.players = whole_number(option, value, 1);
        else if (option == "--per-source")
            options.per_source = whole_number(option, value, 1);
        else if (option == "--idle")
            options.idle = std::to_string(whole_number(option, value, 0));
        else if (option == "--time")
            options.time = std::to_string(whole_number(option, value, 0));
        else if (option == "--backlog")
            options.backlog = whole_number(option, value, 0);
        else
            fail("unknown option " + option);
    }
    if (std::stol(options.port) > 65535) fail("--port wants a port, 0 to 65535");
    // socat reads the program it starts as an address of its own little
    // language, where a comma, colon, blank or quote would say something else.
    if (options.game.empty() ||
        options.game.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                       "0123456789/._+-") != std::string::npos)
        fail("the game's path may hold only letters, digits and / . _ + -");
    struct stat game = {};
    if (stat(options.game.c_str(), &game) != 0 || !S_ISREG(game.st_mode) ||
        access(options.game.c_str(), X_OK) != 0)
        fail("no game to serve at " + options.game + " (build it first)");
    return options;
}

// A player's address as IPv6 does it, an IPv4 one mapped into it, so that
// one table holds both.
using Address = in6_addr;

Address address_of(const sockaddr_storage& peer) {
    Address address = {};
    if (peer.ss_family == AF_INET6) return reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
    address.s6_addr[10] = address.s6_addr[11] = 0xff;
    std::memcpy(address.s6_addr + 12, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, 4);
    return address;
}

bool same(const Address& a, const Address& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

int listen_on(const Options& options) {
    sockaddr_storage where = {};
    socklen_t size = 0;
    const auto port = htons(uint16_t(std::stoi(options.port)));
    auto& v4 = reinterpret_cast<sockaddr_in&>(where);
    auto& v6 = reinterpret_cast<sockaddr_in6&>(where);
    if (inet_pton(AF_INET, options.bind.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = port;
        size = sizeof v4;
    } else if (inet_pton(AF_INET6, options.bind.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = port;
        size = sizeof v6;
    } else {
        fail("--bind wants an address, not '" + options.bind + "'");
    }
    const int listener = socket(where.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0) fail_errno("cannot listen on " + options.bind);
    const int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (where.ss_family == AF_INET6)
        setsockopt(listener, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
    if (bind(listener, reinterpret_cast<sockaddr*>(&where), size) != 0)
        fail_errno("cannot listen on " + options.bind + " port " + options.port);
    if (listen(listener, int(options.backlog)) != 0)
        fail_errno("cannot listen on " + options.bind + " port " + options.port);
    return listener;
}

long now_ms() {
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// A game being played: the process that runs it, the player's connection,
// which this server keeps to tell the player when the game's time is up and
// to close gently once it has ended, and where the player is.
struct Game {
    pid_t pid = 0;
    int connection = -1;
    Address from = {};
};

// A connection the server has said its last to, read until the player closes
// it or its time is up. `serial` tells it from a later connection that
// has the same descriptor once this one is closed.
struct Closing {
    int connection;
    unsigned serial;
    long until_ms;
};

class Server {
public:
    Server(const Options& options, int listener, int signals, long descriptors)
        : options_(options),
          listener_(listener),
          signals_(signals),
          // A game holds a descriptor: there are never more games than those.
          games_(size_t(std::min(options.players, descriptors))),
          closing_serial_(size_t(descriptors), 0),
          closing_(size_t(descriptors)) {
        const std::string n = std::to_string(options.per_source);
        const bool one = options.per_source == 1;
        address_full_ = (one ? "Ya hay 1 partida abierta" : "Ya hay " + n + " partidas abiertas") +
                        " desde tu red: vuelve a probar dentro de un rato.\r\n" +
                        (one ? "1 game is" : n + " games are") +
                        " already open from your address: try again in a while.\r\n";
        events_ = epoll_create1(EPOLL_CLOEXEC);
        if (events_ < 0) fail_errno("epoll");
        watch(listener_, EPOLLIN);
        watch(signals_, EPOLLIN);
        const std::string exec = "EXEC:" + options.game;
        command_ = {"timeout",
                    "--foreground",
                    "-k",
                    "5",
                    options.time,
                    "socat",
                    "-T",
                    options.idle,
                    "-t",
                    half_close_wait,
                    "STDIO,crnl,shut-down",
                    exec};
    }

    // Serves until told to stop; stopping stops every game.
    void run() {
        for (;;) {
            epoll_event ready[256];
            const int n = epoll_wait(events_, ready, 256, wait_ms());
            if (n < 0 && errno != EINTR) fail_errno("epoll_wait");
            for (int i = 0; i < n; ++i) {
                const int fd = ready[i].data.fd;
                if (fd == listener_) {
                    accept_all();
                } else if (fd == signals_) {
                    if (!take_signals()) return stop();
                } else if (closing_serial_[size_t(fd)] != 0) {
                    read_closing(fd);
                }
            }
            close_overdue();
        }
    }

private:
    void watch(int fd, uint32_t events) {
        epoll_event event = {};
        event.events = events;
        event.data.fd = fd;
        if (epoll_ctl(events_, EPOLL_CTL_ADD, fd, &event) != 0) fail_errno("epoll_ctl");
    }

    // Takes every connection the kernel holds, and gives each a game or its line.
    void accept_all() {
        for (;;) {
            sockaddr_storage peer = {};
            socklen_t size = sizeof peer;
            const int connection = accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &size,
                                           SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (connection < 0) {
                if (errno == EMFILE || errno == ENFILE) {
                    // Out of descriptors: the connections being closed give
                    // theirs back soonest; failing those, the one kept spare
                    // lets one more player read that there is no room.
                    if (closing_count_ > 0) {
                        close_first_closing();
                    } else if (!refuse_with_the_spare()) {
                        if (errno != EAGAIN) pause_listening();
                        return;
                    }
                    continue;
                }
                if (errno == EINTR || errno == ECONNABORTED) continue;
                return;  // EAGAIN: none left; anything else: tried again at once
            }
            const Address from = address_of(peer);
            Game* free_place = nullptr;
            long from_there = 0;
            for (Game& game : games_) {
                if (game.pid == 0)
                    free_place = free_place ? free_place : &game;
                else
                    from_there += same(game.from, from);
            }
            if (!free_place)
                say_last(connection, game_full);
            else if (from_there >= options_.per_source)
                say_last(connection, address_full_);
            else
                start_game(*free_place, connection, from);
        }
    }

    void start_game(Game& game, int connection, const Address& from) {
        // The game reads and writes the connection, with every signal as a
        // program expects it; this server ignores SIGPIPE and blocks the rest.
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, connection, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&files, connection, STDOUT_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none, piped;
        sigemptyset(&none);
        sigemptyset(&piped);
        sigaddset(&piped, SIGPIPE);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &piped);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        std::vector<char*> argv;
        for (std::string& part : command_) argv.push_back(part.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int error = posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
        if (error != 0) {
            std::fprintf(stderr, "nubo-tcp: cannot start a game: %s\n", std::strerror(error));
            say_last(connection, game_full);
            return;
        }
        game = {pid, connection, from};
    }

    // Tells the player `line` and closes the connection, gently: the line and
    // then the end of the server's side go first, and the player's keys are
    // taken until they close too, or for a second.
    void say_last(int connection, std::string_view line) {
        if (!line.empty()) send(connection, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        // Past the descriptors counted at the start (their limit raised
        // since), or past the ring, a connection is closed at once.
        if (shutdown(connection, SHUT_WR) != 0 || size_t(connection) >= closing_serial_.size() ||
            closing_count_ == closing_.size()) {
            close_connection(connection);
            return;
        }
        if (++serial_ == 0) ++serial_;
        closing_serial_[size_t(connection)] = serial_;
        closing_[(closing_first_ + closing_count_) % closing_.size()] = {connection, serial_,
                                                                         now_ms() + closing_ms};
        ++closing_count_;
        watch(connection, EPOLLIN | EPOLLRDHUP);
    }

    void read_closing(int connection) {
        char dropped[4096];
        for (;;) {
            const ssize_t n = read(connection, dropped, sizeof dropped);
            if (n > 0) continue;
            if (n < 0 && errno == EAGAIN) return;
            if (n < 0 && errno == EINTR) continue;
            break;
        }
        close_connection(connection);
    }

    void close_connection(int connection) {
        if (size_t(connection) < closing_serial_.size()) closing_serial_[size_t(connection)] = 0;
        close(connection);  // which takes it out of epoll too
        if (paused_) {
            paused_ = false;
            epoll_event event = {};
            event.events = EPOLLIN;
            event.data.fd = listener_;
            epoll_ctl(events_, EPOLL_CTL_MOD, listener_, &event);
        }
    }

    // Refuses the next connection on the descriptor kept spare, without
    // the wait for the player's keys, which would need one more; false, with
    // the reason in errno, when there was none to refuse or no spare.
    bool refuse_with_the_spare() {
        if (spare_ < 0) return false;
        close(spare_);
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        const int error = errno;
        if (connection >= 0) {
            send(connection, game_full, sizeof game_full - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            shutdown(connection, SHUT_WR);
            close(connection);
        }
        spare_ = open("/dev/null", O_RDONLY | O_CLOEXEC);
        errno = error;
        return connection >= 0;
    }

    void pause_listening() {
        paused_ = true;
        epoll_event event = {};
        event.data.fd = listener_;
        epoll_ctl(events_, EPOLL_CTL_MOD, listener_, &event);
    }

    // The connections that are closing, oldest first, all closed after the
    // same wait: the first is the next one due.
    void close_first_closing() {
        const Closing first = closing_[closing_first_];
        closing_first_ = (closing_first_ + 1) % closing_.size();
        --closing_count_;
        if (closing_serial_[size_t(first.connection)] == first.serial)
            close_connection(first.connection);
    }

    void close_overdue() {
        const long now = now_ms();
        while (closing_count_ > 0 && closing_[closing_first_].until_ms <= now)
            close_first_closing();
    }

    int wait_ms() const {
        if (closing_count_ == 0) return -1;
        return int(std::max(0L, closing_[closing_first_].until_ms - now_ms()));
    }

    // Ends the games that have ended, telling a player whose game's time is
    // up; false when the server is told to stop.
    bool take_signals() {
        bool go_on = true;
        signalfd_siginfo signal = {};
        while (read(signals_, &signal, sizeof signal) == ssize_t(sizeof signal))
            if (signal.ssi_signo != SIGCHLD) go_on = false;
        int status = 0;
        for (pid_t pid; (pid = waitpid(-1, &status, WNOHANG)) > 0;) {
            for (Game& game : games_) {
                if (game.pid != pid) continue;
                const bool timed_out =
                    WIFEXITED(status) && (WEXITSTATUS(status) == 124 || WEXITSTATUS(status) == 137);
                say_last(game.connection, timed_out ? std::string_view(time_up) : "");
                game = {};
                break;
            }
        }
        return go_on;
    }

    // Each game has the end of its input, as if its player had left, and
    // ends; socat then ends the connection.
    void stop() {
        close(listener_);
        for (const Game& game : games_)
            if (game.pid != 0) shutdown(game.connection, SHUT_RD);
    }

    const Options& options_;
    const int listener_;
    const int signals_;
    int events_ = -1;
    int spare_ = open("/dev/null", O_RDONLY | O_CLOEXEC);
    bool paused_ = false;
    std::vector<Game> games_;
    std::string address_full_;
    std::vector<std::string> command_;
    std::vector<unsigned> closing_serial_;  // for each descriptor, 0 unless closing
    std::vector<Closing> closing_;          // a ring, oldest first
    size_t closing_first_ = 0;
    size_t closing_count_ = 0;
    unsigned serial_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const Options options = read_options(argc, argv);
    // Standard input, output and error are open, so that no connection takes
    // their numbers and is handed to a game as the wrong stream.
    while (true) {
        const int fd = open("/dev/null", O_RDWR);
        if (fd < 0 || fd > STDERR_FILENO) {
            if (fd >= 0) close(fd);
            break;
        }
    }
    // A connection each, refused ones too while they close: as many as the
    // system lets this process have, within reason.
    rlimit files = {};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 65536);
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);

    const int listener = listen_on(options);
    signal(SIGPIPE, SIG_IGN);
    sigset_t handled;
    sigemptyset(&handled);
    for (int s : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&handled, s);
    sigprocmask(SIG_BLOCK, &handled, nullptr);
    const int signals = signalfd(-1, &handled, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signals < 0) fail_errno("signalfd");

    Server server(options, listener, signals, long(files.rlim_cur));
    server.run();
    return 0;
}
