#include "tools/story_views.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "story/story.h"
#include "tools/walks.h"

namespace {

// The story buffers by name, for the edges and notes that speak of them.
struct StoryBuffer {
    const char* buffer;
    const char* name;
    const char* what_sets_it;  // in words, for the walkthrough
};

const StoryBuffer story_buffers[] = {
    {juice_colour, "juice_colour", "the juice order"},
    {crash_flag, "crash_flag", "the racing crash"},
};

const StoryBuffer& buffer_named(const char* buffer) {
    return *std::find_if(std::begin(story_buffers), std::end(story_buffers),
                         [&](const StoryBuffer& known) { return known.buffer == buffer; });
}

std::string first_line(const Scene& scene) { return scene.pages.begin()->begin()->text; }

bool is_ending(const Scene& scene) {
    return !ends_in_menu(scene) && !is_tested(scene) && scene.then.next == nullptr;
}

// Graphviz ---------------------------------------------------------------

const char* const ending_style = "peripheries=2, style=\"rounded,filled\", fillcolor=\"#e6e6e6\"";

// Text for a quoted DOT string.
std::string dot_text(std::string_view latin1) {
    std::string escaped;
    for (char c : latin1_to_utf8(latin1)) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string quoted(const std::string& dot) { return "\"" + dot + "\""; }

// Enough of the scene's first line to recognise it.
std::string first_words(const Scene& scene) {
    constexpr size_t enough = 26;
    const std::string line = first_line(scene);
    if (line.size() <= enough) return line;
    size_t cut = line.rfind(' ', enough);
    return line.substr(0, cut == std::string::npos ? enough : cut) + "...";
}

// A story buffer holding a text, as an edge's label says it.
std::string buffer_holding(const char* buffer, const char* text) {
    return dot_text(buffer_named(buffer).name) + " = \\\"" + dot_text(text) + "\\\"";
}

std::string action_label(const StateAction& action) {
    return action.buffer == nullptr ? "" : buffer_holding(action.buffer, action.text);
}

std::string joined_label(const std::string& first, const std::string& second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    return first + "\\n" + second;
}

std::string node(const Scene& scene, bool first) {
    std::string attributes =
        "label=" + quoted(dot_text(scene.id) + "\\n" + dot_text(first_words(scene)));
    if (first) attributes += ", penwidth=2.5";
    if (ends_in_menu(scene)) attributes += ", style=\"rounded,filled\", fillcolor=\"#dce8f7\"";
    if (is_ending(scene)) attributes += std::string(", ") + ending_style;
    return "  " + quoted(scene.id) + " [" + attributes + "];\n";
}

std::string edge(const char* from, const char* to, const std::string& attributes) {
    return "  " + quoted(from) + " -> " + quoted(to) +
           (attributes.empty() ? "" : " [" + attributes + "]") + ";\n";
}

std::string continuation(const Scene& scene, const std::string& condition) {
    const Continuation& then = scene.then;
    std::string label = joined_label(condition, action_label(then.action));
    std::string attributes = then.pause ? "style=dashed" : "style=dotted";
    if (!label.empty()) attributes += ", label=" + quoted(label);
    return edge(scene.id, then.next->id, attributes);
}

std::string edges(const Scene& scene) {
    std::string dot;
    if (ends_in_menu(scene)) {
        for (const MenuOption& option : scene.menu.options)
            dot += edge(
                scene.id, option.target->id,
                "label=" + quoted(joined_label(dot_text(option.key), action_label(option.action))));
        // Every other menu replays its own scene; the legend says so once.
        if (scene.menu.fallback != &scene)
            dot += edge(scene.id, scene.menu.fallback->id,
                        "label=\"any other\\nanswer\", color=gray45, fontcolor=gray35");
    } else if (is_tested(scene)) {
        const StateTest& test = scene.only_if;
        dot += continuation(scene, "if " + buffer_holding(test.buffer, test.text));
        const std::string fin = std::string(scene.id) + "_fin";
        dot += "  " + quoted(fin) + " [label=\"Fin\", " + ending_style + "];\n";
        dot += edge(scene.id, fin.c_str(), "style=dotted, label=\"otherwise\"");
    } else if (scene.then.next != nullptr) {
        dot += continuation(scene, "");
    }
    return dot;
}

// Markdown ---------------------------------------------------------------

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
std::vector<const Scene*> scenes_setting(const StateTest& test) {
    auto sets = [&](const StateAction& action) {
        return action.buffer == test.buffer && std::string_view(action.text) == test.text;
    };
    std::vector<const Scene*> setters;
    for (const Scene* scene : all_scenes) {
        bool by_option = std::any_of(scene->menu.options.begin(), scene->menu.options.end(),
                                     [&](const MenuOption& option) { return sets(option.action); });
        if (by_option || sets(scene->then.action)) setters.push_back(scene);
    }
    return setters;
}

// A tested scene is an ending only while its test fails: say which.
std::string tested_ending_note(const Scene& scene) {
    const StateTest& test = scene.only_if;
    const StoryBuffer& buffer = buffer_named(test.buffer);
    const std::string id = code(scene.id), next = code(scene.then.next->id);
    std::string setters;
    for (const Scene* setter : scenes_setting(test))
        setters += (setters.empty() ? "" : " and ") + code(setter->id);
    return paragraph(id + " ends the game only while " + code(buffer.name) + " is not \"" +
                     test.text + "\"; " + setters + " set it (" + buffer.what_sets_it +
                     "), and after them " + id + " goes on to " + next + ". So " + id +
                     " is the ending reached without " + buffer.what_sets_it + ", and " + next +
                     " the one reached with it.");
}

// Words ------------------------------------------------------------------

bool is_letter(char c) {
    auto byte = static_cast<unsigned char>(c);
    bool ascii = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    bool accented = byte >= 0xc0 && byte != 0xd7 && byte != 0xf7;  // not the signs x and /
    return ascii || accented || c == '@';
}

// Every text of the scene the player reads.
std::vector<std::string> texts_of(const Scene& scene) {
    std::vector<std::string> texts;
    for (const Page& page : scene.pages) {
        for (const Line& line : page) {
            texts.push_back(line.text);
            if (line.rest != nullptr) texts.push_back(line.rest);
        }
    }
    auto value = [&](const StateAction& action) {
        if (action.text != nullptr) texts.push_back(action.text);
    };
    if (ends_in_menu(scene)) {
        texts.push_back(scene.menu.header);
        for (const MenuOption& option : scene.menu.options) {
            texts.insert(texts.end(), option.label.begin(), option.label.end());
            value(option.action);
        }
        texts.insert(texts.end(), scene.menu.info.begin(), scene.menu.info.end());
    }
    value(scene.then.action);
    return texts;
}

void add_words(const std::string& text, std::set<std::string>& words) {
    for (size_t at = 0; at < text.size();) {
        if (!is_letter(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && is_letter(text[end])) ++end;
        std::string word = latin1_to_utf8(text.substr(at, end - at));
        if (word.find('@') == std::string::npos) {
            words.insert(word);
        } else {
            for (char vowel : {'o', 'a'}) {
                std::string restored = word;
                std::replace(restored.begin(), restored.end(), '@', vowel);
                words.insert(restored);
            }
        }
        at = end;
    }
}

}  // namespace

std::string story_map_dot() {
    std::string dot =
        "// The scenes of Nubolandia and the ways between them, written by story_tool dot\n"
        "// from the game's tables: regenerate it (target story_docs), do not edit it.\n"
        "digraph nubolandia {\n"
        "  graph [fontname=\"DejaVu Sans\", fontsize=11, nodesep=0.25, ranksep=0.4,\n"
        "         labelloc=b, labeljust=l, label=\"Nubolandia, scene by scene: each box is a "
        "scene, "
        "its id and how it begins.\\l"
        "Solid arrow: a key typed at the menu (blue boxes), with the story state it writes.\\l"
        "Dashed arrow: the story goes on after a pause (Enter). Dotted: it goes on at once.\\l"
        "Double border: an ending. Thick border: the first scene. Any answer that is no key "
        "replays the menu's own scene, but for the first menu.\\l\"];\n"
        "  node [shape=box, style=rounded, fontname=\"DejaVu Sans\", fontsize=10];\n"
        "  edge [fontname=\"DejaVu Sans\", fontsize=10];\n"
        "\n";
    for (const Scene* scene : all_scenes) dot += node(*scene, scene == &intro);
    dot += "\n";
    for (const Scene* scene : all_scenes) dot += edges(*scene);
    dot += "}\n";
    return dot;
}

std::map<const Scene*, Walk> shortest_walks_to_endings() {
    std::map<const Scene*, Walk> shortest;
    for (Walk& walk : every_walk(intro))
        if (ends_here(*walk.scene, walk.state) && !shortest.count(walk.scene))
            shortest.emplace(walk.scene, std::move(walk));
    return shortest;
}

std::string walkthrough_markdown() {
    const std::map<const Scene*, Walk> shortest = shortest_walks_to_endings();

    std::string text =
        "# Nubolandia: the way to every ending (spoilers)\n\n" +
        paragraph("**Spoilers.** This page gives away how every ending of the game is reached.") +
        paragraph("For each of the " + std::to_string(shortest.size()) +
                  " endings, the fewest answers at menus that reach it from a fresh game. Type "
                  "each key at the next menu, in order, and press Enter at every page in between "
                  "(\"Pulsa enter\") and once more at the end (\"Pulsa enter para salir\"). Where "
                  "two ways take as many answers, the one that picks options listed earlier in "
                  "their menus, answer by answer, is given.");
    for (const Scene* scene : all_scenes)
        if (is_tested(*scene)) text += tested_ending_note(*scene);
    text +=
        "| Ending | Answers |\n"
        "|---|---|\n";
    for (const Scene* scene : all_scenes) {
        auto found = shortest.find(scene);
        if (found != shortest.end())
            text += "| " + code(scene->id) + " | " + code(keys_typed(found->second)) + " |\n";
    }
    text += "\n" + paragraph(
                       "Written by `story_tool walkthrough` from the game's tables and replayed "
                       "on the game by its tests: regenerate it (target `story_docs`), do not "
                       "edit it.");
    text.pop_back();  // one line end closes the file
    return text;
}

std::string ending_inputs() {
    const std::map<const Scene*, Walk> shortest = shortest_walks_to_endings();
    std::string text;
    for (const Scene* scene : all_scenes) {
        auto found = shortest.find(scene);
        if (found == shortest.end()) continue;
        text += std::string(scene->id) + " ";
        for (char c : answers_to_end(found->second))
            text += c == '\n' ? std::string("\\n") : std::string(1, c);
        text += "\n";
    }
    return text;
}

std::vector<std::string> story_texts() {
    std::vector<std::string> texts;
    std::set<std::string> seen;
    for (const Scene* scene : all_scenes)
        for (const std::string& text : texts_of(*scene))
            if (seen.insert(text).second) texts.push_back(latin1_to_utf8(text));
    return texts;
}

std::vector<std::string> story_words() {
    std::set<std::string> words;
    for (const Scene* scene : all_scenes)
        for (const std::string& text : texts_of(*scene)) add_words(text, words);
    return {words.begin(), words.end()};
}

std::string page_line_counts() {
    size_t widest = 0;
    for (const Scene* scene : all_scenes)
        widest = std::max(widest, std::string_view(scene->id).size());
    std::string listing;
    for (const Scene* scene : all_scenes) {
        std::string line = scene->id;
        line.resize(widest, ' ');
        for (const Page& page : scene->pages) (line += ' ') += std::to_string(page.size());
        listing += line + "\n";
    }
    return listing;
}
