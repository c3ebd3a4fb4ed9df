#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "tools/story_views.h"

namespace {

const char* const menu_style = "style=\"rounded,filled\", fillcolor=\"#dce8f7\"";
const char* const ending_style = "peripheries=2, style=\"rounded,filled\", fillcolor=\"#e6e6e6\"";

// The parts of one story's map.
struct Map {
    const Story& story;

    // Text for a quoted DOT string.
    std::string dot_text(std::string_view text) const;
    std::string buffer_holding(const char* buffer, const char* text) const;
    std::string action_label(const StateAction& action) const;
    std::string node(const Scene& scene) const;
    std::string continuation(const Scene& scene, const std::string& condition) const;
    std::string edges(const Scene& scene) const;
    std::string graph(const std::string& title, std::span<const Scene* const> scenes) const;
};

std::string Map::dot_text(std::string_view text) const {
    std::string escaped;
    for (char c : in_utf8(story, text)) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string quoted(const std::string& dot) { return "\"" + dot + "\""; }

// A story buffer holding a text, as an edge's label says it.
std::string Map::buffer_holding(const char* buffer, const char* text) const {
    return dot_text(buffer_named(story, buffer).name) + " = \\\"" + dot_text(text) + "\\\"";
}

std::string Map::action_label(const StateAction& action) const {
    return action.buffer == nullptr ? "" : buffer_holding(action.buffer, action.text);
}

std::string joined_label(const std::string& first, const std::string& second) {
    if (first.empty()) return second;
    if (second.empty()) return first;
    return first + "\\n" + second;
}

std::string Map::node(const Scene& scene) const {
    const bool first = &scene == story.first;
    std::string attributes =
        "label=" + quoted(dot_text(scene.id) + "\\n" + dot_text(first_words(scene, 26)));
    if (first) attributes += ", penwidth=2.5";
    if (end_of(scene) == End::menu) attributes += std::string(", ") + menu_style;
    if (end_of(scene) == End::ending) attributes += std::string(", ") + ending_style;
    return "  " + quoted(scene.id) + " [" + attributes + "];\n";
}

std::string edge(const char* from, const char* to, const std::string& attributes) {
    return "  " + quoted(from) + " -> " + quoted(to) +
           (attributes.empty() ? "" : " [" + attributes + "]") + ";\n";
}

std::string Map::continuation(const Scene& scene, const std::string& condition) const {
    const Continuation& then = scene.then;
    std::string label = joined_label(condition, action_label(then.action));
    std::string attributes = then.pause ? "style=dashed" : "style=dotted";
    if (!label.empty()) attributes += ", label=" + quoted(label);
    return edge(scene.id, then.next->id, attributes);
}

std::string Map::edges(const Scene& scene) const {
    std::string dot;
    switch (end_of(scene)) {
        case End::menu:
            for (const MenuOption& option : scene.menu.options)
                dot += edge(scene.id, option.target->id,
                            "label=" + quoted(joined_label(dot_text(option.key),
                                                           action_label(option.action))));
            // Every other menu replays its own scene; the legend says so once.
            if (scene.menu.fallback != &scene)
                dot += edge(scene.id, scene.menu.fallback->id,
                            "label=\"any other\\nanswer\", color=gray45, fontcolor=gray35");
            break;
        case End::test: {
            const StateTest& test = scene.only_if;
            dot += continuation(scene, "if " + buffer_holding(test.buffer, test.text));
            // Where the test fails, the story ends, with the scene's title.
            const std::string end = std::string(scene.id) + "_end";
            dot += "  " + quoted(end) + " [label=" + quoted(dot_text(scene.ending)) + ", " +
                   ending_style + "];\n";
            dot += edge(scene.id, end.c_str(), "style=dotted, label=\"otherwise\"");
            break;
        }
        case End::go_on:
            dot += continuation(scene, "");
            break;
        case End::ending:
        case End::none:
            break;
    }
    return dot;
}

// The scenes a scene's way out leads to.
std::vector<const Scene*> targets(const Scene& scene) {
    std::vector<const Scene*> to;
    switch (end_of(scene)) {
        case End::menu:
            for (const MenuOption& option : scene.menu.options) to.push_back(option.target);
            to.push_back(scene.menu.fallback);
            break;
        case End::test:
        case End::go_on:
            to.push_back(scene.then.next);
            break;
        case End::ending:
        case End::none:
            break;
    }
    return to;
}

// The graph of these scenes: a box for each, the ways out of each, and, in a
// dashed box, each scene of another chapter they lead to.
std::string Map::graph(const std::string& title, std::span<const Scene* const> scenes) const {
    auto inside = [&](const Scene* scene) {
        return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
    };
    std::string nodes;
    std::vector<const Scene*> elsewhere;
    for (const Scene* scene : scenes) {
        nodes += node(*scene);
        for (const Scene* to : targets(*scene))
            if (!inside(to) && std::find(elsewhere.begin(), elsewhere.end(), to) == elsewhere.end())
                elsewhere.push_back(to);
    }
    for (const Scene* scene : elsewhere)
        nodes += "  " + quoted(scene->id) + " [label=" +
                 quoted(dot_text(scene->id) + "\\n" + dot_text(first_words(*scene, 26))) +
                 ", style=\"rounded,dashed\"];\n";

    std::string dot =
        "digraph nubolandia {\n"
        "  graph [fontname=\"DejaVu Sans\", fontsize=11, nodesep=0.25, ranksep=0.4,\n"
        "         labelloc=b, labeljust=l, label=\"" +
        title +
        ": each box is a scene, its id and how it begins.\\l"
        "Solid arrow: a key typed at the menu (blue boxes), with the story state it writes.\\l"
        "Dashed arrow: the story goes on after a pause (Enter). Dotted: it goes on at once.\\l"
        "Double border: an ending. Thick border: the first scene. " +
        (elsewhere.empty() ? "" : "Dashed box: a scene of another chapter.\\l") +
        "Any answer that is no key replays the menu's own scene, but for the first menu.\\l\"];\n"
        "  node [shape=box, style=rounded, fontname=\"DejaVu Sans\", fontsize=10];\n"
        "  edge [fontname=\"DejaVu Sans\", fontsize=10];\n"
        "\n" +
        nodes + "\n";
    for (const Scene* scene : scenes) dot += edges(*scene);
    return dot + "}\n";
}

const char* const do_not_edit =
    "// from the game's tables: regenerate it (target story_docs), do not edit it.\n";

}  // namespace

std::string story_map_dot(const Story& story) {
    return "// The scenes of Nubolandia and the ways between them, written by story_tool dot\n" +
           std::string(do_not_edit) + Map{story}.graph("Nubolandia, scene by scene", story.scenes);
}

std::span<const Scene* const> chapter_scenes(const Story& story, const Chapter& chapter) {
    auto first = std::find(story.scenes.begin(), story.scenes.end(), chapter.first);
    auto last = first + 1;
    while (last != story.scenes.end() &&
           std::none_of(story.chapters.begin(), story.chapters.end(),
                        [&](const Chapter& other) { return other.first == *last; }))
        ++last;
    return {first, last};
}

std::string chapter_map_dot(const Story& story, const Chapter& chapter) {
    return "// One chapter of Nubolandia, written by story_tool dot " +
           std::string(chapter.first->id) + "\n" + do_not_edit +
           Map{story}.graph(chapter.title, chapter_scenes(story, chapter));
}
