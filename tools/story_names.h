// What the story's views call its parts: the story buffers by name, and a
// scene by how it begins. In the tables' encoding, Latin-1.
#pragma once

#include <string>

#include "console/scene.h"

struct StoryBuffer {
    const char* buffer;
    const char* name;
    const char* what_sets_it;  // in words, for the walkthrough
};

const StoryBuffer& buffer_named(const char* buffer);

// The first `enough` characters or so of the scene's first line, cut at a
// blank: enough to recognise it.
std::string first_words(const Scene& scene, size_t enough);
