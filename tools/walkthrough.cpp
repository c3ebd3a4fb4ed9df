#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <string_view>

#include "tools/story_views.h"
#include "tools/transcript.h"

namespace {

std::string code(const std::string& text) { return "`" + text + "`"; }

// A paragraph broken at blanks into lines of at most 80 characters.
std::string paragraph(const std::string& text) {
    constexpr size_t width = 80;
    std::string broken;
    size_t line_start = 0;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (broken.size() > line_start) {
            bool fits = broken.size() - line_start + 1 + word.size() <= width;
            broken += fits ? " " : "\n";
            if (!fits) line_start = broken.size();
        }
        broken += word;
    }
    return broken + "\n\n";
}

std::string keys_typed(const Walk& walk) {
    std::string typed;
    for (const std::string& key : walk.keys) typed += (typed.empty() ? "" : " ") + key;
    return typed;
}

// The scenes whose way out writes `text` into `buffer`.
std::vector<const Scene*> scenes_setting(const Story& story, const StateTest& test) {
    auto sets = [&](const StateAction& action) {
        return action.buffer == test.buffer && std::string_view(action.text) == test.text;
    };
    std::vector<const Scene*> setters;
    for (const Scene* scene : story.scenes) {
        bool by_option = std::any_of(scene->menu.options.begin(), scene->menu.options.end(),
                                     [&](const MenuOption& option) { return sets(option.action); });
        if (by_option || sets(scene->then.action)) setters.push_back(scene);
    }
    return setters;
}

// A tested scene is an ending only while its test fails: say which.
std::string tested_ending_note(const Story& story, const Scene& scene) {
    const StateTest& test = scene.only_if;
    const StoryBuffer& buffer = buffer_named(story, test.buffer);
    const std::string id = code(scene.id), next = code(scene.then.next->id);
    std::string setters;
    for (const Scene* setter : scenes_setting(story, test))
        setters += (setters.empty() ? "" : " and ") + code(setter->id);
    return paragraph(id + " ends the game only while " + code(buffer.name) + " is not \"" +
                     test.text + "\"; " + setters + " set it (" + buffer.what_sets_it +
                     "), and after them " + id + " goes on to " + next + ". So " + id +
                     " is the ending reached without " + buffer.what_sets_it + ", and " + next +
                     " the one reached with it.");
}

}  // namespace

std::string escaped(std::string_view text) {
    std::string line;
    for (char c : text) line += c == '\n' ? std::string("\\n") : std::string(1, c);
    return line;
}

std::vector<Walk> ending_walks(const Story& story) {
    std::map<const Scene*, Walk> shortest;
    for (Walk& walk : every_walk(story))
        if (ends_here(*walk.scene, walk.state) && !shortest.count(walk.scene))
            shortest.emplace(walk.scene, std::move(walk));
    std::vector<Walk> endings;
    for (const Scene* scene : story.scenes)
        if (auto found = shortest.find(scene); found != shortest.end())
            endings.push_back(found->second);
    return endings;
}

std::string ending_name(const Story& story, const Scene& scene) {
    return in_utf8(story, first_words(scene, 40));
}

std::string walkthrough_markdown(const Story& story) {
    const std::vector<Walk> endings = ending_walks(story);
    const std::string pause = in_utf8(story, story.texts.pause);
    const std::string close = in_utf8(story, std::end(story.texts.ending)[-1]);

    std::string text =
        "# Nubolandia: the way to every ending (spoilers)\n\n" +
        paragraph("**Spoilers.** This page gives away how every ending of the game is reached.") +
        paragraph("For each of the " + std::to_string(endings.size()) +
                  " endings, named by how it begins, the fewest answers at menus that reach it "
                  "from a fresh game. Type each key at the next menu, in order, and press Enter "
                  "at every page in between (\"" +
                  pause + "\") and once more at the end (\"" + close +
                  "\"). Where two ways take as many answers, the one that picks "
                  "options listed earlier in their menus, answer by answer, is given.") +
        paragraph(
            "At a menu, type the key: a bare Enter is no way past it. It answers with the "
            "last word typed, so it takes that option again where the menu has it, and "
            "otherwise, or before any word was typed, it replays the scene.");
    for (const Scene* scene : story.scenes)
        if (end_of(*scene) == End::test) text += tested_ending_note(story, *scene);
    text +=
        "| Ending | Answers | Scene |\n"
        "|---|---|---|\n";
    for (const Walk& walk : endings)
        text += "| " + ending_name(story, *walk.scene) + " | " + code(keys_typed(walk)) + " | " +
                code(walk.scene->id) + " |\n";
    text += '\n';
    text += paragraph(
        "Written by `story_tool walkthrough` from the game's tables and replayed on the game by "
        "its tests: regenerate it (target `story_docs`), do not edit it.");
    text.pop_back();  // one line end closes the file
    return text;
}

std::string ending_inputs(const Story& story) {
    std::string text;
    for (const Walk& walk : ending_walks(story))
        text += std::string(walk.scene->id) + " " + escaped(answers_to_end(walk)) + "\n";
    return text;
}

std::string menu_input(const Story& story, std::string_view id) {
    for (const Walk& walk : every_walk(story))
        if (walk.scene->id == id && end_of(*walk.scene) == End::menu)
            return std::string(walk.scene->id) + " " + escaped(answers_to_menu(walk)) + "\n";
    return "";
}

std::string transcript_seen(const Story& story, std::string output, std::string_view input,
                            std::string_view build) {
    for (size_t at; !build.empty() && (at = output.find(build)) != std::string::npos;)
        output.replace(at, build.size(), "{build}");
    std::vector<std::string> waits_seen;
    for (const std::string& wait : waits(story)) waits_seen.push_back(in_utf8(story, wait));
    return as_seen(output, in_utf8(story, input), waits_seen);
}
