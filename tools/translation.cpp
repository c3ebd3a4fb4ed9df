/*
 * Reads a gettext catalogue of the story into a Catalog, checks it against the template's entries
 * and the Spanish story, writes the C++ tables of the translated story, and gathers the web page's
 * words of every language as JSON. read_catalog comes first: it fills the entries, keyed by
 * context, that Checks, Tables and page_words_json then look up. Checks gathers each problem with
 * whether it breaks the game. Tables walks the Spanish scenes in order, puts each text's
 * translation under the same context in its place, and streams the generated source into one
 * string.
 */
#include "tools/translation.h"

#include <gettext-po.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "console/console.h"
#include "story/stories.h"
#include "tools/story_views.h"

namespace {

// gettext's library reports through a handler with no context of its own:
// what it says is kept here for the catalogue being read.
std::vector<std::string>* gettext_said = nullptr;

// A report is kept as "file:line: text", the line left out when gettext passes (size_t)-1 for it.
// gettext_said must point at a list, as read_catalog makes it do, and a fatal report ends the
// process.
void keep_error(int severity, po_message_t, const char* filename, size_t line, size_t,
                int, const char* text) {
    std::string where = filename != nullptr ? std::string(filename) : std::string("catalogue");
    if (line != static_cast<size_t>(-1)) where += std::string(":") + std::to_string(line);
    gettext_said->push_back(where + ": " + (text != nullptr ? text : "unreadable"));
    if (severity == PO_SEVERITY_FATAL_ERROR) std::exit(1);
}

// A report about two messages is kept as one, at the first message's place, with both texts joined
// by a blank; the joined text lives until keep_error returns.
void keep_error2(int severity, po_message_t message, const char* filename, size_t line,
                 size_t column, int multiline, const char* text, po_message_t, const char*,
                 size_t, size_t, int, const char* text2) {
    keep_error(severity, message, filename, line, column, multiline,
               (std::string(text) + " " + text2).c_str());
}

const po_xerror_handler error_handler = {keep_error, keep_error2};

std::string file_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The line of the file on which an entry's context stands.
std::map<std::string, size_t> context_lines(const std::string& text) {
    std::map<std::string, size_t> lines;
    std::istringstream in(text);
    std::string line;
    const std::string_view mark = "msgctxt \"";
    // Only a context written whole on one line, msgctxt "..." ending in a quote, is found, its
    // text taken between the quotes as written. A context met twice keeps its last line. Lines
    // count from 1, so 0 is free to mean no line.
    for (size_t number = 1; std::getline(in, line); ++number)
        if (line.starts_with(mark) && line.ends_with('"'))
            lines[line.substr(mark.size(), line.size() - mark.size() - 1)] = number;
    return lines;
}

size_t characters(std::string_view utf8) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), that is, the code points:
    // "añ" is three bytes and two characters.
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    }));
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    // Each line end splits, so "a\nb\n" gives "a", "b" and "", and an empty text gives one empty
    // line.
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}

// The placeholders a text holds, each as often as it holds it.
std::multiset<std::string> placeholders_in(std::string_view text) {
    std::multiset<std::string> found;
    // A placeholder runs from a { to the next }. The search goes on from just after the {, so
    // "{a{b}" gives both "{a{b}" and "{b}"; an unclosed { ends it. The multiset makes a
    // placeholder held twice differ from one held once.
    for (size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        found.insert(std::string(text.substr(open, close - open + 1)));
    }
    return found;
}

bool one_lower_case_word(std::string_view word) {
    // Bytes from 0x80 up are let through, so a word with non-ASCII letters passes whatever their
    // case.
    return !word.empty() && std::none_of(word.begin(), word.end(), [](char c) {
        return is_blank(c) || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) < 0x20;
    });
}

// Which entries a text may take several lines in: pages and option labels.
bool takes_lines(std::string_view context) {
    return context.find("/page ") != std::string_view::npos || context.ends_with("/label");
}

