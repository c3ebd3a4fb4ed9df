// What the kernel tells about processes and sockets in /proc, for tests that
// watch a server and the games it starts.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// The program a process runs (its executable's path); empty once it is gone.
std::string path_of(pid_t pid);

// Every process in a process group.
std::vector<pid_t> members_of(pid_t group);

// Peak resident memory (VmHWM) in KiB, or -1 when the process is gone.
long peak_memory_kib(pid_t pid);

// True when something listens on this TCP port of 127.0.0.1 or ::1. Looks in
// the kernel's tables rather than connecting, which would start a game.
bool listening_on(uint16_t port);

// A port on the loopback that nothing listens on right now.
uint16_t free_port();
