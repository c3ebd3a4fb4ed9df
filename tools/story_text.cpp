/*
 * Gathers what the player reads in each scene for three listings: the distinct texts, the distinct
 * words and each page's line count. texts_of collects a scene's lines, menu header, option labels,
 * info lines and the values written into buffers. story_texts keeps each raw text once, in scene
 * order, converted to UTF-8. add_words splits texts into runs of letters in the story's own
 * encoding and converts only then, into a sorted set that drops repeats.
 */
#include <algorithm>
#include <set>
#include <string_view>

#include "tools/story_views.h"

namespace {

// A letter of a word, in the story's encoding. Past ASCII, a Latin-1 letter
// is a byte from 0xc0 on but the signs x and /; in UTF-8, any byte of a
// character past ASCII (the story has letters there, and no signs).
bool is_letter(const Story& story, char c) {
    // Unsigned, so bytes past ASCII compare as 128 to 255 and not as negatives.
    auto byte = static_cast<unsigned char>(c);
    bool ascii = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    bool accented = story.encoding == Encoding::latin1
                        ? byte >= 0xc0 && byte != 0xd7 && byte != 0xf7
                        : byte >= 0x80;
    // '@' counts as a letter so add_words sees the word whole and can expand it.
    return ascii || accented || c == '@';
}

// Every text of the scene the player reads.
std::vector<std::string> texts_of(const Scene& scene) {
    std::vector<std::string> texts;
    for (const Page& page : scene.pages) {
        for (const Line& line : page) {
            texts.push_back(line.text);
            // An absent rest adds nothing.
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
    // Read for every scene; an action without text adds nothing.
    value(scene.then.action);
    return texts;
}

void add_words(const Story& story, std::string_view text, std::set<std::string>& words) {
    for (size_t at = 0; at < text.size();) {
        if (!is_letter(story, text[at])) {
            ++at;
            continue;
        }
        // An apostrophe between letters is part of the word ("don't").
        auto in_word = [&](size_t i) {
            // In "don't" the apostrophe is followed by 't' and stays; a trailing one, as in
            // "dogs'", ends the word.
            return is_letter(story, text[i]) ||
                   (text[i] == '\'' && i + 1 < text.size() && is_letter(story, text[i + 1]));
        };
        size_t end = at;
        while (end < text.size() && in_word(end)) ++end;
        // Converted after the split, so in a Latin-1 story the letter test sees one byte per
        // character.
        std::string word = in_utf8(story, text.substr(at, end - at));
        if (word.find('@') == std::string::npos) {
            words.insert(word);
        } else {
            // "amig@s" yields "amigos" and "amigas"; every '@' of a word takes the same vowel.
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

std::vector<std::string> story_texts(const Story& story) {
    std::vector<std::string> texts;
    std::set<std::string> seen;
    for (const Scene* scene : story.scenes)
        for (const std::string& text : texts_of(*scene))
            if (seen.insert(text).second) texts.push_back(in_utf8(story, text));
    return texts;
}

std::vector<std::string> story_words(const Story& story) {
    std::set<std::string> words;
    for (const Scene* scene : story.scenes)
        for (const std::string& text : texts_of(*scene)) add_words(story, text, words);
    // Sorted by the UTF-8 bytes, as the set orders them.
    return {words.begin(), words.end()};
}

std::vector<std::string> words_in(const Story& story, std::string_view text) {
    std::set<std::string> words;
    add_words(story, text, words);
    return {words.begin(), words.end()};
}

std::string page_line_counts(const Story& story) {
    size_t widest = 0;
    for (const Scene* scene : story.scenes)
        widest = std::max(widest, std::string_view(scene->id).size());
    std::string listing;
    for (const Scene* scene : story.scenes) {
        std::string line = scene->id;
        // Pads ids to the widest one: with ids "a" and "abc", "a" becomes "a  " before its counts.
        line.resize(widest, ' ');
        // One count per page: the number of lines on it.
        for (const Page& page : scene->pages) (line += ' ') += std::to_string(page.size());
        listing += line + "\n";
    }
    return listing;
}