// Collects the problems of one catalogue, each flagged true when it breaks the game and false when
// it only needs a look. The catalogue is held by reference and must outlive the checks; found
// hands the list over at the end.
class Checks {
public:
    Checks(const Catalog& catalog) : catalog_(catalog) {}

    void entry(const CatalogEntry& source) {
        const auto found = catalog_.entries.find(source.context);
        // An empty translation counts as missing, and no further check is made on it.
        if (found == catalog_.entries.end() || found->second.text.empty()) {
            say(source.context, "is untranslated", true);
            return;
        }
        const Translated& translated = found->second;
        // A fuzzy mark, or a msgid that no longer matches the template's Spanish, is reported but
        // not breaking.
        if (translated.fuzzy || translated.source != source.text)
            say(source.context, "is out of date: its Spanish has changed", false);
        if (placeholders_in(translated.text) != placeholders_in(source.text))
            say(source.context, "must hold the placeholders of its Spanish, " +
                                    placeholders_list(source.text) + ", once each",
                true);
        const std::vector<std::string> lines = lines_of(translated.text);
        if (lines.size() > 1 && !takes_lines(source.context))
            say(source.context, "must be one line", true);
        if (source.context.starts_with("page/")) return;  // the browser wraps them
        if (source.context.starts_with("banner/")) {
            // Banner lines are measured as written, placeholders not widened.
            if (characters(translated.text) > 79)
                say(source.context, "is wider than 79 characters", false);
            return;
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            // For a label, the first line counts from the key's width plus two, so after the key
            // "norte" it starts 7 in, and later lines start 3 in. Other entries start at the
            // margin.
            const size_t indent = !source.context.ends_with("/label") ? 0
                                  : i == 0 ? key_width(source.context) + 2
                                           : 3;
            if (indent + shown_width(lines[i]) > widest_line)
                say(source.context, std::string("line ") + std::to_string(i + 1) + " is wider than " +
                                        std::to_string(widest_line) + " characters",
                    false);
        }
    }

    void menu(const Scene& scene, std::string_view quit) {
        const std::string header = scene.menu.header;
        // Compares the Spanish header's trailing blank with the translation's: a header ending in
        // a blank must keep it, and one without must not gain one.
        if (header.ends_with(' ') != text_of(header_context(scene)).ends_with(' '))
            say(header_context(scene),
                header.ends_with(' ') ? "must end in a blank, as its Spanish does"
                                      : "must not end in a blank",
                true);
        std::set<std::string> keys;
        for (size_t o = 0; o < scene.menu.options.size(); ++o) {
            const std::string context = option_context(scene, o, "key");
            const std::string key = text_of(context);
            if (key.empty()) continue;  // untranslated, and said so
            // Only the first failing check is said for a key, and a key joins the duplicate set
            // only once it passes the other two.
            if (!one_lower_case_word(key))
                say(context, "must be one lower-case word, not \"" + key + "\"", true);
            else if (key == quit)
                say(context, "is the quit word, \"" + key + "\"", true);
            else if (!keys.insert(key).second)
                say(context, "\"" + key + "\" is the key of another option of this menu", true);
        }
    }

    void quit_word(std::string_view context) {
        // A missing quit word reads as empty, which fails too.
        if (!one_lower_case_word(text_of(std::string(context))))
            say(std::string(context), "must be one lower-case word", true);
    }

    void unknown(const std::set<std::string>& known) {
        // Entries outside the template are reported, not breaking.
        for (const auto& [context, translated] : catalog_.entries)
            if (!known.contains(context)) say(context, "is not in the template", false);
    }

    // Moves the list out, so it is meant to be called once, at the end.
    std::vector<Problem> found() { return std::move(found_); }

private:
    std::string text_of(const std::string& context) const {
        const auto found = catalog_.entries.find(context);
        // An absent entry reads as empty, as an untranslated one does.
        return found == catalog_.entries.end() ? "" : found->second.text;
    }

    size_t key_width(const std::string& label_context) const {
        // Turns ".../label" into ".../key" by swapping the last five characters, so the width is
        // that of the option's translated key.
        const std::string key_context =
            label_context.substr(0, label_context.size() - std::string_view("label").size()) +
            "key";
        return characters(text_of(key_context));
    }

