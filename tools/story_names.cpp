/*
 * Names the story's two buffers and shortens a scene's opening line, both in the tables' own
 * Latin-1 bytes.
 */
#include "tools/story_names.h"

#include <algorithm>
#include <iterator>

#include "story/story.h"

namespace {

const StoryBuffer story_buffers[] = {
    {juice_colour, "juice_colour", "the juice order"},
    {crash_flag, "crash_flag", "the racing crash"},
};

}  // namespace

const StoryBuffer& buffer_named(const char* buffer) {
    // Compares pointers, not text, so only the table's own buffer objects match.
    return *std::find_if(std::begin(story_buffers), std::end(story_buffers),
                         [&](const StoryBuffer& known) { return known.buffer == buffer; });
}

std::string first_words(const Scene& scene, size_t enough) {
    const std::string line = scene.pages.begin()->begin()->text;
    if (line.size() <= enough) return line;
    // With enough 26, a blank at index 20 keeps 20 bytes plus "..."; with no blank, 26 bytes stay.
    size_t cut = line.rfind(' ', enough);
    return line.substr(0, cut == std::string::npos ? enough : cut) + "...";
}
