/*
 * Helpers the views share across languages, each going by the Story passed in: text turns to UTF-8
 * only for a Latin-1 story.
 */
#include <algorithm>

#include "tools/latin1.h"
#include "tools/story_views.h"

std::string in_utf8(const Story& story, std::string_view text) {
    return story.encoding == Encoding::latin1 ? latin1_to_utf8(text) : std::string(text);
}

const StoryBuffer& buffer_named(const Story& story, const char* bytes) {
    // Matches the buffer by pointer, not by its bytes' contents.
    return *std::find_if(story.buffers.begin(), story.buffers.end(),
                         [&](const StoryBuffer& known) { return known.bytes == bytes; });
}

std::string first_words(const Scene& scene, size_t enough) {
    const std::string line = scene.pages.begin()->begin()->text;
    if (line.size() <= enough) return line;
    // Counts bytes of the story's own encoding, so in a UTF-8 story an accented letter takes two
    // of the limit.
    size_t cut = line.rfind(' ', enough);
    return line.substr(0, cut == std::string::npos ? enough : cut) + "...";
}