    // A line's width as the player sees it: each placeholder as its widest value.
    size_t shown_width(std::string_view line) const {
        size_t width = characters(line);
        for (const std::string& mark : placeholders_in(line)) {
            // A placeholder {x} stands for the values whose contexts start "state/x/". With "Tú,
            // {name}." at 11 characters and a widest value of 8, the width is 11 - 6 + 8 = 13.
            // Without such entries a placeholder counts as zero wide; one held twice is widened
            // twice.
            const std::string prefix = "state/" + mark.substr(1, mark.size() - 2) + "/";
            size_t widest = 0;
            for (const auto& [context, entry] : catalog_.entries)
                if (context.starts_with(prefix)) widest = std::max(widest, characters(entry.text));
            width = width - characters(mark) + widest;
        }
        return width;
    }

    static std::string placeholders_list(std::string_view text) {
        std::string list;
        // The placeholders in sorted order, a repeated one repeated; "none" when there are none.
        for (const std::string& name : placeholders_in(text)) list += (list.empty() ? "" : " ") + name;
        return list.empty() ? "none" : list;
    }

    void say(const std::string& context, const std::string& what, bool breaks_game) {
        // Each problem names the language and the entry, and, when the catalogue has the entry at
        // a known line, its file and line.
        std::string said = catalog_.language + ": " + described(context) + " " + what;
        const auto found = catalog_.entries.find(context);
        if (found != catalog_.entries.end() && found->second.line > 0)
            said += " (" + catalog_.path + ":" + std::to_string(found->second.line) + ")";
        found_.push_back({said, breaks_game});
    }

    const Catalog& catalog_;
    std::vector<Problem> found_;
};

// A C++ string literal of a UTF-8 text, whose placeholders for the build's
// words become the macros the build defines.
std::string literal(std::string_view text) {
    // Only quotes and backslashes are escaped; every other byte, non-ASCII ones included, goes
    // into the literal as it is.
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // Only the first {build} and the first {charset} are replaced. The literal is closed before
    // the macro and reopened after it, so "v{build}" becomes "v" NUBO_BUILD "", and the compiler
    // joins the three.
    for (auto [name, macro] : {std::pair{"{build}", "NUBO_BUILD"}, {"{charset}", "NUBO_CHARSET"}}) {
        const size_t at = quoted.find(name);
        if (at != std::string::npos)
            quoted.replace(at, std::string_view(name).size(), std::string("\" ").append(macro) + " \"");
    }
    return quoted;
}

// Writes the tables, walking the source story as its entries do.
class Tables {
public:
    Tables(const Story& source, const Catalog& catalog) : source_(source), catalog_(catalog) {}

    // Builds the whole file in out_, which is never reset, so a second call would append a second
    // copy.
    std::string source() {
        out_ << "// The story in " << catalog_.language << ", from the Spanish tables' graph and "
             << std::filesystem::path(catalog_.path).filename().string() << ",\n"
             << "// written by story_catalog at build time: edit the catalogue, not this.\n"
             << "#include \"story/stories.h\"\n\n"
             << "// The text keeps to US-ASCII, which every terminal shows alike, or it is UTF-8.\n"
             << "#define NUBO_CHARSET \"" << (ascii() ? "US-ASCII" : "UTF-8") << "\"\n\n"
             << "namespace " << space() << " {\n\n";
        for (const StoryBuffer& buffer : source_.buffers)
            out_ << "char " << buffer.name << "[text_buffer_size];\n";
        // Every scene is declared before any is defined, so a scene's next scene, options and
        // fallback can name scenes defined later.
        out_ << "\nextern const Scene";
        for (size_t i = 0; i < source_.scenes.size(); ++i)
            out_ << (i == 0 ? " " : ", ") << source_.scenes[i]->id;
        out_ << ";\n";
        for (const Scene* scene : source_.scenes) this->scene(*scene);
        story();
        out_ << "\n}  // namespace " << space() << "\n";
        return out_.str();
    }

private:
    std::string space() const {
        std::string name = catalog_.language;
        // A language such as "pt-BR" or "sr@latin" becomes the namespace pt_BR or sr_latin, since
        // - and @ cannot stand in a C++ name.
        std::replace_if(name.begin(), name.end(), [](char c) { return c == '-' || c == '@'; }, '_');
        return name;
    }

