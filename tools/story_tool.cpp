// Writes a view of the story, worked out from its tables, to standard output:
//   story_tool dot          the scene graph, for Graphviz
//   story_tool dot ID       the same for the chapter that begins at scene ID
//   story_tool chapters     the first scene of each chapter, one a line
//   story_tool walkthrough  the fewest answers to every ending, in Markdown
//   story_tool words        every word of the story's text, one a line
//   story_tool pages        each scene's page line counts
//   story_tool inputs       each ending's id and the whole input that plays it
//   story_tool menu ID      the input that brings a fresh game to ID's menu
//   story_tool engine       the engine's prompts and input buffer size
//   story_tool text         every text the player reads, each once, one a line
// All of it UTF-8. And one that writes files:
//   story_tool corpus DIR   the fuzzer's seeds, one file per ending, in place
//                           of whatever DIR held
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/runner.h"
#include "tools/story_views.h"

namespace {

std::string every_line(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// What the game's output ends with whenever it waits for an answer, and how
// much of the input it reads at once.
std::string engine_constants() {
    const std::string blank_line = "\\n";
    std::string text = "input_buffer_size " + std::to_string(input_buffer_size) + "\n";
    for (const std::string& tail :
         {std::string(pause_line) + blank_line,
          std::string(std::end(ending_lines)[-1]) + blank_line,
          blank_line + blank_line + menu_prompt, std::string(redo_line) + blank_line + menu_prompt})
        text += "prompt_tail " + tail + "\n";
    return text;
}

bool write_corpus(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const Walk& walk : ending_walks()) {
        std::ofstream file(folder / walk.scene->id, std::ios::binary);
        if (!(file << answers_to_end(walk)).flush()) {
            std::fprintf(stderr, "cannot write %s\n", (folder / walk.scene->id).c_str());
            return false;
        }
    }
    return true;
}

std::string view(std::string_view mode) {
    if (mode == "dot") return story_map_dot();
    if (mode == "walkthrough") return walkthrough_markdown();
    if (mode == "words") return every_line(story_words());
    if (mode == "pages") return page_line_counts();
    if (mode == "inputs") return ending_inputs();
    if (mode == "text") return every_line(story_texts());
    if (mode == "engine") return engine_constants();
    if (mode == "chapters") {
        std::string firsts;
        for (const Chapter& chapter : chapters) firsts += std::string(chapter.first->id) + "\n";
        return firsts;
    }
    return "";
}

// The views of one part of the story, named by a scene's id.
std::string view(std::string_view mode, std::string_view id) {
    if (mode == "menu") return menu_input(id);
    if (mode == "dot")
        for (const Chapter& chapter : chapters)
            if (chapter.first->id == id) return chapter_map_dot(chapter);
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "corpus") return write_corpus(argv[2]) ? 0 : 1;
    std::string text = argc == 2 ? view(argv[1]) : argc == 3 ? view(argv[1], argv[2]) : "";
    if (text.empty()) {
        std::fputs(
            "usage: story_tool dot|chapters|walkthrough|words|pages|inputs|engine|text\n"
            "       story_tool dot|menu ID\n"
            "       story_tool corpus DIR\n",
            stderr);
        return 2;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
