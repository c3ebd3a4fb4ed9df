// spawn-timer RUNS PROGRAM...: runs each program RUNS times, in turn, with
// standard input at its end and output thrown away, and prints for each the
// median and the fastest whole run in microseconds.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

double run_once(char* program, const posix_spawn_file_actions_t& actions) {
    char* argv[] = {program, nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) std::exit(2);
    waitpid(pid, nullptr, 0);
    std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    int runs = std::atoi(argv[1]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

    // In turn, so that whatever else the machine does falls on all alike.
    std::vector<std::vector<double>> times(static_cast<size_t>(argc - 2));
    for (int i = 0; i < runs; ++i)
        for (size_t p = 0; p < times.size(); ++p)
            times[p].push_back(run_once(argv[p + 2], actions));
    for (size_t p = 0; p < times.size(); ++p) {
        std::sort(times[p].begin(), times[p].end());
        std::printf("%s %.1f %.1f\n", argv[p + 2], times[p][times[p].size() / 2], times[p][0]);
    }
}
