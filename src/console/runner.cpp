#include "console/runner.h"

#include <cstring>

#include "console/console.h"
#include "console/stream.h"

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
bool pause(const Story& story) {
    announce({Part::pause, &story});
    write_line("");
    write_line(story.texts.pause);
    return ask("", story.texts.redo);
}

// The menu form: shows the options and decides on the player's word.
Next menu(const Story& story, const Scene& scene) {
    const Menu& list = scene.menu;
    announce({Part::menu, &story, &scene});
    write_line("");
    for_each_menu_line(
        list, [](const MenuLine& line) { write_joined(line.first, line.second, line.third); });
    write_line("");
    if (!ask(story.texts.menu_prompt, story.texts.redo)) return stop(Outcome::input_ended);

    for (const MenuOption& option : list.options) {
        if (std::strcmp(word_buffer, option.key) == 0) {
            perform(option.action);
            return {option.target};
        }
    }
    if (std::strcmp(word_buffer, story.texts.quit) == 0) return stop(Outcome::quit);
    return {list.fallback};
}

// The ending form: the last answer closes the game.
Next ending(const Story& story, const Scene& scene) {
    announce({Part::ending, &story, &scene});
    for (const char* line : story.texts.ending) write_line(line);
    if (!ask("", story.texts.redo)) return stop(Outcome::input_ended);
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
bool tell_pages(const Story& story, const Scene& scene) {
    size_t number = 0;
    for (const Page& page : scene.pages) {
        if (number > 0 && !pause(story)) return false;
        announce({Part::page, &story, &scene, ++number});
        write_line("");
        for (const Line& line : page) write_page_line(line);
    }
    return true;
}

Next go_on(const Story& story, const Continuation& then) {
    if (then.pause && !pause(story)) return stop(Outcome::input_ended);
    perform(then.action);
    return {then.next};
}

Next run_scene(const Story& story, const Scene& scene) {
    if (!tell_pages(story, scene)) return stop(Outcome::input_ended);
    switch (end_of(scene)) {
        case End::menu:
            return menu(story, scene);
        case End::test:
            if (holds(scene.only_if)) return go_on(story, scene.then);
            break;
        case End::go_on:
            return go_on(story, scene.then);
        case End::ending:
            break;
        case End::none:
            return stop(Outcome::no_way_out);
    }
    return ending(story, scene);
}

}  // namespace

Outcome run_story(const Story& story) {
    for (const StoryBuffer& buffer : story.buffers) std::memset(buffer.bytes, 0, text_buffer_size);
    for (const char* line : story.banner) write_line(line);
    Next next = {story.first};
    while (next.scene != nullptr) next = run_scene(story, *next.scene);
    flush_output();
    return output_failed() ? Outcome::output_lost : next.outcome;
}
