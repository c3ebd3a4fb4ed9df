#include "tools/stretch.h"

#include <algorithm>
#include <cstring>

#include "console/console.h"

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

// The layout of scene.h: an empty line, the header, the options (key, "->",
// first label line; then three blanks before each further line), the
// information lines and an empty line.
size_t menu_bytes(const Menu& menu) {
    size_t bytes = 1 + std::strlen(menu.header) + 1;
    for (const MenuOption& option : menu.options) {
        bytes += std::strlen(option.key) + 2;
        for (const char* label : option.label) bytes += std::strlen(label) + 1;
        bytes += 3 * (option.label.size() - 1);
    }
    for (const char* info : menu.info) bytes += std::strlen(info) + 1;
    return bytes + 1;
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
        if (ends_in_menu(*at)) return bytes + menu_bytes(at->menu);
        if (at->then.next == nullptr || at->then.pause) return bytes;
        at = at->then.next;
        page = 0;
    }
    return 0;
}

}  // namespace

size_t longest_stretch(std::span<const Scene* const> story) {
    size_t longest = 0;
    for (const Scene* scene : story) {
        for (size_t page = 0; page < scene->pages.size(); ++page) {
            size_t told = told_until_asked(*scene, page, story.size());
            if (told == 0) return 0;
            longest = std::max(longest, told);
        }
    }
    return longest + engine_lines_allowance;
}
