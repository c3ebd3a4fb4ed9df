// The story in ink, the scripting language of a well-known runtime for
// branching stories on the web: the web bench builds a page on that runtime
// from this script and measures ours against it, the same text played the
// same way. It is a yardstick, not a second game: nothing ships it.
//
// Each scene is a knot, each pause a choice of one, each menu its options,
// the quit word and a fallback for any other word; the story's buffers are
// variables. The choices' texts are for the bench's page, which maps the
// player's answer onto them: a menu's keys and quit word as they are typed,
// "(enter)" at a pause and "(close)" at the ending, and "(other)" for any
// other word at a menu.
#include <string>
#include <string_view>

#include "console/runner.h"
#include "tools/story_views.h"

namespace {

// Ink's runtime drops an empty line, trims the blanks around a line and
// joins a run of them: a no-break space stands in for each that the game
// writes where ink would lose it. Every sign that means something in ink is
// escaped, and so is the first character of a line, which could open a
// choice, a gather, a knot or a declaration. The script is UTF-8, whatever
// this file's literals are compiled to.
const std::string kept_blank(reinterpret_cast<const char*>(u8"\u00A0"));

std::string ink_text(std::string_view text, bool starts_line) {
    static constexpr std::string_view signs = "\\{}[]|#/<>-*+=~";
    std::string ink;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const bool lost = at == 0 || at + 1 == text.size() || text[at - 1] == ' ' || text[at + 1] == ' ';
        if (c == ' ' && lost) {
            ink += kept_blank;
            continue;
        }
        if ((at == 0 && starts_line) || signs.find(c) != std::string_view::npos) ink += '\\';
        ink += c;
    }
    return ink;
}

std::string ink_line(const Story& story, const char* text) {
    const std::string utf8 = in_utf8(story, text);
    return (utf8.empty() ? kept_blank : ink_text(utf8, true)) + "\n";
}

std::string knot(const Scene& scene) { return std::string("scene_") + scene.id; }

std::string pause(const Story& story) {
    return ink_line(story, "") + ink_line(story, story.texts.pause) + "+ [(enter)]\n-\n";
}

std::string assignment(const Story& story, const StateAction& action) {
    if (action.buffer == nullptr) return "";
    return std::string("~ ") + buffer_named(story, action.buffer).name + " = \"" + in_utf8(story, action.text) +
           "\"\n";
}

std::string page_line(const Story& story, const Line& line) {
    if (line.buffer == nullptr) return ink_line(story, line.text);
    const std::string before = in_utf8(story, line.text);
    return ink_text(before, true) + "{" + buffer_named(story, line.buffer).name + "}" +
           ink_text(in_utf8(story, line.rest), before.empty()) + "\n";
}

std::string menu(const Story& story, const Scene& scene) {
    std::string ink = ink_line(story, "");
    for_each_menu_line(scene.menu, [&](const MenuLine& line) {
        ink += ink_line(story, (std::string(line.first) + line.second + line.third).c_str());
    });
    ink += ink_line(story, "") + ink_line(story, story.texts.menu_prompt);
    for (const MenuOption& option : scene.menu.options)
        ink += std::string("+ [") + option.key + "]\n" + assignment(story, option.action) + "-> " +
               knot(*option.target) + "\n";
    ink += std::string("+ [") + story.texts.quit + "] -> END\n";
    return ink + "+ [(other)] -> " + knot(*scene.menu.fallback) + "\n";
}

std::string ending(const Story& story) {
    std::string ink;
    for (const char* line : story.texts.ending) ink += ink_line(story, line);
    return ink + "+ [(close)]\n" + ink_line(story, "") + "-> END\n";
}

std::string go_on(const Story& story, const Continuation& then) {
    return (then.pause ? pause(story) : "") + assignment(story, then.action) + "-> " + knot(*then.next) + "\n";
}

std::string scene_knot(const Story& story, const Scene& scene) {
    std::string ink = "=== " + knot(scene) + " ===\n";
    bool first = true;
    for (const Page& page : scene.pages) {
        if (!first) ink += pause(story);
        first = false;
        ink += ink_line(story, "");
        for (const Line& line : page) ink += page_line(story, line);
    }
    switch (end_of(scene)) {
        case End::menu:
            return ink + menu(story, scene);
        case End::go_on:
            return ink + go_on(story, scene.then);
        case End::test:
            // Where the test fails the story ends here.
            return ink + "{ " + buffer_named(story, scene.only_if.buffer).name + " == \"" +
                   in_utf8(story, scene.only_if.text) + "\": -> " + knot(scene) + "_then }\n" + ending(story) +
                   "=== " + knot(scene) + "_then ===\n" + go_on(story, scene.then);
        case End::ending:
            return ink + ending(story);
        case End::none:
            break;
    }
    return ink + "-> END\n";
}

}  // namespace

std::string ink_script(const Story& story) {
    std::string ink;
    for (const StoryBuffer& buffer : story.buffers) ink += std::string("VAR ") + buffer.name + " = \"\"\n";
    for (const char* line : story.banner) ink += ink_line(story, line);
    ink += "-> " + knot(*story.first) + "\n";
    for (const Scene* scene : story.scenes) ink += scene_knot(story, *scene);
    return ink;
}