    // The game's text, that is; the page's own words are the page's.
    bool ascii() const {
        for (const auto& [context, entry] : catalog_.entries)
            if (!context.starts_with("page/"))
                for (char c : entry.text)
                if (static_cast<unsigned char>(c) >= 0x80) return false;
        return true;
    }

    std::string translation(const std::string& context) const {
        // at throws std::out_of_range when the catalogue lacks the context, so every entry read
        // here must be in the catalogue.
        return catalog_.entries.at(context).text;
    }

    // The same for a text that may be empty, which stays empty.
    std::string text(const std::string& context, const char* spanish) const {
        return spanish == nullptr || *spanish == '\0' ? "" : translation(context);
    }

    const char* buffer_name(const char* bytes) const { return buffer_named(source_, bytes).name; }

    std::string action(const char* buffer, const char* value) const {
        const StoryBuffer& named = buffer_named(source_, buffer);
        std::string translated = value;
        // A value the player reads is translated; one only tested is not.
        for (const auto& [context, entry] : catalog_.entries)
            if (context.starts_with(state_prefix(named)) && entry.source == in_utf8(source_, value))
                translated = entry.text;
        return std::string("{") + named.name + ", " + literal(translated) + "}";
    }

    void scene(const Scene& scene) {
        out_ << "\nconstinit const Scene " << scene.id << " = {\n    .id = \"" << scene.id
             << "\",\n    .pages = {\n";
        for (size_t p = 0; p < scene.pages.size(); ++p) page(scene, p);
        out_ << "    },\n";
        // Only a scene that ends at a menu gets one; the other fields are written only where the
        // Spanish scene sets them, the rest left to their defaults.
        if (end_of(scene) == End::menu) menu(scene);
        if (scene.only_if.buffer != nullptr)
            out_ << "    .only_if = " << action(scene.only_if.buffer, scene.only_if.text) << ",\n";
        if (scene.then.next != nullptr) {
            out_ << "    .then = {.next = &" << scene.then.next->id;
            if (scene.then.pause) out_ << ", .pause = true";
            if (scene.then.action.buffer != nullptr)
                out_ << ", .action = " << action(scene.then.action.buffer, scene.then.action.text);
            out_ << "},\n";
        }
        if (scene.ending != nullptr)
            out_ << "    .ending = " << literal(text(ending_context(scene), scene.ending)) << ",\n";
        out_ << "};\n";
    }

    void page(const Scene& scene, size_t p) {
        std::vector<const char*> spliced_buffers;
        // The translated page's lines come from one entry split at its line ends, so their number
        // may differ from the Spanish page's; only the buffers the Spanish page splices can be
        // spliced here.
        for (const Line& line : scene.pages.begin()[p])
            if (line.buffer != nullptr) spliced_buffers.push_back(line.buffer);
        out_ << "        {\n";
        for (const std::string& line : lines_of(translation(page_context(scene, p)))) {
            out_ << "            ";
            bool spliced = false;
            // The first of those buffers whose placeholder the line holds makes it a spliced line,
            // split around that placeholder's first appearance; a line takes one splice at most.
            for (const char* buffer : spliced_buffers) {
                const std::string mark = placeholder(buffer_name(buffer));
                const size_t at = line.find(mark);
                if (at == std::string::npos) continue;
                out_ << "spliced(" << literal(line.substr(0, at)) << ", " << buffer_name(buffer)
                     << ", " << literal(line.substr(at + mark.size())) << "),\n";
                spliced = true;
                break;
            }
            if (!spliced) out_ << literal(line) << ",\n";
        }
        out_ << "        },\n";
    }

