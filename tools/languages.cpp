/*
 * Maps positions between two stories built on the same graph: a scene by its index in the scene
 * list, and a menu answer by the index of the option whose key it matches.
 */
#include "tools/languages.h"

#include <algorithm>

#include "console/console.h"
#include "tools/walks.h"

namespace {

template <class T>
size_t place_of(std::span<T> list, const auto& item) {
    // Gives the list's size when the item is absent.
    return static_cast<size_t>(std::find(list.begin(), list.end(), item) - list.begin());
}

}  // namespace

const Scene* counterpart(const Story& story, const Story& other, const Scene* scene) {
    const size_t place = place_of(story.scenes, scene);
    return place < other.scenes.size() ? other.scenes[place] : nullptr;
}

std::vector<std::string> same_choices(const Story& story, const Story& other,
                                      const std::vector<std::string>& answers) {
    // The menus the answers are typed at, in order, as the game takes them.
    std::vector<const Scene*> menus;
    for (const Scene* scene : journey(story, answers).path)
        if (end_of(*scene) == End::menu && menus.size() < answers.size()) menus.push_back(scene);

    std::vector<std::string> same = answers;
    for (size_t i = 0; i < menus.size(); ++i) {
        const Word typed = first_word(answers[i].c_str());
        const std::string word(typed.start, typed.length);
        const Menu& menu = menus[i]->menu;
        const Menu& other_menu = counterpart(story, other, menus[i])->menu;
        for (size_t o = 0; o < menu.options.size(); ++o)
            if (word == menu.options.begin()[o].key) same[i] = other_menu.options.begin()[o].key;
        // Checked after the options, so a quit word wins over any option key it also equals.
        if (word == story.texts.quit) same[i] = other.texts.quit;
    }
    return same;
}
