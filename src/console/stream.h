// The game's two byte streams: the one place where the engine meets the
// platform. The terminal games read and write file descriptors; another
// platform (the web page) provides these two functions of its own.
#pragma once

#include <cstddef>

// Reads up to `size` bytes of the player's input into `bytes`, waiting for
// them if need be. Returns how many arrived; 0 means the input has ended or
// failed, and the game never reads again.
size_t read_input(int fd, char* bytes, size_t size);

// Writes all `size` bytes, waiting if need be. Returns false when the output
// has failed, and the text with it.
bool write_output(int fd, const char* bytes, size_t size);
