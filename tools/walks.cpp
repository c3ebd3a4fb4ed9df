#include "tools/walks.h"

#include <algorithm>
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

// The walk one transition further on, `answer` being what the player types
// after the pages of the scene left.
Walk step(const Walk& from, const Scene* to, const StateAction& action, const std::string& answer,
          const char* key) {
    Walk walk = {to, after(from.state, action),
                 from.answers + answers_for_pages(*from.scene) + answer, from.path, from.keys};
    walk.path.push_back(to);
    if (key != nullptr) walk.keys.push_back(key);
    return walk;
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

std::string answers_to_menu(const Walk& walk) {
    return walk.answers + answers_for_pages(*walk.scene);
}

std::string answers_to_end(const Walk& walk) { return answers_to_menu(walk) + "\n"; }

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

    // Keeps a walk unless its scene was reached in the same state before, then
    // follows the continuations from there, which take no answer at a menu.
    auto reach = [&](Walk walk) {
        while (seen.insert({walk.scene, walk.state}).second) {
            walks.push_back(walk);
            const Scene& scene = *walk.scene;
            if (ends_in_menu(scene) || ends_here(scene, walk.state)) return;
            const Continuation& then = scene.then;
            walk = step(walk, then.next, then.action, then.pause ? "\n" : "", nullptr);
        }
    };

    // Round by round, one more menu answer each. A round keeps the order of the
    // round before it and takes each menu's options in the order shown, so
    // among walks with as many answers the first found picks earlier options.
    reach({&first, {}, "", {&first}, {}});
    for (size_t round = 0, next_round = walks.size(); round < walks.size();
         round = next_round, next_round = walks.size()) {
        for (size_t at = round; at < next_round; ++at) {
            const Walk from = walks[at];  // a copy: `walks` grows meanwhile
            for (const MenuOption& option : from.scene->menu.options)
                reach(step(from, option.target, option.action, std::string(option.key) + "\n",
                           option.key));
        }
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

std::string ending_told(const Scene& scene, const StoryState& state) {
    return page_text(scene.pages.end()[-1], state) + "\nFin\n\nPulsa enter para salir\n\n";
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
