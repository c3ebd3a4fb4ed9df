// What the page is told before each part the game writes: a JSON object
// saying what the part is, so that the page builds its choices, its endings
// and its paragraphs from the story's own tables and never from the text.
#include <initializer_list>

#include "console/console.h"
#include "console/runner.h"
#include "console/stream.h"

// Tells the page what the game writes next: a JSON object of `size` bytes.
extern "C" [[clang::import_module("page"), clang::import_name("part")]] void page_part(
    const char* bytes, size_t size);

namespace {

// A part's description, written as JSON into a buffer of its own. A menu's,
// the longest, is its lines once more: a screenful at most, a few times over.
class Description {
public:
    void text(const char* raw) {
        while (*raw != '\0') put(*raw++);
    }
    // One JSON string of the texts given, written one after another.
    void string(std::initializer_list<const char*> texts) {
        put('"');
        for (const char* value : texts) {
            for (; *value != '\0'; ++value) {
                const auto c = static_cast<unsigned char>(*value);
                if (c == '"' || c == '\\') put('\\');
                if (c < 0x20) {
                    text("\\u00");
                    put("0123456789abcdef"[c >> 4]);
                    put("0123456789abcdef"[c & 15]);
                } else {
                    put(*value);
                }
            }
        }
        put('"');
    }
    void string(const char* value) { string({value}); }
    void number(size_t value) {
        char digits[20];
        size_t count = 0;
        do digits[count++] = static_cast<char>('0' + value % 10);
        while ((value /= 10) > 0);
        while (count > 0) put(digits[--count]);
    }
    void field(const char* name) {
        put(used_ > 1 ? ',' : '{');
        string(name);
        put(':');
    }
    void strings(std::initializer_list<const char*> values) {
        char separator = '[';
        for (const char* value : values) {
            put(separator);
            string(value);
            separator = ',';
        }
        if (separator == '[') put('[');
        put(']');
    }
    void close() {
        put('}');
        page_part(bytes_, used_);
    }

    // A story whose description would not fit is a broken promise, not a
    // page to show in part.
    void put(char c) {
        if (used_ == sizeof bytes_) __builtin_trap();
        bytes_[used_++] = c;
    }

private:
    char bytes_[4096];
    size_t used_ = 0;
};

const char* const part_names[] = {"page", "pause", "menu", "ending", "redo"};

// A menu, line by line as the menu form writes them between its two empty
// lines, each line told what it is: the page builds its options from these
// lines alone, and never cuts the text it is shown.
void describe_menu(Description& json, const Menu& menu) {
    static const char* const kinds[] = {"header", "option", "label", "info"};
    json.field("lines");
    char separator = '[';
    for_each_menu_line(menu, [&](const MenuLine& line) {
        json.put(separator);
        separator = ',';
        json.text("{\"tag\":");
        json.string(kinds[line.kind]);
        if (line.kind == MenuLine::option) {
            json.text(",\"key\":");
            json.string(line.of->key);
            json.text(",\"label\":");
            json.strings(line.of->label);
        }
        json.text(",\"text\":");
        json.string({line.first, line.second, line.third});
        json.text("}");
    });
    json.text("]");
}

// Which of the story's endings this is, counted in the story's order, and
// how many it has: the scenes with a title.
void describe_ending(Description& json, const Story& story, const Scene& scene) {
    size_t number = 0, endings = 0;
    for (const Scene* each : story.scenes) {
        if (each->ending == nullptr) continue;
        ++endings;
        if (each == &scene) number = endings;
    }
    json.field("title");
    json.string(scene.ending);
    json.field("number");
    json.number(number);
    json.field("endings");
    json.number(endings);
}

}  // namespace

// What went before is shown first, so that the page knows where this part's
// text begins.
void announce(const Announcement& next) {
    flush_output();
    static Description json;
    json = {};
    json.field("part");
    json.string(part_names[static_cast<size_t>(next.part)]);
    if (next.scene != nullptr) {
        json.field("scene");
        json.string(next.scene->id);
    }
    switch (next.part) {
        case Part::page:
            json.field("page");
            json.number(next.page);
            break;
        case Part::menu:
            describe_menu(json, next.scene->menu);
            break;
        case Part::ending:
            describe_ending(json, *next.story, *next.scene);
            break;
        case Part::pause:
        case Part::redo:
            break;
    }
    json.close();
}
