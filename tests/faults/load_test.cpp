// Two hundred players at once, each on its own TCP connection to socat, which
// starts one game per connection, as the README shows. Every transcript must
// be byte for byte what the same walk gives the game run locally.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "faults/endings.h"
#include "support/play.h"
#include "support/tools.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t players_at_once = 200;
// The whole test must be over by then, however the machine is loaded.
constexpr auto time_allowed = std::chrono::seconds(120);

// A port on the loopback that nothing listens on right now.
uint16_t free_port() {
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (probe < 0 || bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot find a free port");
    close(probe);
    return ntohs(address.sin_port);
}

// Looks in the kernel's table rather than connecting, which would start a game.
bool listening_on(uint16_t port) {
    char local[32];
    std::snprintf(local, sizeof local, "0100007F:%04X", port);
    std::ifstream table("/proc/net/tcp");
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string slot, from, to, state;
        fields >> slot >> from >> to >> state;
        if (from == local && state == "0A") return true;
    }
    return false;
}

// socat serving the game on a loopback port, in a process group of its own so
// that everything it started goes with it, even when the test fails.
class Server {
public:
    Server(const char* game, uint16_t port) : log_(memfd_create("socat-log", 0)) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, log_, 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        std::string listen =
            "TCP-LISTEN:" + std::to_string(port) +
            ",bind=127.0.0.1,fork,reuseaddr,backlog=" + std::to_string(players_at_once + 56);
        std::string exec = std::string("EXEC:") + game;
        char socat[] = "socat";
        char* argv[] = {socat, listen.data(), exec.data(), nullptr};
        if (posix_spawnp(&pid_, socat, &actions, &attributes, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }

    // Everything socat started is in its group: the group goes at once.
    // Until socat is waited for, its id, and so its group's, stays ours.
    ~Server() {
        if (running()) {
            kill(-pid_, SIGTERM);
            for (int tries = 0; tries < 500 && running(); ++tries)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (running()) {
                kill(-pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        close(log_);
    }

    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    pid_t group() const { return pid_; }

    // False once socat has stopped, which it is then waited for.
    bool running() {
        if (pid_ > 0 && !stopped_) stopped_ = waitpid(pid_, nullptr, WNOHANG) == pid_;
        return pid_ > 0 && !stopped_;
    }

    // What socat and the games it started wrote to standard error.
    std::string log() const {
        std::string text;
        char chunk[4096];
        for (ssize_t n; (n = pread(log_, chunk, sizeof chunk, off_t(text.size()))) > 0;)
            text.append(chunk, size_t(n));
        return text;
    }

private:
    int log_;
    pid_t pid_ = -1;
    bool stopped_ = false;
};

std::string path_of(pid_t pid) {
    std::error_code failed;
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", failed);
}

// The process group a process belongs to: the field after its parent's.
pid_t group_of(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), {});
    size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) return -1;
    std::istringstream fields(stat.substr(name_end + 1));
    std::string state;
    pid_t parent = -1, group = -1;
    fields >> state >> parent >> group;
    return group;
}

// Peak resident memory (VmHWM) in KiB.
long peak_memory_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return -1;
}

struct Sample {
    size_t games = 0;
    long game_peak_max = 0;
    long game_peak_total = 0;
    size_t servers = 0;  // socat's process for each connection
    long server_peak_total = 0;
};

// Every running process in the server's group, the game's or socat's.
Sample sample(const Server& server, const std::string& game) {
    Sample seen;
    const std::string socat = path_of(server.group());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::atoi(name.c_str());
        if (group_of(pid) != server.group()) continue;
        const std::string exe = path_of(pid);
        const long peak = peak_memory_kib(pid);
        if (exe == game && peak > 0) {
            ++seen.games;
            seen.game_peak_max = std::max(seen.game_peak_max, peak);
            seen.game_peak_total += peak;
        } else if (exe == socat && pid != server.group() && peak > 0) {
            ++seen.servers;
            seen.server_peak_total += peak;
        }
    }
    return seen;
}

// An ending's walk, and what the game tells along it when run locally.
struct Script {
    std::string head;      // the walk's answers but the last
    std::string last;      // the ending's answer
    std::string expected;  // the whole walk's transcript
    size_t before_last;    // how much of it the game writes before the last answer
};

Script script_for(const Walk& walk) {
    const std::string input = answers_to_end(walk);
    const size_t last_line = input.rfind('\n', input.size() - 2) + 1;
    const std::string head = input.substr(0, last_line);
    return {head, input.substr(last_line), play(input).output, play(head).output.size()};
}

struct Player {
    const Script* script;
    int connection = -1;
    std::string transcript;
};

int connect_to(uint16_t port) {
    int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connection < 0 ||
        connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to the server");
    return connection;
}