    void menu(const Scene& scene) {
        const Menu& menu = scene.menu;
        out_ << "    .menu = {\n        .header = "
             << literal(text(header_context(scene), menu.header)) << ",\n        .options = {\n";
        for (size_t o = 0; o < menu.options.size(); ++o) {
            const MenuOption& option = menu.options.begin()[o];
            out_ << "            {" << literal(text(option_context(scene, o, "key"), option.key))
                 << ", &" << option.target->id << ", {";
            const std::vector<std::string> label =
                lines_of(translation(option_context(scene, o, "label")));
            for (size_t l = 0; l < label.size(); ++l) out_ << (l ? ", " : "") << literal(label[l]);
            out_ << "}";
            if (option.action.buffer != nullptr)
                out_ << ", " << action(option.action.buffer, option.action.text);
            out_ << "},\n";
        }
        out_ << "        },\n";
        if (menu.info.size() > 0) {
            out_ << "        .info = {\n";
            for (size_t i = 0; i < menu.info.size(); ++i)
                out_ << "            " << literal(text(info_context(scene, i), menu.info.begin()[i]))
                     << ",\n";
            out_ << "        },\n";
        }
        // menu.fallback is dereferenced, so each source menu must name one.
        out_ << "        .fallback = &" << menu.fallback->id << ",\n    },\n";
    }

    void story() {
        out_ << "\nnamespace {\n\nconstinit const Scene* const scenes[] = {\n";
        for (const Scene* scene : source_.scenes) out_ << "    &" << scene->id << ",\n";
        out_ << "};\n\nconstinit const Chapter chapters[] = {\n";
        // Chapter titles and the buffers' names and descriptions are written from the source as
        // they stand, untranslated.
        for (const Chapter& chapter : source_.chapters)
            out_ << "    {" << literal(chapter.title) << ", &" << chapter.first->id << "},\n";
        out_ << "};\n\nconstinit const StoryBuffer buffers[] = {\n";
        for (const StoryBuffer& buffer : source_.buffers)
            out_ << "    {" << buffer.name << ", " << literal(buffer.name) << ", "
                 << literal(buffer.what_sets_it) << "},\n";
        out_ << "};\n\nconstinit const char* const banner[] = {\n";
        for (size_t i = 0; i < source_.banner.size(); ++i)
            out_ << "    " << literal(text(banner_context(i), source_.banner[i])) << ",\n";
        const FormTexts& texts = source_.texts;
        // The first scene is the Spanish story's, and the encoding follows the NUBO_CHARSET chosen
        // by ascii().
        out_ << "};\n\n}  // namespace\n\nconstinit const Story nubolandia = {\n"
             << "    .language = " << literal(catalog_.language) << ",\n"
             << "    .first = &" << source_.first->id << ",\n"
             << "    .scenes = scenes,\n    .chapters = chapters,\n    .buffers = buffers,\n"
             << "    .encoding = encoding_named(NUBO_CHARSET),\n    .banner = banner,\n"
             << "    .texts = {\n"
             << "        .pause = " << literal(text(form_context("pause"), texts.pause)) << ",\n"
             << "        .ending = {";
        // The ending's lines take the contexts "ending 1", "ending 2" and so on, one for each line
        // of the source's form.
        for (size_t i = 0; i < std::size(texts.ending); ++i)
            out_ << (i ? ", " : "")
                 << literal(text(form_context(std::string("ending ") + std::to_string(i + 1)), texts.ending[i]));
        out_ << "},\n"
             << "        .menu_prompt = "
             << literal(text(form_context("menu prompt"), texts.menu_prompt)) << ",\n"
             << "        .quit = " << literal(text(form_context("quit"), texts.quit)) << ",\n"
             << "        .redo = " << literal(text(form_context("redo"), texts.redo)) << ",\n"
             << "    },\n};\n";
    }

    const Story& source_;
    const Catalog& catalog_;
    std::ostringstream out_;
};

}  // namespace

