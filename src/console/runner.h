// The four forms a scene is told with (page, pause, menu, ending) and the
// runner that tells one scene after another.
#pragma once

#include "console/scene.h"
#include "console/story.h"

// How a run of the story came to its end. The first three are a normal exit,
// and tests tell them apart; the last two are failures: a write that failed,
// and a table that gives a scene no way out.
enum class Outcome { ending, quit, input_ended, output_lost, no_way_out };

// The process's exit status for an outcome: 0 for a normal exit, 1 otherwise.
constexpr int exit_status(Outcome outcome) {
    return outcome == Outcome::output_lost || outcome == Outcome::no_way_out ? 1 : 0;
}

// Writes the story's banner, then tells its scenes from the first on until the
// story ends, every story buffer empty at the start. One current scene at a
// time: a transition replaces it, so no replay or path makes the run grow.
Outcome run_story(const Story& story);

// The menu's layout, which is no language's: the tools that work out what the
// game writes build on these, and the runner's fixture transcripts spell them
// out, so that a change here shows there.
inline constexpr const char* key_separator = "->";  // between an option's key and its label
inline constexpr const char* label_indent = "   ";  // before a label's further lines

// A line of a menu, as three texts written one after another, and what the
// line is: the header, an option's first line (its key first), a further
// line of an option's label, or information; an option's lines name it.
struct MenuLine {
    enum Kind { header, option, label, info };
    Kind kind;
    const char* first;
    const char* second = "";
    const char* third = "";
    const MenuOption* of = nullptr;
};

// Calls `show` with each line the menu form writes between its two empty
// lines: the header, each option's label lines, the information lines.
template <class Show>
constexpr void for_each_menu_line(const Menu& menu, Show show) {
    show(MenuLine{.kind = MenuLine::header, .first = menu.header});
    for (const MenuOption& option : menu.options) {
        bool first = true;
        for (const char* label : option.label) {
            show(first ? MenuLine{.kind = MenuLine::option, .first = option.key, .second = key_separator,
                                  .third = label, .of = &option}
                       : MenuLine{.kind = MenuLine::label, .first = label_indent, .second = label, .of = &option});
            first = false;
        }
    }
    for (const char* info : menu.info) show(MenuLine{.kind = MenuLine::info, .first = info});
}
