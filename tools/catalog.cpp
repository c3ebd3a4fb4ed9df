#include "tools/catalog.h"

#include <cstring>
#include <iterator>

#include "story/stories.h"
#include "tools/story_views.h"

std::string page_context(const Scene& scene, size_t page) {
    return std::string(scene.id) + "/page " + std::to_string(page + 1);
}

std::string option_context(const Scene& scene, size_t option, std::string_view part) {
    return std::string(scene.id) + "/option " + std::to_string(option + 1) + "/" +
           std::string(part);
}

std::string header_context(const Scene& scene) { return std::string(scene.id) + "/header"; }

std::string info_context(const Scene& scene, size_t line) {
    return std::string(scene.id) + "/info " + std::to_string(line + 1);
}

std::string ending_context(const Scene& scene) { return std::string(scene.id) + "/ending"; }

std::string state_prefix(const StoryBuffer& buffer) {
    return std::string("state/") + buffer.name + "/";
}

std::string state_context(const StoryBuffer& buffer, size_t value) {
    return state_prefix(buffer) + "value " + std::to_string(value + 1);
}

std::string banner_context(size_t line) { return std::string("banner/line ") + std::to_string(line + 1); }

std::string page_context(std::string_view name) { return std::string("page/").append(name); }

std::string form_context(std::string_view form) { return std::string("form/").append(form); }

std::string placeholder(std::string_view name) {
    std::string mark(1, '{');
    mark.append(name);
    return mark += '}';
}

std::string described(std::string_view context) {
    const size_t slash = context.find('/');
    const std::string_view place = context.substr(0, slash);
    std::string rest(context.substr(slash + 1));
    for (char& c : rest)
        if (c == '/') c = ' ';
    if (place == "banner") return "the banner, " + rest;
    if (place == "form") return "the forms' words, " + rest;
    if (place == "state") return "story state " + rest;
    if (place == "page") return "the page's words, " + rest;
    return std::string("scene ").append(place) + ", " + rest;
}

namespace {

const char* const widest_note = "Each line at most 77 characters.";

// The notes the Spanish text needs, by context; the rest of a note says
// what kind of text the entry is.
std::string note_for(const std::string& context, const std::string& kind) {
    for (const es::TranslatorNote& note : es::translator_notes)
        if (context == note.context) return kind + " " + note.note;
    return kind;
}

class Entries {
public:
    Entries(const Story& story, BuildWords words) : story_(story), words_(words) {}

    std::vector<CatalogEntry> all() {
        for (size_t i = 0; i < story_.banner.size(); ++i) banner_line(i);
        forms();
        for (const Scene* scene : story_.scenes) this->scene(*scene);
        for (const StoryBuffer& buffer : story_.buffers) state_values(buffer);
        page_words();
        return std::move(entries_);
    }

private:
    void add(std::string context, std::string_view text, const std::string& kind,
             bool placeholders = false) {
        if (text.empty()) return;  // an empty line is not a text to translate
        std::string note = note_for(context, kind);
        entries_.push_back({std::move(context), in_utf8(story_, text), note, placeholders});
    }

    void banner_line(size_t i) {
        std::string text = story_.banner[i];
        bool placeholders = false;
        for (auto [words, name] : {std::pair{words_.build, "build"}, {words_.charset, "charset"}}) {
            const size_t at = words.empty() ? std::string::npos : text.find(words);
            if (at == std::string::npos) continue;
            text.replace(at, words.size(), placeholder(name));
            placeholders = true;
        }
        add(banner_context(i), text,
            placeholders ? "A banner line: {build} is the build's own description and {charset}"
                           " the charset the game writes. At most 79 characters."
                         : "A banner line, at most 79 characters.",
            placeholders);
    }

    void forms() {
        const FormTexts& texts = story_.texts;
        add(form_context("pause"), texts.pause, "The line of every pause, before Enter.");
        for (size_t i = 0; i < std::size(texts.ending); ++i)
            add(form_context(std::string("ending ") + std::to_string(i + 1)), texts.ending[i],
                "A line of the ending, before its last Enter.");
        add(form_context("menu prompt"), texts.menu_prompt, "The prompt of every menu.");
        add(form_context("quit"), texts.quit,
            "The word that quits the game at any menu: one lower-case word, no key of any menu.");
        add(form_context("redo"), texts.redo, "Answers a line of blanks, before the same prompt.");
    }

    void scene(const Scene& scene) {
        for (size_t p = 0; p < scene.pages.size(); ++p) page(scene, p);
        if (end_of(scene) == End::menu) menu(scene);
        if (scene.ending != nullptr)
            add(ending_context(scene), scene.ending,
                "The ending's title, as the web page names it: Chicago title case in English.");
    }

    void page(const Scene& scene, size_t p) {
        std::string text;
        bool placeholders = false;
        for (const Line& line : scene.pages.begin()[p]) {
            if (!text.empty()) text += '\n';
            text += line.text;
            if (line.buffer != nullptr) {
                text += placeholder(buffer_named(story_, line.buffer).name);
                text += line.rest;
                placeholders = true;
            }
        }
        std::string kind = std::string("A page: break its lines where the language wants them. ") +
                           widest_note;
        if (placeholders)
            kind += std::string(" ") + placeholder(buffer_named(story_, spliced_buffer(scene, p)).name) +
                    " stands for story state: keep it once.";
        add(page_context(scene, p), text, kind, placeholders);
    }

