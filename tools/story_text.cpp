#include <algorithm>
#include <set>
#include <string_view>

#include "story/story.h"
#include "tools/story_views.h"

namespace {

bool is_letter(char c) {
    auto byte = static_cast<unsigned char>(c);
    bool ascii = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    bool accented = byte >= 0xc0 && byte != 0xd7 && byte != 0xf7;  // not the signs x and /
    return ascii || accented || c == '@';
}

// Every text of the scene the player reads.
std::vector<std::string> texts_of(const Scene& scene) {
    std::vector<std::string> texts;
    for (const Page& page : scene.pages) {
        for (const Line& line : page) {
            texts.push_back(line.text);
            if (line.rest != nullptr) texts.push_back(line.rest);
        }
    }
    auto value = [&](const StateAction& action) {
        if (action.text != nullptr) texts.push_back(action.text);
    };
    // A menu's keys are no words.
    if (end_of(scene) == End::menu) {
        texts.push_back(scene.menu.header);
        for (const MenuOption& option : scene.menu.options) {
            texts.insert(texts.end(), option.label.begin(), option.label.end());
            value(option.action);
        }
        texts.insert(texts.end(), scene.menu.info.begin(), scene.menu.info.end());
    }
    value(scene.then.action);
    return texts;
}

void add_words(const std::string& text, std::set<std::string>& words) {
    for (size_t at = 0; at < text.size();) {
        if (!is_letter(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && is_letter(text[end])) ++end;
        std::string word = latin1_to_utf8(text.substr(at, end - at));
        if (word.find('@') == std::string::npos) {
            words.insert(word);
        } else {
            for (char vowel : {'o', 'a'}) {
                std::string restored = word;
                std::replace(restored.begin(), restored.end(), '@', vowel);
                words.insert(restored);
            }
        }
        at = end;
    }
}

}  // namespace

std::vector<std::string> story_texts() {
    std::vector<std::string> texts;
    std::set<std::string> seen;
    for (const Scene* scene : all_scenes)
        for (const std::string& text : texts_of(*scene))
            if (seen.insert(text).second) texts.push_back(latin1_to_utf8(text));
    return texts;
}

std::vector<std::string> story_words() {
    std::set<std::string> words;
    for (const Scene* scene : all_scenes)
        for (const std::string& text : texts_of(*scene)) add_words(text, words);
    return {words.begin(), words.end()};
}

std::vector<std::string> words_in(std::string_view latin1) {
    std::set<std::string> words;
    add_words(std::string(latin1), words);
    return {words.begin(), words.end()};
}

std::string page_line_counts() {
    size_t widest = 0;
    for (const Scene* scene : all_scenes)
        widest = std::max(widest, std::string_view(scene->id).size());
    std::string listing;
    for (const Scene* scene : all_scenes) {
        std::string line = scene->id;
        line.resize(widest, ' ');
        for (const Page& page : scene->pages) (line += ' ') += std::to_string(page.size());
        listing += line + "\n";
    }
    return listing;
}
