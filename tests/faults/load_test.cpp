// Many players at once, each on a TCP connection of its own to the server,
// nubo-tcp, which the README's serve/nubo-tcp starts and which starts one
// game per connection, or tells a player in one line that there is no room.
// Every transcript must be byte for byte what the same walk gives the game
// run locally, each line end as CR LF, as the server writes them for telnet
// clients.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// What the server writes to a player it has no game for, and to one whose
// game has lasted its time, as a client reads them.
const std::string game_full = with_crlf(
    "No queda sitio en Nubolandia: vuelve a probar dentro de un rato.\n"
    "Nubolandia is full: try again in a while.\n");
std::string address_full(int games) {
    if (games == 1) {
        return with_crlf(
            "Ya hay 1 partida abierta desde tu red: vuelve a probar dentro de un rato.\n"
            "1 game is already open from your address: try again in a while.\n");
    }
    const std::string count = std::to_string(games);
    return with_crlf("Ya hay " + count +
                     " partidas abiertas desde tu red: vuelve a probar dentro de un rato.\n" +
                     count + " games are already open from your address: try again in a while.\n");
}
const std::string time_up = with_crlf(
    "\nSe ha acabado el tiempo de esta partida. Hasta pronto.\n"
    "This game's time is up. Goodbye.\n");

// The server's games at once from one address, unless told otherwise.
constexpr int games_per_address = 16;

// A loopback address of its own for each player, so that the limit on games
// from one address is not the one reached.
std::string address_of(size_t player) {
    return "127.0." + std::to_string(1 + player / 250) + "." + std::to_string(1 + player % 250);
}

struct Sample {
    size_t games = 0;
    long game_peak_max = 0;
    long game_peak_total = 0;
    long serving_peak_total = 0;  // socat and timeout for each game
};

// Every running process in the server's group: a game, or what serves one
// (the server itself, which serves them all, aside). Reading
// them takes a while, in which games end and others start in their places:
// a game counts if it still runs once all have been read, so that every game
// counted ran at one moment, the end of the reading.
Sample sample(const Server& server, const std::string& game) {
    Sample seen;
    std::vector<pid_t> games;
    for (pid_t pid : members_of(server.group())) {
        const long peak = peak_memory_kib(pid);
        if (peak <= 0 || pid == server.group()) continue;
        if (path_of(pid) == game) {
            games.push_back(pid);
            seen.game_peak_max = std::max(seen.game_peak_max, peak);
            seen.game_peak_total += peak;
        } else {
            seen.serving_peak_total += peak;
        }
    }
    seen.games = size_t(
        std::count_if(games.begin(), games.end(), [&](pid_t pid) { return path_of(pid) == game; }));
    return seen;
}

void print(const char* moment, const Sample& seen) {
    const long games = std::max(long(seen.games), 1L);
    std::printf(
        "%s: %zu games running, peak resident memory per game %ld KiB at most, "
        "%ld KiB on average; what serves each game (socat, timeout) %ld KiB\n",
        moment, seen.games, seen.game_peak_max, seen.game_peak_total / games,
        seen.serving_peak_total / games);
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
    bool connecting = false;  // a connection made at once, still under way
    bool failed = false;      // one that the kernel refused or gave up on
    std::string transcript;
};

// Players numbered from `first`, each from an address of its own. Made at
// once, every connection is started before any has been accepted, as a
// crowd's would be; otherwise each is made before the next is started.
std::vector<Player> connect_players(const Server& server, size_t count, bool at_once = false,
                                    size_t first = 0) {
    std::vector<Player> players(count);
    for (size_t i = 0; i < count; ++i) {
        players[i].connection = server.connect(address_of(first + i), at_once);
        players[i].connecting = at_once;
    }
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
            waiting.push_back({player.connection, short(player.connecting ? POLLOUT : POLLIN), 0});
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
            Player& player = *owners[i];
            if (player.connecting) {
                int error = 0;
                socklen_t size = sizeof error;
                getsockopt(player.connection, SOL_SOCKET, SO_ERROR, &error, &size);
                player.connecting = false;
                if (error == 0) continue;
                player.failed = true;
                close(player.connection);
                player.connection = -1;
                continue;
            }
            char chunk[65536];
            ssize_t n = read(waiting[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                player.transcript.append(chunk, size_t(n));
            } else if (n == 0 || errno != EAGAIN) {
                close(player.connection);
                player.connection = -1;
            }
        }
    }
}

