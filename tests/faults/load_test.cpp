// Many players at once, each on a TCP connection of its own to the serving
// script, serve/nubo-tcp, which the README shows and which starts one game
// per connection. Every transcript must be byte for byte what the same walk
// gives the game run locally, each line end as CR LF, as the script writes
// them for telnet clients.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "faults/endings.h"
#include "support/play.h"
#include "support/processes.h"
#include "support/server.h"
#include "support/tools.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Each test must be over by then, however the machine is loaded.
constexpr auto time_allowed = 120s;

#ifdef NUBO_SANITIZE
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// What a client reads where the game wrote `text`.
std::string with_crlf(const std::string& text) {
    std::string converted;
    for (char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

std::string game_path() { return std::filesystem::canonical(game_binary); }

// The first page as a client reads it: everything before the first answer.
std::string first_page_read() { return with_crlf(play("").output); }

struct Sample {
    size_t games = 0;
    long game_peak_max = 0;
    long game_peak_total = 0;
    size_t servers = 0;  // socat's process for each connection
    long server_peak_total = 0;
};

// Every running process in the server's group, a game or socat.
Sample sample(const Server& server, const std::string& game) {
    Sample seen;
    const std::string socat = path_of(server.group());
    for (pid_t pid : members_of(server.group())) {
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

void print(const char* moment, const Sample& seen) {
    std::printf(
        "%s: %zu games running, peak resident memory per game %ld KiB at most, "
        "%ld KiB on average; socat per connection %ld KiB on average\n",
        moment, seen.games, seen.game_peak_max,
        seen.games ? seen.game_peak_total / long(seen.games) : 0,
        seen.servers ? seen.server_peak_total / long(seen.servers) : 0);
}

// An ending's walk, and what a client reads along it.
struct Script {
    std::string head;      // the walk's answers but the last
    std::string last;      // the ending's answer
    std::string expected;  // the whole walk's transcript
    size_t before_last;    // how much of it comes before the last answer
};

Script script_for(const Walk& walk) {
    const std::string input = answers_to_end(walk);
    const size_t last_line = input.rfind('\n', input.size() - 2) + 1;
    const std::string head = input.substr(0, last_line);
    return {head, input.substr(last_line), with_crlf(play(input).output),
            with_crlf(play(head).output).size()};
}

struct Player {
    const Script* script = nullptr;
    int connection = -1;
    std::string transcript;
};

std::vector<Player> connect_players(const Server& server, size_t count) {
    std::vector<Player> players(count);
    for (Player& player : players) player.connection = server.connect();
    return players;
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

void close_all(std::vector<Player>& players) {
    for (Player& player : players)
        if (player.connection >= 0) close(player.connection);
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Each test serves the game of this build, in its own way, and has its own
// deadline.
class Load : public testing::Test {
protected:
    void SetUp() override {
        if (sanitized)
            GTEST_SKIP() << "the load tests measure the game as shipped, not the sanitized one";
        if (!have_program("socat")) GTEST_SKIP() << "socat is not installed";
    }

    // Starts the server with these options of the script's, and waits until
    // it listens.
    void serve(const std::vector<std::string>& options = {}) {
        server.emplace(game, options);
        ASSERT_TRUE(server->wait_until_listening(30)) << "the server does not listen:\n"
                                                      << server->log();
    }

    const Clock::time_point deadline = Clock::now() + time_allowed;
    const std::string game = game_path();
    const std::string first_page = first_page_read();
    std::optional<Server> server;
};

// Two hundred players walk to the endings at once, every other one typing
// CR LF line ends as telnet does, and every one reads exactly the local game.
TEST_F(Load, TwoHundredPlayersWalkToTheirEndings) {
    constexpr size_t players_at_once = 200;
    std::vector<Script> scripts;
    for (const Walk& walk : ending_walks(story)) scripts.push_back(script_for(walk));
    ASSERT_NO_FATAL_FAILURE(serve());

    std::vector<Player> players = connect_players(*server, players_at_once);
    for (size_t i = 0; i < players.size(); ++i) players[i].script = &scripts[i % scripts.size()];
    const auto start = Clock::now();

    // Every game has started and waits for its first answer: all are running.
    size_t waiting = read_until(
        players, [&](const Player&) { return first_page.size(); }, deadline);
    ASSERT_EQ(waiting, players.size()) << "games that did not start in time\n" << server->log();
    const Sample at_start = sample(*server, game);

    // Every game has told its whole walk and waits for the ending's answer:
    // all are still running, at their largest.
    auto typed = [](size_t i, const std::string& answers) {
        return i % 2 == 0 ? answers : with_crlf(answers);
    };
    for (size_t i = 0; i < players.size(); ++i)
        send_all(players[i].connection, typed(i, players[i].script->head));
    size_t at_the_end = read_until(
        players, [](const Player& player) { return player.script->before_last; }, deadline);
    ASSERT_EQ(at_the_end, players.size()) << "games that did not reach their end in time";
    const Sample at_end = sample(*server, game);

    for (size_t i = 0; i < players.size(); ++i)
        send_all(players[i].connection, typed(i, players[i].script->last));
    read_until(
        players, [](const Player&) { return SIZE_MAX; }, deadline);
    const double took = seconds_since(start);

    size_t identical = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        const Player& player = players[i];
        EXPECT_LT(player.connection, 0) << "player " << i << " was still connected at the deadline";
        if (player.transcript == player.script->expected)
            ++identical;
        else
            ADD_FAILURE() << "player " << i << " got a transcript unlike the local game's";
    }
    close_all(players);
    EXPECT_EQ(at_start.games, players_at_once);
    EXPECT_EQ(at_end.games, players_at_once);
    EXPECT_EQ(server->log(), "") << "socat or the game wrote to standard error";

    print("all started", at_start);
    print("all at their ending", at_end);
    std::printf("%zu players, %zu transcripts identical to the local game's, in %.2f s\n",
                players.size(), identical, took);
}

// Three hundred connections at once: the listen backlog holds them all while
// the server starts their games, so none waits for the kernel to retry its
// connection (socat's default backlog of five took 48 s for this many).
TEST_F(Load, ABurstOfThreeHundredIsServedAtOnce) {
    constexpr size_t burst = 300;
    // "At once" with a wide margin for a loaded machine: far under the
    // kernel's retries, which take seconds from the first one on.
    constexpr double few_seconds = 15;
    ASSERT_NO_FATAL_FAILURE(serve({"--players", std::to_string(burst)}));

    const auto start = Clock::now();
    std::vector<Player> players = connect_players(*server, burst);
    const double connected = seconds_since(start);
    size_t served = read_until(
        players, [&](const Player&) { return first_page.size(); }, deadline);
    const double took = seconds_since(start);
    const Sample all_served = sample(*server, game);
    close_all(players);

    EXPECT_EQ(served, burst) << server->log();
    EXPECT_LT(took, few_seconds);
    EXPECT_EQ(server->log(), "");
    print("burst served", all_served);
    std::printf("%zu connections: all connected in %.2f s, all shown their first page in %.2f s\n",
                burst, connected, took);
}

// Five hundred players connect and never type: each is shown its first page,
// waits its turn when the server holds as many games as it may, and is
// closed when the idle time-out passes, and its game ends with it.
TEST_F(Load, IdleConnectionsAreClosedAndTheirGamesEnd) {
    constexpr size_t idle_players = 500;
    // Fewer than the script's own bound, so that the bound is reached here.
    constexpr size_t players_allowed = 100;
    ASSERT_NO_FATAL_FAILURE(serve({"--idle", "2", "--players", std::to_string(players_allowed)}));

    const auto start = Clock::now();
    std::vector<Player> players = connect_players(*server, idle_players);
    size_t most_games = 0;
    size_t closed = 0;
    while (closed < players.size() && Clock::now() < deadline) {
        read_until(
            players, [](const Player&) { return SIZE_MAX; },
            std::min(deadline, Clock::now() + 250ms));
        most_games = std::max(most_games, sample(*server, game).games);
        closed = size_t(std::count_if(players.begin(), players.end(),
                                      [](const Player& player) { return player.connection < 0; }));
    }
    const double all_closed = seconds_since(start);
    size_t games_left = sample(*server, game).games;
    while (games_left > 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        games_left = sample(*server, game).games;
    }
    close_all(players);

    EXPECT_EQ(closed, idle_players) << "connections still open at the deadline";
    EXPECT_EQ(games_left, 0u) << "games still running after their connections closed";
    EXPECT_LE(most_games, players_allowed);
    const auto shown_first_page = [&](const Player& player) {
        return player.transcript == first_page;
    };
    EXPECT_TRUE(std::all_of(players.begin(), players.end(), shown_first_page));
    EXPECT_EQ(server->log(), "");
    std::printf(
        "%zu idle connections, at most %zu games at once: all closed after %.2f s, "
        "no game left after %.2f s\n",
        idle_players, most_games, all_closed, seconds_since(start));
}

}  // namespace