Catalog read_catalog(const std::string& path) {
    Catalog catalog;
    catalog.path = path;
    // The language is the file's name without its extension: "fr.po" gives "fr".
    catalog.language = std::filesystem::path(path).stem().string();
    // Set before reading, so every report gettext makes while reading and checking this catalogue
    // lands in its errors.
    gettext_said = &catalog.errors;
    po_file_t file = po_file_read(path.c_str(), &error_handler);
    if (file == nullptr) {
        catalog.errors.push_back(path + ": cannot be read");
        return catalog;
    }
    // The file is read again as text only to find each context's line for the problems' messages.
    const std::map<std::string, size_t> lines = context_lines(file_text(path));
    if (const char* header = po_file_domain_header(file, nullptr)) {
        // The header field comes back as a copy freed here; the charset is the rest of the field
        // after "charset=", as "UTF-8" in "text/plain; charset=UTF-8".
        if (char* content = po_header_field(header, "Content-Type")) {
            const std::string type = content;
            std::free(content);
            const size_t at = type.find("charset=");
            if (at != std::string::npos) catalog.charset = type.substr(at + 8);
        }
    }
    po_message_iterator_t messages = po_message_iterator(file, nullptr);
    while (po_message_t message = po_next_message(messages)) {
        const char* context = po_message_msgctxt(message);
        if (context == nullptr || po_message_is_obsolete(message)) continue;  // the header
        // Format problems in a message go through the same handler into catalog.errors.
        po_message_check_format(message, &error_handler);
        const auto line = lines.find(context);
        // A context met twice keeps its last message.
        catalog.entries[context] = {po_message_msgid(message), po_message_msgstr(message),
                                    po_message_is_fuzzy(message) != 0,
                                    line == lines.end() ? 0 : line->second};
    }
    po_message_iterator_free(messages);
    po_file_free(file);
    gettext_said = nullptr;
    return catalog;
}

std::vector<Problem> catalog_problems(const std::vector<CatalogEntry>& entries,
                                      const Catalog& catalog, const Story& source) {
    // The template's entries are checked in their own order, and their contexts kept so that
    // unknown can tell which catalogue entries are extra.
    Checks checks(catalog);
    std::set<std::string> known;
    for (const CatalogEntry& entry : entries) {
        checks.entry(entry);
        known.insert(entry.context);
    }
    checks.quit_word(form_context("quit"));
    // Without a quit word, menus are checked against an empty one, which no key that passes
    // one_lower_case_word can equal.
    const auto quit = catalog.entries.find(form_context("quit"));
    for (const Scene* scene : source.scenes)
        if (end_of(*scene) == End::menu)
            checks.menu(*scene, quit == catalog.entries.end() ? "" : quit->second.text);
    checks.unknown(known);
    std::vector<Problem> found = checks.found();
    // gettext's own reports come last, all taken as breaking.
    for (const std::string& error : catalog.errors) found.push_back({error, true});
    return found;
}

namespace {

std::string json_string(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            const char* hex = "0123456789abcdef";
            quoted += "\\u00";
            quoted += hex[(c >> 4) & 0xf];
            quoted += hex[c & 0xf];
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string page_words_json(const std::vector<const Catalog*>& catalogs) {
    // One object per language, mapping each page word's name to its text: the Spanish from
    // es::page_words, the others from their catalogues' page entries, empty where a catalogue has
    // none.
    std::string json = "{\n  \"es\": {";
    for (size_t i = 0; i < es::page_words.size(); ++i)
        json += std::string(i ? "," : "") + "\n    " + json_string(es::page_words[i].name) + ": " +
                json_string(es::page_words[i].text);
    json += "\n  }";
    for (const Catalog* catalog : catalogs) {
        json += ",\n  " + json_string(catalog->language) + ": {";
        for (size_t i = 0; i < es::page_words.size(); ++i) {
            const auto found = catalog->entries.find(page_context(es::page_words[i].name));
            json += std::string(i ? "," : "") + "\n    " + json_string(es::page_words[i].name) + ": " +
                    json_string(found == catalog->entries.end() ? "" : found->second.text);
        }
        json += "\n  }";
    }
    return json + "\n}\n";
}

std::string translated_tables(const Story& source, const Catalog& catalog) {
    // A fresh Tables for each call, since its stream only grows.
    return Tables(source, catalog).source();
}