// Until `done()` or time is up, reads whatever arrives for every player that
// wants more (as read_until does), and sends each of the first `trickling`
// players a line end every `period`: by default every half second, an answer
// each time, and a byte far more often than the idle time-out allows for.
template <typename Wanted, typename Done>
void trickle_until(std::vector<Player>& players, size_t trickling, Wanted size_wanted, Done done,
                   Clock::time_point deadline, Clock::duration period = 500ms) {
    for (auto next = Clock::now(); !done() && Clock::now() < deadline; next += period) {
        for (size_t i = 0; i < trickling; ++i)
            if (players[i].connection >= 0)
                send(players[i].connection, "\n", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        read_until(players, size_wanted, std::min(deadline, next + period));
    }
}

struct Outcomes {
    size_t served = 0;   // shown the first page, and kept on
    size_t refused = 0;  // told in one line that the game is full, and closed
    size_t neither = 0;  // anything else: left in silence, say
};

Outcomes outcomes_of(const std::vector<Player>& players, const std::string& first_page) {
    Outcomes seen;
    for (const Player& player : players) {
        if (player.connection >= 0 && player.transcript == first_page)
            ++seen.served;
        else if (player.connection < 0 && !player.failed && player.transcript == game_full)
            ++seen.refused;
        else
            ++seen.neither;
    }
    return seen;
}

// What a player wants before its outcome is known: the whole first page, or
// the end of a connection that gives none.
auto until_first_page(const std::string& first_page) {
    return [&first_page](const Player& player) {
        return player.transcript.starts_with(first_page) ||
                       first_page.starts_with(player.transcript)
                   ? first_page.size()
                   : SIZE_MAX;
    };
}

void close_all(std::vector<Player>& players) {
    for (Player& player : players)
        if (player.connection >= 0) close(player.connection);
}

bool all_closed(const std::vector<Player>& players) {
    return std::all_of(players.begin(), players.end(),
                       [](const Player& player) { return player.connection < 0; });
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The log but for what socat writes when a player sends more once the game
// has ended, as trickling players do past their time: the bytes have nowhere
// to go ("E write(5, ..., 1): Broken pipe").
std::string without_broken_pipes(const std::string& log) {
    std::string kept;
    for (size_t start = 0, end; start < log.size(); start = end + 1) {
        end = std::min(log.find('\n', start), log.size());
        const std::string line = log.substr(start, end - start);
        if (line.find(" E write(") == std::string::npos || !line.ends_with("): Broken pipe"))
            kept += line + '\n';
    }
    return kept;
}

// A crowd holds a connection each, past the usual soft limit of 1,024 open
// files.
void allow_a_connection_each() {
    rlimit files = {};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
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

    // Starts the server with these options of its own, and waits until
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
// the server starts their games, so each is connected at once, none waiting
// for the kernel to retry its handshake (with a backlog of five, connecting
// this many took 44 s), and every one is shown its first page.
TEST_F(Load, ABurstOfThreeHundredIsServedAtOnce) {
    constexpr size_t burst = 300;
    // "At once" with a wide margin for a loaded machine: the handshakes are
    // the kernel's alone, and its first retry comes after a second, the next
    // after three more. (How soon the games start is the machine's load.)
    constexpr double few_seconds = 5;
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
    EXPECT_LT(connected, few_seconds);
    EXPECT_EQ(server->log(), "");
    print("burst served", all_served);
    std::printf("%zu connections: all connected in %.2f s, all shown their first page in %.2f s\n",
                burst, connected, took);
}

// Waits until the server runs no game, or time is up; returns how many it
// still runs.
size_t games_left(const Server& server, const std::string& game, Clock::time_point deadline) {
    size_t left = sample(server, game).games;
    while (left > 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        left = sample(server, game).games;
    }
    return left;
}

// A thousand connections at once, ten times the games allowed, while no game
// ends: every player is shown the first page or told at once that the game
// is full, and none is left connected with nothing to read. The kernel keeps
// a crowd in the listen backlog while the server accepts it; a crowd that
// overflows the backlog is, in part, never accepted, and those clients sit
// connected in silence (which a backlog of 512 did to this many).
TEST_F(Load, ACrowdIsServedOrToldTheGameIsFull) {
    constexpr size_t crowd = 1000;
    constexpr size_t players_allowed = 100;
    allow_a_connection_each();
    ASSERT_NO_FATAL_FAILURE(serve({"--players", std::to_string(players_allowed)}));

    const auto start = Clock::now();
    std::vector<Player> players = connect_players(*server, crowd, true);
    read_until(players, until_first_page(first_page), deadline);
    const double took = seconds_since(start);
    const Sample at_most = sample(*server, game);
    const Outcomes seen = outcomes_of(players, first_page);
    const size_t failed = size_t(std::count_if(players.begin(), players.end(),
                                               [](const Player& player) { return player.failed; }));
    close_all(players);

    EXPECT_EQ(failed, 0u) << "connections the kernel refused or gave up on";
    EXPECT_EQ(seen.served, players_allowed);
    EXPECT_EQ(seen.refused, crowd - players_allowed);
    EXPECT_EQ(seen.neither, 0u) << "players neither served nor told the game is full";
    EXPECT_EQ(at_most.games, players_allowed);
    EXPECT_EQ(server->log(), "");
    std::printf(
        "%zu connections at once: %zu shown their first page, %zu told the game is full, %zu "
        "neither, all in %.2f s\n",
        crowd, seen.served, seen.refused, seen.neither, took);
}

// Five hundred players connect and never type, more than the games allowed:
// each is shown its first page or told that the game is full, and a game is
// closed when the idle time-out passes and ends with its connection.
TEST_F(Load, IdleConnectionsAreClosedAndTheirGamesEnd) {
    constexpr size_t idle_players = 500;
    // Fewer than the server's own bound, so that the bound is reached here.
    constexpr size_t players_allowed = 100;
    ASSERT_NO_FATAL_FAILURE(serve({"--idle", "5", "--players", std::to_string(players_allowed)}));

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
    const size_t left = games_left(*server, game, deadline);
    close_all(players);

    EXPECT_EQ(closed, idle_players) << "connections still open at the deadline";
    EXPECT_EQ(left, 0u) << "games still running after their connections closed";
    EXPECT_LE(most_games, players_allowed);
    size_t served = 0, refused = 0;
    for (const Player& player : players) {
        served += player.transcript == first_page;
        refused += player.transcript == game_full;
        if (player.transcript != first_page && player.transcript != game_full)
            ADD_FAILURE() << "a player read:\n" << player.transcript;
    }
    EXPECT_GE(served, players_allowed);
    EXPECT_EQ(served + refused, idle_players) << "players neither served nor told the game is full";
    EXPECT_EQ(server->log(), "");
    std::printf(
        "%zu idle connections, at most %zu games at once, %zu shown their first page, %zu told "
        "the game is full: all closed after %.2f s, no game left after %.2f s\n",
        idle_players, most_games, served, refused, all_closed, seconds_since(start));
}

// Players who keep their games alive with a line end every half second, far
// more often than the idle time-out, hold every game the server allows: the
// next player is told at once that the game is full, each trickling game is
// closed when its time is up, saying so, and a player after that is served.
TEST_F(Load, TricklingPlayersHoldTheirGamesOnlyForTheirTime) {
    constexpr size_t trickling = 20;
    // Long enough for the next player to be told with a wide margin, on a
    // loaded machine, before the trickling games' time is up.
    constexpr int seconds_allowed = 16;
    ASSERT_NO_FATAL_FAILURE(serve({"--players", std::to_string(trickling), "--idle", "5", "--time",
                                   std::to_string(seconds_allowed)}));

    std::vector<Player> players = connect_players(*server, trickling);
    ASSERT_EQ(read_until(
                  players, [&](const Player&) { return first_page.size(); }, deadline),
              trickling)
        << "games that did not start in time\n"
        << server->log();
    const auto every_game_held = Clock::now();
    // The next player arrives while they trickle, and is told at once, far
    // within the trickling games' time.
    players.push_back(connect_players(*server, 1, false, trickling)[0]);
    const Player* const newcomer = players.data() + trickling;
    auto wanted = [&](const Player& player) {
        return &player == newcomer ? until_first_page(first_page)(player) : SIZE_MAX;
    };
    trickle_until(
        players, trickling, wanted, [&] { return newcomer->connection < 0; },
        every_game_held + std::chrono::seconds(seconds_allowed / 2));
    const Player next = players.back();
    players.pop_back();

    // Each trickling game goes on until its time is up, however it trickles.
    trickle_until(
        players, trickling, wanted, [&] { return all_closed(players); }, deadline);
    const size_t left = games_left(*server, game, deadline);
    const double held = seconds_since(every_game_held);

    // And the game has room again.
    std::vector<Player> after = connect_players(*server, 1, false, trickling + 1);
    read_until(after, until_first_page(first_page), deadline);

    EXPECT_EQ(next.transcript, game_full) << "the player after the trickling ones";
    EXPECT_LT(next.connection, 0);
    if (next.connection >= 0) close(next.connection);
    const size_t timed_out =
        size_t(std::count_if(players.begin(), players.end(), [](const Player& player) {
            return player.connection < 0 && player.transcript.ends_with(time_up);
        }));
    std::string not_timed_out;
    for (const Player& player : players)
        if (player.connection >= 0 || !player.transcript.ends_with(time_up))
            not_timed_out +=
                "\n" + std::string(player.connection >= 0 ? "open" : "closed") + ", ending: " +
                player.transcript.substr(player.transcript.size() -
                                         std::min<size_t>(120, player.transcript.size()));
    EXPECT_EQ(timed_out, trickling)
        << "trickling games not ended when their time was up:" << not_timed_out;
    EXPECT_EQ(left, 0u) << "games still running after their time";
    EXPECT_EQ(outcomes_of(after, first_page).served, 1u) << "no game for a player afterwards";
    close_all(players);
    close_all(after);
    EXPECT_EQ(without_broken_pipes(server->log()), "");
    std::printf(
        "%zu trickling players, time allowed %d s: the next one told the game is full, every "
        "trickling game ended %.2f s after all were held\n",
        trickling, seconds_allowed, timed_out == trickling ? held : -1.0);
}

// A game's place comes back once its player has left: with room for one
// game, players who come one after another, each leaving after the first
// page, are each served in the end (one who comes before the last game has
// ended is told the game is full, and tries again).
TEST_F(Load, APlayerWhoLeavesMakesRoom) {
    ASSERT_NO_FATAL_FAILURE(serve({"--players", "1"}));
    for (size_t turn = 0; turn < 3; ++turn) {
        bool served = false;
        while (!served && Clock::now() < deadline) {
            std::vector<Player> player = connect_players(*server, 1, false, turn);
            read_until(player, until_first_page(first_page), deadline);
            served = player[0].transcript == first_page;
            close_all(player);
            if (!served) std::this_thread::sleep_for(200ms);
        }
        EXPECT_TRUE(served) << "player " << turn << " was never served";
    }
    EXPECT_EQ(server->log(), "");
}

// Past its share of games, an address is told so and closed, while a player
// from another address is still served; the default share, and a share of
// one game, whose message says so in the singular.
class Shares : public Load, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Load, Shares, testing::Values(games_per_address, 1));
TEST_P(Shares, OneAddressHoldsAtMostItsShareOfTheGames) {
    const int share = GetParam();
    ASSERT_NO_FATAL_FAILURE(serve({"--per-source", std::to_string(share)}));
    std::vector<Player> sharing(static_cast<size_t>(share));
    for (Player& player : sharing) player.connection = server->connect("127.0.0.9");
    ASSERT_EQ(read_until(
                  sharing, [&](const Player&) { return first_page.size(); }, deadline),
              sharing.size())
        << server->log();

    std::vector<Player> more(2);
    more[0].connection = server->connect("127.0.0.9");
    more[1].connection = server->connect("127.0.0.10");
    read_until(more, until_first_page(first_page), deadline);
    close_all(sharing);
    close_all(more);

    EXPECT_EQ(more[0].transcript, address_full(share));
    EXPECT_LT(more[0].connection, 0) << "the connection past the share was left open";
    EXPECT_EQ(more[1].transcript, first_page) << "the player from another address";
    EXPECT_EQ(server->log(), "");
}

// The server's own refusals: these start few games, and so run under the
// sanitizers too, the server then built with them.
class Refusals : public Load {
protected:
    void SetUp() override {
        if (!have_program("socat")) GTEST_SKIP() << "socat is not installed";
    }
};

// A flood of connections at once from one address, far past its share, each
// answered with a game or the address's whole line and none in silence,
// while a player from another address who comes behind the whole flood is
// served at once: refusing must not wait on starting processes. (A server
// that starts one for every connection, refused or not, took 20 s and more
// to reach that player.)
TEST_F(Refusals, AFloodFromOneAddressLetsAnotherPlayIn) {
    constexpr size_t flood = 500;
    // At once, with a wide margin for a loaded machine; the figure it is
    // held to is the README's, from bench/serve_crowd.py flood.
    constexpr double few_seconds = 5;
    allow_a_connection_each();
    ASSERT_NO_FATAL_FAILURE(serve());

    std::vector<Player> flooding(flood);
    for (Player& player : flooding) {
        player.connection = server->connect("127.0.0.1", true);
        player.connecting = true;
    }
    std::vector<Player> other(1);
    other[0].connection = server->connect("127.0.0.2");
    const auto came = Clock::now();
    read_until(other, until_first_page(first_page), deadline);
    const double waited = seconds_since(came);
    read_until(flooding, until_first_page(first_page), deadline);

    size_t served = 0, refused = 0;
    for (const Player& player : flooding) {
        if (player.connection >= 0 && player.transcript == first_page)
            ++served;
        else if (player.connection < 0 && player.transcript == address_full(games_per_address))
            ++refused;
        else
            ADD_FAILURE() << "a flooding player " << (player.failed ? "not connected" : "")
                          << " read " << player.transcript.size() << " bytes, "
                          << (player.connection < 0 ? "closed" : "open") << ":\n"
                          << player.transcript;
    }
    close_all(flooding);
    close_all(other);
    EXPECT_EQ(other[0].transcript, first_page) << "the player from another address";
    EXPECT_LT(waited, few_seconds) << "the player from another address waited";
    EXPECT_EQ(served, size_t(games_per_address));
    EXPECT_EQ(refused, flood - games_per_address);
    EXPECT_EQ(server->log(), "");
    std::printf(
        "%zu connections at once from one address: %zu games, %zu told the address's "
        "line; a player from another address had the first page after %.2f s\n",
        flood, served, refused, waited);
}

// With every descriptor it may have taken, by games and players still
// connected, the server still tells each newcomer that there is no room,
// rather than leaving them connected in silence (or spinning on the queue).
TEST_F(Refusals, OutOfDescriptorsEveryPlayerIsStillAnswered) {
    constexpr size_t crowd = 200;
    constexpr rlim_t descriptors = 64;  // a few dozen games, then none
    allow_a_connection_each();
    ASSERT_NO_FATAL_FAILURE(serve());
    const rlimit few = {descriptors, descriptors};
    ASSERT_EQ(prlimit(server->group(), RLIMIT_NOFILE, &few, nullptr), 0);

    std::vector<Player> players = connect_players(*server, crowd, true);
    read_until(players, until_first_page(first_page), std::min(deadline, Clock::now() + 60s));
    const Outcomes seen = outcomes_of(players, first_page);
    close_all(players);

    EXPECT_GT(seen.served, 0u);
    EXPECT_LT(seen.served, size_t(descriptors));
    EXPECT_EQ(seen.served + seen.refused, crowd);
    EXPECT_EQ(seen.neither, 0u) << "players neither served nor told there is no room";
    EXPECT_EQ(server->log(), "");
    std::printf(
        "%zu players at once, the server holding %d descriptors: %zu games, %zu told the "
        "game is full\n",
        crowd, int(descriptors), seen.served, seen.refused);
}

// A crowd that types its whole walk at once and half-closes, as a scripted
// player does (printf ... | nc -N): each one with a game reads its whole
// transcript, however long the game takes to start in the crowd, and each
// one without reads the whole line that says so; nobody reads nothing.
TEST_F(Load, HalfClosingPlayersReadTheirWholeWalkOrTheLine) {
    constexpr size_t crowd = 300;
    constexpr size_t players_allowed = 200;
    std::vector<Script> scripts;
    for (const Walk& walk : ending_walks(story)) scripts.push_back(script_for(walk));
    ASSERT_NO_FATAL_FAILURE(serve({"--players", std::to_string(players_allowed)}));

    std::vector<Player> players = connect_players(*server, crowd);
    for (size_t i = 0; i < players.size(); ++i) {
        players[i].script = &scripts[i % scripts.size()];
        send_all(players[i].connection, players[i].script->head + players[i].script->last);
        shutdown(players[i].connection, SHUT_WR);
    }
    read_until(
        players, [](const Player&) { return SIZE_MAX; }, deadline);

    size_t whole = 0, refused = 0;
    for (size_t i = 0; i < players.size(); ++i) {
        const Player& player = players[i];
        whole += player.transcript == player.script->expected;
        refused += player.transcript == game_full;
        if (player.transcript != player.script->expected && player.transcript != game_full)
            ADD_FAILURE() << "player " << i << " read " << player.transcript.size()
                          << " bytes, neither the whole walk nor the line";
    }
    close_all(players);
    EXPECT_GE(whole, players_allowed);
    EXPECT_EQ(whole + refused, crowd);
    std::printf("%zu half-closing players: %zu read their whole walk, %zu the line\n", crowd, whole,
                refused);
}

// Players refused while they type each read the whole line all the same: a
// telnet client that negotiates as it connects, one whose player presses
// Enter at once, and one who keeps typing.
TEST_F(Load, RefusedPlayersWhoTypeReadTheWholeLine) {
    constexpr size_t games = 4;
    constexpr size_t each = 100;
    // What a telnet client offers as it connects: IAC WILL or IAC DO, each
    // with an option (terminal type, window size, suppress go-ahead, echo).
    constexpr char iac = char(255), will = char(251), do_ = char(253);
    const std::string negotiation = {iac, will, 24,   iac, will, 31,  iac, do_,
                                     3,   iac,  will, 3,   iac,  do_, 1};
    ASSERT_NO_FATAL_FAILURE(serve({"--players", std::to_string(games)}));
    std::vector<Player> holding = connect_players(*server, games, false, 3 * each);
    ASSERT_EQ(read_until(
                  holding, [&](const Player&) { return first_page.size(); }, deadline),
              games)
        << server->log();

    // The first `each` keep typing; the others send once, once connected.
    std::vector<Player> refused = connect_players(*server, 3 * each, true);
    std::vector<bool> sent(refused.size(), false);
    trickle_until(
        refused, each, [](const Player&) { return SIZE_MAX; },
        [&] {
            for (size_t i = each; i < refused.size(); ++i) {
                if (sent[i] || refused[i].connection < 0 || refused[i].connecting) continue;
                const std::string once = i < 2 * each ? negotiation : "\r\n";
                send(refused[i].connection, once.data(), once.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                sent[i] = true;
            }
            return all_closed(refused);
        },
        deadline, 10ms);

    const char* const kinds[] = {"kept typing", "negotiated", "pressed Enter"};
    size_t whole[3] = {};
    for (size_t i = 0; i < refused.size(); ++i) {
        whole[i / each] += refused[i].transcript == game_full;
        if (refused[i].transcript != game_full)
            ADD_FAILURE() << "a refused player who " << kinds[i / each] << " read "
                          << refused[i].transcript.size() << " bytes:\n"
                          << refused[i].transcript;
    }
    close_all(refused);
    close_all(holding);
    EXPECT_EQ(without_broken_pipes(server->log()), "");
    std::printf(
        "refused players who kept typing, negotiated, pressed Enter: %zu, %zu, %zu of %zu "
        "read the whole line\n",
        whole[0], whole[1], whole[2], each);
}

// The command line: --help gives the usage, and an IPv6 address serves
// players over IPv6.
TEST_F(Load, TheCommandLineHelpsAndListensOnIPv6) {
    std::string usage;
    EXPECT_TRUE(capture(std::string(NUBO_SERVER) + " --help", usage));
    EXPECT_NE(usage.find("--per-source"), std::string::npos) << usage;

    const int probe = socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 loopback = {};
    loopback.sin6_family = AF_INET6;
    loopback.sin6_addr = in6addr_loopback;
    const bool v6 =
        probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback) == 0;
    if (probe >= 0) close(probe);
    if (!v6) GTEST_SKIP() << "this machine has no IPv6 loopback";
    ASSERT_NO_FATAL_FAILURE(serve({"--bind", "::1"}));
    std::vector<Player> player(1);
    player[0].connection = server->connect("::1");
    read_until(player, until_first_page(first_page), deadline);
    close_all(player);
    EXPECT_EQ(player[0].transcript, first_page);
    EXPECT_EQ(server->log(), "");
}

}  // namespace
