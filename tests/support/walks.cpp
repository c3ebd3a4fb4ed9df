/*
 * Finds walks by a breadth-first search over pairs of scene and story state. Each dequeued walk is
 * recorded, and go extends it to a successor only when that pair is new. So each pair keeps the
 * first walk the queue meets, and among siblings the option listed first wins. A successor's
 * answers are the walk's answers, one Enter for each page break of the scene left, and the typed
 * key or pause.
 */
#include "support/walks.h"

#include <deque>
#include <set>
#include <utility>

namespace {

StoryState after(const StoryState& state, const StateAction& action) {
    StoryState next = state;
    if (action.buffer != nullptr) next[action.buffer] = action.text;
    return next;
}

std::string read(const StoryState& state, const char* buffer) {
    // Buffers are matched by pointer, not by their text; an unwritten buffer reads as empty.
    auto found = state.find(buffer);
    return found == state.end() ? "" : found->second;
}

bool holds(const StateTest& test, const StoryState& state) {
    return read(state, test.buffer) == test.text;
}

}  // namespace

std::string answers_for_pages(const Scene& scene) {
    // One Enter between each two pages: three pages give two newlines.
    return std::string(scene.pages.size() - 1, '\n');
}

bool ends_here(const Scene& scene, const StoryState& state) {
    if (ends_in_menu(scene)) return false;
    // A tested scene whose test fails on the state at arrival stops the story there.
    if (is_tested(scene) && !holds(scene.only_if, state)) return true;
    return scene.then.next == nullptr;
}

std::string answers_to_end(const Walk& walk) {
    // The final newline answers the ending's own last wait.
    return walk.answers + answers_for_pages(*walk.scene) + "\n";
}

std::string page_text(const Page& page, const StoryState& state) {
    std::string text;
    for (const Line& line : page) {
        text += line.text;
        if (line.buffer != nullptr) text += read(state, line.buffer) + line.rest;
        text += '\n';
    }
    return text;
}

std::vector<Walk> every_walk(const Scene& first) {
    std::vector<Walk> walks;
    std::set<std::pair<const Scene*, StoryState>> seen;
    std::deque<Walk> queue = {{&first, {}, "", {&first}, {}}};
    seen.insert({&first, {}});

    auto go = [&](const Walk& from, const Scene* to, StoryState state, const std::string& answer,
                  const char* key) {
        if (!seen.insert({to, state}).second) return;
        Walk walk = {to, std::move(state), from.answers + answers_for_pages(*from.scene) + answer,
                     from.path, from.keys};
        walk.path.push_back(to);
        if (key != nullptr) walk.keys.push_back(key);
        queue.push_back(std::move(walk));
    };

    while (!queue.empty()) {
        Walk walk = std::move(queue.front());
        queue.pop_front();
        const Scene& scene = *walk.scene;
        if (ends_in_menu(scene)) {
            for (const MenuOption& option : scene.menu.options)
                go(walk, option.target, after(walk.state, option.action),
                   std::string(option.key) + "\n", option.key);
        } else if (!ends_here(scene, walk.state)) {
            const Continuation& then = scene.then;
            // A pause adds one Enter; no key is typed, so keys stay as they were.
            go(walk, then.next, after(walk.state, then.action), then.pause ? "\n" : "", nullptr);
        }
        walks.push_back(std::move(walk));
    }
    return walks;
}
