#include "tools/languages.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "console/console.h"
#include "tools/walks.h"

namespace {

template <class T>
size_t place_of(std::span<T> list, const auto& item) {
    return static_cast<size_t>(std::find(list.begin(), list.end(), item) - list.begin());
}

size_t buffer_place(const Story& story, const char* bytes) {
    return static_cast<size_t>(
        std::find_if(story.buffers.begin(), story.buffers.end(),
                     [&](const StoryBuffer& buffer) { return buffer.bytes == bytes; }) -
        story.buffers.begin());
}

// Walks both stories' tables side by side, noting every difference.
class Comparison {
public:
    Comparison(const Story& story, const Story& other) : a_(story), b_(other) {}

    std::vector<std::string> differences() {
        if (a_.scenes.size() != b_.scenes.size()) {
            note("the stories", "have " + std::to_string(a_.scenes.size()) + " and " +
                                    std::to_string(b_.scenes.size()) + " scenes");
            return found_;
        }
        same_scene("the first scene", a_.first, b_.first);
        if (a_.chapters.size() != b_.chapters.size()) note("the stories", "have other chapters");
        for (size_t i = 0; i < std::min(a_.chapters.size(), b_.chapters.size()); ++i)
            same_scene("a chapter's first scene", a_.chapters[i].first, b_.chapters[i].first);
        if (a_.buffers.size() != b_.buffers.size()) note("the stories", "have other buffers");
        for (size_t i = 0; i < std::min(a_.buffers.size(), b_.buffers.size()); ++i)
            if (std::strcmp(a_.buffers[i].name, b_.buffers[i].name) != 0)
                note("the stories", std::string("name buffer ") + a_.buffers[i].name + " " +
                                        b_.buffers[i].name + " there");
        for (size_t i = 0; i < a_.scenes.size(); ++i) compare(*a_.scenes[i], *b_.scenes[i]);
        return found_;
    }

private:
    void note(const std::string& where, const std::string& what) {
        found_.push_back(where + ": " + what);
    }

    // The two scenes stand in the same place in their stories.
    bool same_scene(const std::string& what, const Scene* a, const Scene* b) {
        if (place_of(a_.scenes, a) == place_of(b_.scenes, b)) return true;
        note(where_,
             what + " is " + (a ? a->id : "none") + " here and " + (b ? b->id : "none") + " there");
        return false;
    }

    // The two actions write the same buffer, with values that match one to one.
    void same_action(const std::string& what, const char* a_buffer, const char* a_text,
                     const char* b_buffer, const char* b_text) {
        if ((a_buffer == nullptr) != (b_buffer == nullptr)) {
            note(where_, what + " touches story state in one language only");
            return;
        }
        if (a_buffer == nullptr) return;
        const size_t buffer = buffer_place(a_, a_buffer);
        if (buffer != buffer_place(b_, b_buffer)) {
            note(where_, what + " touches another buffer");
            return;
        }
        const auto to = values_[buffer].insert({a_text, b_text}).first;
        if (to->second != b_text)
            note(where_, what + " gives \"" + a_text + "\" as \"" + b_text + "\", elsewhere as \"" +
                             to->second + "\"");
        const auto from = values_back_[buffer].insert({b_text, a_text}).first;
        if (from->second != a_text)
            note(where_, what + " gives \"" + b_text + "\" for \"" + a_text +
                             "\", elsewhere for \"" + from->second + "\"");
    }

    void same_continuation(const Continuation& a, const Continuation& b) {
        same_scene("the next scene", a.next, b.next);
        if (a.pause != b.pause) note(where_, "a pause before the next scene in one language only");
        same_action("the continuation", a.action.buffer, a.action.text, b.action.buffer,
                    b.action.text);
    }

    void compare(const Scene& a, const Scene& b) {
        where_ = std::string("scene ") + a.id;
        if (std::strcmp(a.id, b.id) != 0) note(where_, std::string("is scene ") + b.id + " there");
        if (a.pages.size() != b.pages.size())
            note(where_, std::to_string(a.pages.size()) + " pages here, " +
                             std::to_string(b.pages.size()) + " there");
        for (size_t p = 0; p < std::min(a.pages.size(), b.pages.size()); ++p) {
            const Page& page_a = a.pages.begin()[p];
            const Page& page_b = b.pages.begin()[p];
            const std::string page = "page " + std::to_string(p + 1);
            if (page_a.size() != page_b.size())
                note(where_, page + " has " + std::to_string(page_a.size()) + " lines here, " +
                                 std::to_string(page_b.size()) + " there");
            for (size_t l = 0; l < std::min(page_a.size(), page_b.size()); ++l) {
                const char* splice_a = page_a.begin()[l].buffer;
                const char* splice_b = page_b.begin()[l].buffer;
                if ((splice_a == nullptr) != (splice_b == nullptr) ||
                    (splice_a != nullptr &&
                     buffer_place(a_, splice_a) != buffer_place(b_, splice_b)))
                    note(where_, page + ", line " + std::to_string(l + 1) +
                                     " splices story state in one language only");
            }
        }
        if (end_of(a) != end_of(b)) {
            note(where_, "ends another way");
            return;
        }
        switch (end_of(a)) {
            case End::menu:
                compare_menus(a.menu, b.menu);
                break;
            case End::test:
                same_action("the test", a.only_if.buffer, a.only_if.text, b.only_if.buffer,
                            b.only_if.text);
                same_continuation(a.then, b.then);
                break;
            case End::go_on:
                same_continuation(a.then, b.then);
                break;
            case End::ending:
            case End::none:
                break;
        }
    }

    void compare_menus(const Menu& a, const Menu& b) {
        same_scene("the fallback", a.fallback, b.fallback);
        const std::string header_a = a.header, header_b = b.header;
        if (header_a.ends_with(' ') != header_b.ends_with(' '))
            note(where_, "the header ends in a blank in one language only");
        if (a.info.size() != b.info.size()) note(where_, "other information lines");
        if (a.options.size() != b.options.size()) {
            note(where_, std::to_string(a.options.size()) + " options here, " +
                             std::to_string(b.options.size()) + " there");
            return;
        }
        for (size_t o = 0; o < a.options.size(); ++o) {
            const MenuOption& option_a = a.options.begin()[o];
            const MenuOption& option_b = b.options.begin()[o];
            const std::string option = "option " + std::to_string(o + 1) + " (" + option_a.key +
                                       " here, " + option_b.key + " there)";
            same_scene("the target of " + option, option_a.target, option_b.target);
            same_action(option, option_a.action.buffer, option_a.action.text,
                        option_b.action.buffer, option_b.action.text);
        }
    }

    const Story& a_;
    const Story& b_;
    std::string where_;
    std::map<size_t, std::map<std::string, std::string>> values_, values_back_;
    std::vector<std::string> found_;
};

}  // namespace

std::vector<std::string> graph_differences(const Story& story, const Story& other) {
    return Comparison(story, other).differences();
}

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
        if (word == story.texts.quit) same[i] = other.texts.quit;
    }
    return same;
}
