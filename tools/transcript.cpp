/*
 * Rebuilds, from the story's tables and form texts, what the game writes, so that tests can find
 * it in real output. page_text, ending_told and opening give the look of a page, an ending or a
 * scene's start; scenes_told finds those openings in an output; waits and as_seen put the player's
 * typed lines back where the game stopped for them.
 */
#include "tools/transcript.h"

#include <algorithm>
#include <iterator>
#include <utility>

std::string page_text(const Page& page, const StoryState& state) {
    std::string text = "\n";
    for (const Line& line : page) {
        text += line.text;
        if (line.buffer != nullptr) text += read(state, line.buffer) + line.rest;
        text += '\n';
    }
    return text;
}

std::string ending_told(const Story& story, const Scene& scene, const StoryState& state) {
    std::string text = page_text(scene.pages.end()[-1], state);
    for (const char* line : story.texts.ending) text += std::string(line) + "\n";
    return text + "\n";
}

std::string waiting_at_menu(const Story& story) {
    return "\n\n" + std::string(story.texts.menu_prompt) + "\n";
}

std::string opening(const Scene& scene) {
    std::string text = "\n";
    for (const Line& line : *scene.pages.begin()) {
        // A spliced line depends on the state, so the opening stops before it and reads the same
        // in every game.
        if (line.buffer != nullptr) break;
        text += std::string(line.text) + "\n";
    }
    return text;
}

std::vector<const Scene*> scenes_told(const std::string& output,
                                      std::span<const Scene* const> scenes) {
    std::vector<std::pair<size_t, const Scene*>> found;
    for (const Scene* scene : scenes) {
        const std::string begins = opening(*scene);
        // Searching again from at + 1 keeps every telling of a scene, overlapping ones included;
        // sorting the pairs by position then gives the order of telling.
        for (size_t at = output.find(begins); at != std::string::npos;
             at = output.find(begins, at + 1))
            found.push_back({at, scene});
    }
    std::sort(found.begin(), found.end());
    std::vector<const Scene*> told;
    for (const auto& [at, scene] : found) told.push_back(scene);
    return told;
}

std::vector<std::string> waits(const Story& story) {
    const FormTexts& texts = story.texts;
    return {std::string(texts.pause) + "\n", std::string(std::end(texts.ending)[-1]) + "\n",
            "\n\n" + std::string(texts.menu_prompt),
            std::string(texts.redo) + "\n" + texts.menu_prompt};
}

std::string as_seen(std::string_view output, std::string_view input,
                    const std::vector<std::string>& waits) {
    std::string seen;
    size_t from = 0;
    while (!input.empty()) {
        size_t waiting = std::string_view::npos;  // where the next wait ends
        for (const std::string& wait : waits)
            if (size_t at = output.find(wait, from); at != std::string_view::npos)
                waiting = std::min(waiting, at + wait.size());
        // The wait that ends first wins, and the typed line goes just after it. For example, with
        // output "A\npause\nB", waits {"pause\n"} and input "x", seen is "A\npause\nx\nB". Input
        // left over once no wait remains is not shown.
        if (waiting == std::string_view::npos) break;
        const size_t line_end = std::min(input.find('\n'), input.size());
        seen.append(output.substr(from, waiting - from)).append(input.substr(0, line_end)) += '\n';
        input.remove_prefix(std::min(line_end + 1, input.size()));
        from = waiting;
    }
    return seen.append(output.substr(from));
}
