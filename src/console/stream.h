// The game's two byte streams: the one place where the engine meets the
// platform, and each platform owns its own. The terminal games read and write
// file descriptors (stream.cpp); the web page provides these functions of its
// own.
#pragma once

#include <cstddef>

#include "console/story.h"

// Reads up to `size` bytes of the player's input into `bytes`, waiting for
// them if need be. Returns how many arrived; 0 means the input has ended or
// failed, and the game never reads again.
size_t read_input(char* bytes, size_t size);

// Writes all `size` bytes, waiting if need be. Returns false when the output
// has failed, and the text with it.
bool write_output(const char* bytes, size_t size);

// The terminal games only: the descriptors read and written from here on, at
// first standard input and output. Tests and the fuzzer play the game through
// descriptors of their own.
void use_descriptors(int input_fd, int output_fd);

// What the game writes next, told before it is written, for a platform that
// shows more than text: the web page makes its choices and its endings from
// it. The terminal games ignore it, and it costs them nothing.
enum class Part { page, pause, menu, ending, redo };

struct Announcement {
    Part part;
    const Story* story = nullptr;
    const Scene* scene = nullptr;  // the page's, the menu's or the ending's
    size_t page = 0;               // a page's number in its scene, from 1
};

void announce(const Announcement& next);
