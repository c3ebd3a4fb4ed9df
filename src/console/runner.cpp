#include "console/runner.h"

#include <cstring>

#include "console/console.h"

namespace {

// What a form decides: the scene to run next, or, when there is none, how the
// run ended.
struct Next {
    const Scene* scene;
    Outcome outcome = Outcome::ending;
};

Next stop(Outcome outcome) { return {nullptr, outcome}; }

void perform(const StateAction& action) {
    if (action.buffer != nullptr) std::strcpy(action.buffer, action.text);
}

bool holds(const StateTest& test) { return std::strcmp(test.buffer, test.text) == 0; }

// The pause form: waits for Enter; false when the input has ended.
bool pause() {
    write_line("");
    write_line(pause_line);
    return ask("");
}

// The menu form: shows the options and decides on the player's word.
Next menu(const Scene& scene) {
    const Menu& list = scene.menu;
    write_line("");
    for_each_menu_line(
        list, [](const MenuLine& line) { write_joined(line.first, line.second, line.third); });
    write_line("");
    if (!ask(menu_prompt)) return stop(Outcome::input_ended);

    for (const MenuOption& option : list.options) {
        if (std::strcmp(word_buffer, option.key) == 0) {
            perform(option.action);
            return {option.target};
        }
    }
    if (std::strcmp(word_buffer, quit_word) == 0) return stop(Outcome::salir);
    return {list.fallback};
}

// The ending form: the last answer closes the game.
Next ending() {
    for (const char* line : ending_lines) write_line(line);
    if (!ask("")) return stop(Outcome::input_ended);
    write_line("");
    return stop(Outcome::ending);
}

void write_page_line(const Line& line) {
    if (line.buffer == nullptr)
        write_line(line.text);
    else
        write_joined(line.text, line.buffer, line.rest);
}

// Every page opens with an empty line; a pause stands between two pages.
bool tell_pages(const Scene& scene) {
    bool first = true;
    for (const Page& page : scene.pages) {
        if (!first && !pause()) return false;
        first = false;
        write_line("");
        for (const Line& line : page) write_page_line(line);
    }
    return true;
}

Next go_on(const Continuation& then) {
    if (then.pause && !pause()) return stop(Outcome::input_ended);
    perform(then.action);
    return {then.next};
}

Next run_scene(const Scene& scene) {
    if (!tell_pages(scene)) return stop(Outcome::input_ended);
    switch (end_of(scene)) {
        case End::menu:
            return menu(scene);
        case End::test:
            if (holds(scene.only_if)) return go_on(scene.then);
            break;
        case End::go_on:
            return go_on(scene.then);
        case End::ending:
            break;
    }
    return ending();
}

}  // namespace

Outcome run_story(const Scene& first) {
    Next next = {&first};
    while (next.scene != nullptr) next = run_scene(*next.scene);
    flush_output();
    return output_failed() ? Outcome::output_lost : next.outcome;
}
