// Writes a view of the story, worked out from its tables, to standard output:
//   story_tool dot          the scene graph, for Graphviz
//   story_tool walkthrough  the fewest answers to every ending, in Markdown
//   story_tool words        every word of the story's text, one a line
//   story_tool pages        each scene's page line counts
//   story_tool inputs       each ending's id and the whole input that plays it
//   story_tool text         every text the player reads, each once, one a line
// All of it UTF-8.
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/story_views.h"

namespace {

std::string every_line(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string view(std::string_view mode) {
    if (mode == "dot") return story_map_dot();
    if (mode == "walkthrough") return walkthrough_markdown();
    if (mode == "words") return every_line(story_words());
    if (mode == "pages") return page_line_counts();
    if (mode == "inputs") return ending_inputs();
    if (mode == "text") return every_line(story_texts());
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    std::string text = argc == 2 ? view(argv[1]) : "";
    if (text.empty()) {
        std::fputs("usage: story_tool dot|walkthrough|words|pages|inputs|text\n", stderr);
        return 2;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
