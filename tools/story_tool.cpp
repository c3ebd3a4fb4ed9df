// Writes a view of a story, worked out from its tables, to standard output:
//   story_tool [--story LANGUAGE] MODE [ID]
// LANGUAGE is the story's tag, es (the default) or one po/LINGUAS lists; MODE is one of
//   dot          the scene graph, for Graphviz
//   dot ID       the same for the chapter that begins at scene ID
//   chapters     the first scene of each chapter, one a line
//   walkthrough  the fewest answers to every ending, in Markdown
//   words        every word of the story's text, one a line
//   pages        each scene's page line counts
//   inputs       each ending's id and the whole input that plays it
//   menu ID      the input that brings a fresh game to ID's menu
//   engine       the game's prompts and input buffer size
//   text         every text the player reads, each once, one a line
//   titles       every ending's title, as the page names it, one a line
//   ink          the story as an ink script, for the web bench's peer
// All of it UTF-8. And one that writes files:
//   corpus DIR   the fuzzer's seeds, one file per ending, in place of
//                whatever DIR held
// And one that reads the game's UTF-8 output from standard input:
//   transcript INPUT  that output as an ending's transcript keeps it, the
//                     game having been given the file INPUT
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "story/stories.h"
#include "tools/story_views.h"
#include "tools/transcript.h"

namespace {

const Story* const stories[] = {&es::nubolandia, NUBO_TRANSLATED_STORIES};

const Story* story_tagged(std::string_view language) {
    for (const Story* story : stories)
        if (story->language == language) return story;
    return nullptr;
}

std::string every_line(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// What the game's output ends with whenever it waits for an answer, and how
// much of the input it reads at once.
std::string engine_constants(const Story& story) {
    std::string text = "input_buffer_size " + std::to_string(input_buffer_size) + "\n";
    for (const std::string& tail : waits(story))
        text += "prompt_tail " + escaped(in_utf8(story, tail)) + "\n";
    return text;
}

bool write_corpus(const Story& story, const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const Walk& walk : ending_walks(story)) {
        std::ofstream file(folder / walk.scene->id, std::ios::binary);
        if (!(file << answers_to_end(walk)).flush()) {
            std::fprintf(stderr, "cannot write %s\n", (folder / walk.scene->id).c_str());
            return false;
        }
    }
    return true;
}

std::string view(const Story& story, std::string_view mode) {
    if (mode == "dot") return story_map_dot(story);
    if (mode == "walkthrough") return walkthrough_markdown(story);
    if (mode == "words") return every_line(story_words(story));
    if (mode == "pages") return page_line_counts(story);
    if (mode == "inputs") return ending_inputs(story);
    if (mode == "text") return every_line(story_texts(story));
    if (mode == "engine") return engine_constants(story);
    if (mode == "ink") return ink_script(story);
    if (mode == "titles") {
        std::string titles;
        for (const Scene* scene : story.scenes)
            if (scene->ending != nullptr) titles += in_utf8(story, scene->ending) + "\n";
        return titles;
    }
    if (mode == "chapters") {
        std::string firsts;
        for (const Chapter& chapter : story.chapters)
            firsts += std::string(chapter.first->id) + "\n";
        return firsts;
    }
    return "";
}

// The views of one part of the story, named by a scene's id.
std::string view(const Story& story, std::string_view mode, std::string_view id) {
    if (mode == "menu") return menu_input(story, id);
    if (mode == "dot")
        for (const Chapter& chapter : story.chapters)
            if (chapter.first->id == id) return chapter_map_dot(story, chapter);
    return "";
}

// Everything left to read from `stream`.
std::string whole(std::istream& stream) {
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The game's output, on standard input, as the transcript of the game given
// the file `input` keeps it; empty when that file cannot be read.
std::string transcript(const Story& story, std::string_view input) {
    std::ifstream typed{std::string(input), std::ios::binary};
    if (!typed) return "";
    return transcript_seen(story, whole(std::cin), whole(typed), NUBO_BUILD);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const Story* story = stories[0];
    if (args.size() >= 2 && args[0] == "--story") {
        story = story_tagged(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    std::string text;
    if (story != nullptr && args.size() == 2 && args[0] == "corpus")
        return write_corpus(*story, args[1]) ? 0 : 1;
    if (story != nullptr && args.size() == 1) text = view(*story, args[0]);
    if (story != nullptr && args.size() == 2)
        text =
            args[0] == "transcript" ? transcript(*story, args[1]) : view(*story, args[0], args[1]);
    if (text.empty()) {
        std::fputs(
            "usage: story_tool [--story LANGUAGE] "
            "dot|chapters|walkthrough|words|pages|inputs|engine|text|titles|ink\n"
            "       story_tool [--story LANGUAGE] dot|menu ID\n"
            "       story_tool [--story LANGUAGE] corpus DIR\n"
            "       story_tool [--story LANGUAGE] transcript INPUT < OUTPUT\n",
            stderr);
        return 2;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
