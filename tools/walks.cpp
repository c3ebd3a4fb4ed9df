#include "tools/walks.h"

#include <set>
#include <utility>

#include "console/console.h"

namespace {

StoryState after(const StoryState& state, const StateAction& action) {
    StoryState next = state;
    if (action.buffer != nullptr) next[action.buffer] = action.text;
    return next;
}

bool holds(const StateTest& test, const StoryState& state) {
    return read(state, test.buffer) == test.text;
}

// The continuation the story takes from this scene without an answer at a
// menu, or null where it stops at a menu or ends.
const Continuation* goes_on(const Scene& scene, const StoryState& state) {
    switch (end_of(scene)) {
        case End::menu:
        case End::ending:
        case End::none:
            return nullptr;
        case End::test:
            return holds(scene.only_if, state) ? &scene.then : nullptr;
        case End::go_on:
            return &scene.then;
    }
    return nullptr;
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

std::string read(const StoryState& state, const char* buffer) {
    auto found = state.find(buffer);
    return found == state.end() ? "" : found->second;
}

std::string answers_for_pages(const Scene& scene) {
    return std::string(scene.pages.size() - 1, '\n');
}

bool ends_here(const Scene& scene, const StoryState& state) {
    return end_of(scene) != End::menu && goes_on(scene, state) == nullptr;
}

std::string answers_to_menu(const Walk& walk) {
    return walk.answers + answers_for_pages(*walk.scene);
}

std::string answers_to_end(const Walk& walk) { return answers_to_menu(walk) + "\n"; }

std::vector<Walk> every_walk(const Story& story) {
    std::vector<Walk> walks;
    std::set<std::pair<const Scene*, StoryState>> seen;

    // Keeps a walk unless its scene was reached in the same state before, then
    // follows the continuations from there, which take no answer at a menu.
    auto reach = [&](Walk walk) {
        while (seen.insert({walk.scene, walk.state}).second) {
            walks.push_back(walk);
            const Continuation* then = goes_on(*walk.scene, walk.state);
            if (then == nullptr) return;
            walk = step(walk, then->next, then->action, then->pause ? "\n" : "", nullptr);
        }
    };

    // Round by round, one more menu answer each. A round keeps the order of the
    // round before it and takes each menu's options in the order shown, so
    // among walks with as many answers the first found picks earlier options.
    reach({story.first, {}, "", {story.first}, {}});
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

Journey journey(const Story& story, const std::vector<std::string>& menu_answers) {
    Journey planned = {"", {story.first}};
    StoryState state;
    const Scene* scene = story.first;
    auto answer = menu_answers.begin();
    std::string word;  // as the game's word buffer: an answer without a word keeps it
    auto go = [&](const Scene* next) {
        scene = next;
        planned.path.push_back(next);
    };
    for (;;) {
        planned.input += answers_for_pages(*scene);
        if (end_of(*scene) != End::menu) {
            const Continuation* then = goes_on(*scene, state);
            if (then == nullptr) {
                planned.input += "\n";
                return planned;
            }
            if (then->pause) planned.input += "\n";
            state = after(state, then->action);
            go(then->next);
            continue;
        }
        if (answer == menu_answers.end()) return planned;
        planned.input += *answer + "\n";
        if (const Word typed = first_word(answer->c_str()); typed.length > 0)
            word.assign(typed.start, typed.length);
        ++answer;
        const MenuOption* chosen = nullptr;
        for (const MenuOption& option : scene->menu.options) {
            if (word == option.key) {
                chosen = &option;
                break;
            }
        }
        if (chosen != nullptr) {
            state = after(state, chosen->action);
            go(chosen->target);
        } else if (word == story.texts.quit) {
            return planned;
        } else {
            go(scene->menu.fallback);
        }
    }
}
