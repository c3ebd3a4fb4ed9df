#include "tools/walks.h"

#include <algorithm>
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
    auto found = state.find(buffer);
    return found == state.end() ? "" : found->second;
}

bool holds(const StateTest& test, const StoryState& state) {
    return read(state, test.buffer) == test.text;
}

}  // namespace

std::string answers_for_pages(const Scene& scene) {
    return std::string(scene.pages.size() - 1, '\n');
}

bool ends_here(const Scene& scene, const StoryState& state) {
    if (ends_in_menu(scene)) return false;
    if (is_tested(scene) && !holds(scene.only_if, state)) return true;
    return scene.then.next == nullptr;
}

std::string answers_to_end(const Walk& walk) {
    return walk.answers + answers_for_pages(*walk.scene) + "\n";
}

std::string page_text(const Page& page, const StoryState& state) {
    std::string text = "\n";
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
            go(walk, then.next, after(walk.state, then.action), then.pause ? "\n" : "", nullptr);
        }
        walks.push_back(std::move(walk));
    }
    return walks;
}

Journey journey(const Scene& first, const std::vector<std::string>& menu_answers) {
    Journey planned = {"", {&first}};
    StoryState state;
    const Scene* scene = &first;
    auto answer = menu_answers.begin();
    std::string word;  // as the game's word buffer: an empty answer keeps it
    auto go = [&](const Scene* next) {
        scene = next;
        planned.path.push_back(next);
    };
    for (;;) {
        planned.input += answers_for_pages(*scene);
        if (ends_here(*scene, state)) {
            planned.input += "\n";
            return planned;
        }
        if (!ends_in_menu(*scene)) {
            if (scene->then.pause) planned.input += "\n";
            state = after(state, scene->then.action);
            go(scene->then.next);
            continue;
        }
        if (answer == menu_answers.end()) return planned;
        planned.input += *answer + "\n";
        if (!answer->empty()) word = answer->substr(0, answer->find(' '));
        ++answer;
        const MenuOption* chosen = nullptr;
        for (const MenuOption& option : scene->menu.options)
            if (word == option.key) chosen = &option;
        if (chosen != nullptr) {
            state = after(state, chosen->action);
            go(chosen->target);
        } else if (word == "salir") {
            return planned;
        } else {
            go(scene->menu.fallback);
        }
    }
}

std::string opening(const Scene& scene) {
    std::string text = "\n";
    for (const Line& line : *scene.pages.begin()) {
        if (line.buffer != nullptr) break;
        text += std::string(line.text) + "\n";
    }
    return text;
}

std::vector<const Scene*> scenes_told(const std::string& output,
                                      const std::vector<const Scene*>& story) {
    std::vector<std::pair<size_t, const Scene*>> found;
    for (const Scene* scene : story) {
        const std::string begins = opening(*scene);
        for (size_t at = output.find(begins); at != std::string::npos;
             at = output.find(begins, at + 1))
            found.push_back({at, scene});
    }
    std::sort(found.begin(), found.end());
    std::vector<const Scene*> told;
    for (const auto& [at, scene] : found) told.push_back(scene);
    return told;
}
