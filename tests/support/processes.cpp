/*
 * Reads what the kernel shows under /proc about processes and listening sockets, and asks the
 * kernel for an unused loopback port. Each reader opens its file afresh. A process that has gone
 * gives an empty answer rather than an error: an empty path, a Lineage of -1, or -1 KiB.
 * members_of goes through every numeric /proc entry and keeps those in the group.
 */
#include "support/processes.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

struct Lineage {
    pid_t parent = -1;
    pid_t group = -1;
};

// A process's parent and process group, the fields after its state; -1 once
// the process is gone. Its one line is read through the stream, which takes
// the read error of a process that has just exited for an end.
Lineage lineage_of(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    // The command name in parentheses may itself hold spaces or parentheses, so the fields are
    // taken after the last closing parenthesis.
    size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) return {};
    std::istringstream fields(stat.substr(name_end + 1));
    std::string state;
    Lineage lineage;
    // After the name come the state, the parent's id and the process group, in that order.
    fields >> state >> lineage.parent >> lineage.group;
    return lineage;
}

}  // namespace

std::string path_of(pid_t pid) {
    std::error_code failed;
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", failed);
}

std::vector<pid_t> members_of(pid_t group) {
    std::vector<pid_t> members;
    // Processes come and go while the listing is read: a failed step ends it.
    std::error_code failed;
    for (std::filesystem::directory_iterator entry("/proc", failed), end; !failed && entry != end;
         entry.increment(failed)) {
        const std::string name = entry->path().filename();
        // Only entries named wholly by digits are processes; names such as self are skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = std::atoi(name.c_str());
        if (lineage_of(pid).group == group) members.push_back(pid);
    }
    return members;
}

long peak_memory_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return -1;
}

bool listening_on(uint16_t port) {
    const std::pair<const char*, const char*> loopbacks[] = {
        {"/proc/net/tcp", "0100007F"}, {"/proc/net/tcp6", "00000000000000000000000001000000"}};
    for (const auto& [path, address] : loopbacks) {
        char local[48];
        std::snprintf(local, sizeof local, "%s:%04X", address, port);
        std::ifstream table(path);
        for (std::string line; std::getline(table, line);) {
            std::istringstream fields(line);
            std::string slot, from, to, state;
            fields >> slot >> from >> to >> state;
            if (from == local && state == "0A") return true;
        }
    }
    return false;
}

uint16_t free_port() {
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Binding to port 0 lets the kernel choose a free port, which getsockname then reads back.
    if (probe < 0 || bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot find a free port");
    close(probe);
    return ntohs(address.sin_port);
}