    static const char* spliced_buffer(const Scene& scene, size_t p) {
        for (const Line& line : scene.pages.begin()[p])
            if (line.buffer != nullptr) return line.buffer;
        return nullptr;
    }

    void menu(const Scene& scene) {
        const Menu& menu = scene.menu;
        const std::string header = menu.header;
        add(header_context(scene), header,
            header.ends_with(' ') ? "The menu's header; this one, the first, ends in a blank."
                                  : "The menu's header.");
        for (size_t o = 0; o < menu.options.size(); ++o) {
            const MenuOption& option = menu.options.begin()[o];
            add(option_context(scene, o, "key"), option.key,
                "The key the player types for this option: one lower-case word, distinct within "
                "this menu, not the quit word. A letter of the label's first word helps.");
            std::string label;
            for (const char* line : option.label) {
                if (!label.empty()) label += '\n';
                label += line;
            }
            add(option_context(scene, o, "label"), label,
                "An option's label: the menu shows the key, \"->\" and its first line, then each "
                "further line after three blanks. Each line at most 77 characters, the key and "
                "\"->\" or the blanks included.");
        }
        for (size_t i = 0; i < menu.info.size(); ++i)
            add(info_context(scene, i), menu.info.begin()[i],
                "A line after the options. At most 77 characters.");
    }

    // The web page's own words, which are UTF-8 in every build.
    void page_words() {
        for (const es::PageWord& word : es::page_words) {
            const std::string text = word.text;
            const bool placeholders = text.find('{') != std::string::npos;
            std::string note = "Words of the web page around the game, one line however long.";
            if (placeholders) note += " The page puts its own words where {braces} stand.";
            entries_.push_back({page_context(word.name), text, note_for(page_context(word.name), note),
                                placeholders});
        }
    }

    // A buffer's values are text the player reads only where a line splices it.
    void state_values(const StoryBuffer& buffer) {
        if (!spliced_anywhere(buffer)) return;
        auto value = [&](const StateAction& action) {
            if (action.buffer == buffer.bytes && action.text != nullptr)
                add_once(action.text, buffer);
        };
        for (const Scene* scene : story_.scenes) {
            for (const MenuOption& option : scene->menu.options) value(option.action);
            value(scene->then.action);
        }
    }

    bool spliced_anywhere(const StoryBuffer& buffer) const {
        for (const Scene* scene : story_.scenes)
            for (const Page& page : scene->pages)
                for (const Line& line : page)
                    if (line.buffer == buffer.bytes) return true;
        return false;
    }

    void add_once(const char* text, const StoryBuffer& buffer) {
        size_t values = 0;
        for (const CatalogEntry& entry : entries_) {
            if (!entry.context.starts_with(state_prefix(buffer))) continue;
            if (entry.text == in_utf8(story_, text)) return;
            ++values;
        }
        add(state_context(buffer, values), text,
            std::string("A value of ") + buffer.name + ", set by " + buffer.what_sets_it +
                " and spliced into a page where it says {" + buffer.name + "}.");
    }

    const Story& story_;
    BuildWords words_;
    std::vector<CatalogEntry> entries_;
};

// A text as a PO string: quoted, escaped, and cut after each line end as
// gettext's tools write it.
std::string po_string(std::string_view text) {
    std::string quoted = "\"";
    bool lines = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') {
            quoted += "\\n\"\n\"";
            lines = true;
            continue;
        }
        if (c == '\t') {
            quoted += "\\t";
            continue;
        }
        quoted += c;
    }
    quoted += '"';
    if (quoted.ends_with("\n\"\"")) quoted.resize(quoted.size() - 3);
    return lines ? "\"\"\n" + quoted : quoted;
}

}  // namespace

std::vector<CatalogEntry> catalog_entries(const Story& story, BuildWords words) {
    return Entries(story, words).all();
}

std::string template_po(const std::vector<CatalogEntry>& entries, std::string_view version) {
    std::string po =
        "# The text of Nubolandia to translate, made from the Spanish tables by\n"
        "# story_catalog: do not edit it. README.md, \"Translate Nubolandia\", says how.\n"
        "#\n"
        "#, fuzzy\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Project-Id-Version: nubo " + std::string(version) + "\\n\"\n"
        "\"Report-Msgid-Bugs-To: nubo@nubolandia.invalid\\n\"\n"
        "\"POT-Creation-Date: 2026-01-01 00:00+0000\\n\"\n"
        "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
        "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
        "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
        "\"Language: \\n\"\n"
        "\"MIME-Version: 1.0\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\"Content-Transfer-Encoding: 8bit\\n\"\n";
    for (const CatalogEntry& entry : entries) {
        po += "\n";
        if (!entry.note.empty()) po += "#. " + entry.note + "\n";
        if (entry.placeholders) po += "#, python-brace-format\n";
        po += "msgctxt " + po_string(entry.context) + "\n";
        po += "msgid " + po_string(entry.text) + "\n";
        po += "msgstr \"\"\n";
    }
    return po;
}