void send_all(int connection, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        ssize_t n = send(connection, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) throw std::runtime_error("cannot send to the server");
        done += size_t(n);
    }
}

// Reads whatever arrives until every player has received `size_wanted` of
// its transcript or its game has closed the connection, or time is up.
// Returns how many players received that much.
template <typename Wanted>
size_t read_until(std::vector<Player>& players, Wanted size_wanted, Clock::time_point deadline) {
    for (;;) {
        std::vector<pollfd> waiting;
        std::vector<Player*> owners;
        for (Player& player : players) {
            if (player.connection < 0 || player.transcript.size() >= size_wanted(player)) continue;
            waiting.push_back({player.connection, POLLIN, 0});
            owners.push_back(&player);
        }
        const auto left = deadline - Clock::now();
        if (waiting.empty() || left <= Clock::duration::zero()) {
            size_t there = 0;
            for (const Player& player : players)
                there += player.transcript.size() >= size_wanted(player);
            return there;
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (poll(waiting.data(), waiting.size(), int(std::min<long>(wait, INT_MAX))) < 0)
            throw std::runtime_error("poll failed");
        for (size_t i = 0; i < waiting.size(); ++i) {
            if (waiting[i].revents == 0) continue;
            char chunk[65536];
            ssize_t n = read(waiting[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                owners[i]->transcript.append(chunk, size_t(n));
            } else {
                close(owners[i]->connection);
                owners[i]->connection = -1;
            }
        }
    }
}

void print(const char* moment, const Sample& seen) {
    std::printf(
        "%s: %zu games running, peak resident memory per game %ld KiB at most, "
        "%ld KiB on average; socat per connection %ld KiB on average\n",
        moment, seen.games, seen.game_peak_max,
        seen.games ? seen.game_peak_total / long(seen.games) : 0,
        seen.servers ? seen.server_peak_total / long(seen.servers) : 0);
}

TEST(Load, TwoHundredPlayersAtOnceOverSocat) {
#ifdef NUBO_SANITIZE
    GTEST_SKIP() << "the load test measures the game as shipped, not the sanitized build";
#endif
    if (!have_program("socat")) GTEST_SKIP() << "socat is not installed";
    const auto deadline = Clock::now() + time_allowed;
    const std::string game = std::filesystem::canonical(game_binary);

    std::vector<Script> scripts;
    for (const Walk& walk : ending_walks()) scripts.push_back(script_for(walk));
    const size_t first_prompt = play("").output.size();

    const uint16_t port = free_port();
    Server server(game.c_str(), port);
    ASSERT_TRUE(server.running()) << "cannot start socat";
    while (!listening_on(port)) {
        ASSERT_LT(Clock::now(), deadline) << "socat is not listening:\n" << server.log();
        ASSERT_TRUE(server.running()) << "socat stopped:\n" << server.log();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    std::vector<Player> players(players_at_once);
    for (size_t i = 0; i < players.size(); ++i) {
        players[i].script = &scripts[i % scripts.size()];
        players[i].connection = connect_to(port);
    }
    const auto start = Clock::now();

    // Every game has started and waits for its first answer: all are running.
    size_t waiting = read_until(
        players, [&](const Player&) { return first_prompt; }, deadline);
    ASSERT_EQ(waiting, players.size()) << "games that did not start in time\n" << server.log();
    const Sample at_start = sample(server, game);

    // Every game has told its whole walk and waits for the ending's answer:
    // all are still running, at their largest.
    for (Player& player : players) send_all(player.connection, player.script->head);
    size_t at_the_end = read_until(
        players, [](const Player& player) { return player.script->before_last; }, deadline);
    ASSERT_EQ(at_the_end, players.size()) << "games that did not reach their end in time";
    const Sample at_end = sample(server, game);

    for (Player& player : players) send_all(player.connection, player.script->last);
    read_until(
        players, [](const Player&) { return SIZE_MAX; }, deadline);
    const auto took = std::chrono::duration<double>(Clock::now() - start).count();

    size_t identical = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        const Player& player = players[i];
        EXPECT_LT(player.connection, 0) << "player " << i << " was still connected at the deadline";
        if (player.transcript == player.script->expected)
            ++identical;
        else
            ADD_FAILURE() << "player " << i << " got a transcript unlike the local game's";
    }
    EXPECT_EQ(at_start.games, players_at_once);
    EXPECT_EQ(at_end.games, players_at_once);
    EXPECT_EQ(server.log(), "") << "socat or the game wrote to standard error";

    print("all started", at_start);
    print("all at their ending", at_end);
    std::printf("%zu players, %zu transcripts identical to the local game's, in %.2f s\n",
                players.size(), identical, took);
}

}  // namespace
