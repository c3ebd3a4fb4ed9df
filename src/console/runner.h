// The four forms a scene is told with (page, pause, menu, ending) and the
// runner that tells one scene after another.
#pragma once

#include "console/scene.h"

// How a run of the story came to its end. The first three are a normal exit
// with status 0, and tests tell them apart; `output_lost`, a write that
// failed, is the one failure, with status 1.
enum class Outcome { ending, salir, input_ended, output_lost };

// Tells scenes from `first` on until the story ends. One current scene at a
// time: a transition replaces it, so no replay or path makes the run grow.
Outcome run_story(const Scene& first);

// The forms' own texts. The tools that work out what the game writes build on
// these; the runner's fixture transcripts spell them out, so that a change
// here shows there.
inline constexpr const char* pause_line = "Pulsa enter";  // after an empty line
inline constexpr const char* ending_lines[] = {"", "Fin", "", "Pulsa enter para salir"};
inline constexpr const char* menu_prompt = ">";
inline constexpr const char* quit_word = "salir";
inline constexpr const char* key_separator = "->";  // between an option's key and its label
inline constexpr const char* label_indent = "   ";  // before a label's further lines

// A line of a menu, as three texts written one after another.
struct MenuLine {
    const char* first;
    const char* second = "";
    const char* third = "";
};

// Calls `show` with each line the menu form writes between its two empty
// lines: the header, each option's label lines, the information lines.
template <class Show>
constexpr void for_each_menu_line(const Menu& menu, Show show) {
    show(MenuLine{menu.header});
    for (const MenuOption& option : menu.options) {
        bool first = true;
        for (const char* label : option.label) {
            show(first ? MenuLine{option.key, key_separator, label}
                       : MenuLine{label_indent, label});
            first = false;
        }
    }
    for (const char* info : menu.info) show(MenuLine{info});
}
