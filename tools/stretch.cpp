#include "tools/stretch.h"

#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "console/runner.h"

namespace {

// A spliced line counts its buffer at full capacity: the story only ever
// copies a text that fits into it.
size_t line_bytes(const Line& line) {
    size_t bytes = std::strlen(line.text) + 1;
    if (line.buffer != nullptr) bytes += (text_buffer_size - 1) + std::strlen(line.rest);
    return bytes;
}

// Every page opens with an empty line.
size_t page_bytes(const Page& page) {
    size_t bytes = 1;
    for (const Line& line : page) bytes += line_bytes(line);
    return bytes;
}

// The menu's lines between two empty lines.
size_t menu_bytes(const Menu& menu) {
    size_t bytes = 2;
    for_each_menu_line(menu, [&](const MenuLine& line) {
        bytes += std::strlen(line.first) + std::strlen(line.second) + std::strlen(line.third) + 1;
    });
    return bytes;
}

// The story's text from page `page` of `scene` on, until the game next asks:
// the page, and after a scene's last page its menu, or the first page of the
// scene it goes on to without a pause, and so on. A tested scene may go on,
// which writes more than ending there.
size_t told_until_asked(const Scene& scene, size_t page, size_t scenes) {
    size_t bytes = 0;
    const Scene* at = &scene;
    for (size_t hops = 0; hops <= scenes; ++hops) {
        bytes += page_bytes(at->pages.begin()[page]);
        if (page + 1 < at->pages.size()) return bytes;
        switch (end_of(*at)) {
            case End::menu:
                return bytes + menu_bytes(at->menu);
            case End::ending:
            case End::none:
                return bytes;
            case End::test:
            case End::go_on:
                if (at->then.pause) return bytes;
                break;
        }
        at = at->then.next;
        page = 0;
    }
    return 0;
}

}  // namespace

size_t forms_allowance(const Story& story) {
    const FormTexts& texts = story.texts;
    size_t bytes = std::strlen(texts.menu_prompt) + std::strlen(texts.redo) + 1 +
                   std::strlen(texts.pause) + 2 + 1 + 1;
    for (const char* line : texts.ending) bytes += std::strlen(line) + 1;
    return bytes;
}

size_t longest_stretch(const Story& story) {
    size_t longest = 0;
    for (const Scene* scene : story.scenes) {
        for (size_t page = 0; page < scene->pages.size(); ++page) {
            size_t told = told_until_asked(*scene, page, story.scenes.size());
            if (told == 0) return 0;
            longest = std::max(longest, told);
        }
    }
    return longest + forms_allowance(story);
}
