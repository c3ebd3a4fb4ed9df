// The shape of a scene: the constant tables a story is made of (story.h holds
// them together), which the runner executes.
//
// A scene is its pages, told in order with a pause between each two, and then
// one way out, its `End`:
//   - a menu: the player's word picks an option; the story's quit word quits;
//     anything else replays the fallback scene from its first page;
//   - a continuation to the next scene (`then`), with or without a pause first;
//   - a continuation guarded by a test of story state (`only_if`): when the
//     test fails the story ends there;
//   - an ending (`.ending`, its title): the story ends with the ending form.
// A scene sets exactly one of them (a test's continuation and title belong to
// the test); the story's checks hold every table to it. A test ends the story
// where it fails, so a tested scene has a title too.
//
// Scenes point at each other directly, so a scene that names a missing one
// fails to link, with its name in the message.
#pragma once

#include <initializer_list>

struct Scene;

// Copies `text` into a story buffer when a transition is taken.
struct StateAction {
    char* buffer = nullptr;
    const char* text = nullptr;
};

// Holds when a story buffer reads exactly `text`.
struct StateTest {
    const char* buffer = nullptr;
    const char* text = nullptr;
};

// One line of a page. Nearly every line is plain text; a line may instead
// splice a story buffer between two fixed texts, as `spliced` builds it.
struct Line {
    const char* text;
    const char* buffer = nullptr;
    const char* rest = nullptr;

    constexpr Line(const char* plain) : text(plain) {}

private:
    constexpr Line(const char* before, const char* spliced_buffer, const char* after)
        : text(before), buffer(spliced_buffer), rest(after) {}
    friend constexpr Line spliced(const char* before, const char* buffer, const char* after);
};

constexpr Line spliced(const char* before, const char* buffer, const char* after) {
    return Line(before, buffer, after);
}

// The lists of a table are initializer lists: their arrays live as long as
// the constant scene that holds them, which is the whole run.
using Page = std::initializer_list<Line>;

// Shown as the key, "->" and the first label line; further label lines are
// indented by three blanks.
struct MenuOption {
    const char* key;
    const Scene* target;
    std::initializer_list<const char*> label;
    StateAction action = {};
};

struct Menu {
    const char* header = nullptr;
    std::initializer_list<MenuOption> options = {};
    std::initializer_list<const char*> info = {};  // lines after the options
    const Scene* fallback = nullptr;               // replayed on an unknown word
};

struct Continuation {
    const Scene* next = nullptr;
    bool pause = false;
    StateAction action = {};  // performed after the pause, before `next` starts
};

struct Scene {
    const char* id;
    std::initializer_list<Page> pages;
    Menu menu = {};
    StateTest only_if = {};  // guards `then`
    Continuation then = {};
    const char* ending = nullptr;  // the ending's title: the page names it, the terminal does not
};

enum class End { menu, go_on, test, ending, none };

// The scene's one way out, as its table sets it. Everything that follows a
// story switches on this. A table that sets none is broken: the story's
// checks refuse it, and should one run anyway, the runner stops there.
constexpr End end_of(const Scene& scene) {
    if (scene.menu.options.size() > 0) return End::menu;
    if (scene.only_if.buffer != nullptr) return End::test;
    if (scene.then.next != nullptr) return End::go_on;
    if (scene.ending != nullptr) return End::ending;
    return End::none;
}
