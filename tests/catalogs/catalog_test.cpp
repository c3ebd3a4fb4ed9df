// The catalogues against the template the Spanish tables make: the committed
// template is current, every language's catalogue is whole and up to date,
// and each way a translator can slip is named with its entry and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include "story/stories.h"
#include "support/text.h"
#include "tools/catalog.h"
#include "tools/translation.h"

namespace {

const std::string po_folder = NUBO_SOURCE_DIR "/po/";

// The template as the Latin-1 tables give it: the same as the UTF-8 ones'.
std::vector<CatalogEntry> entries() {
    return catalog_entries(es::nubolandia, {NUBO_BUILD, "ISO-8859-1"});
}

std::vector<Problem> problems_of(const std::string& path) {
    return catalog_problems(entries(), read_catalog(path), es::nubolandia);
}

std::string listed(const std::vector<Problem>& problems) {
    std::string text;
    for (const Problem& problem : problems) text += "\n  " + problem.said;
    return text;
}

TEST(Catalogs, CommittedTemplateIsWhatTheToolWrites) {
    EXPECT_EQ(read_file(po_folder + "nubo.pot"), template_po(entries(), NUBO_VERSION))
        << "po/nubo.pot is not what the Spanish tables make now; write it again with\n"
           "  cmake --build --preset default --target story_docs\n"
           "then bring each catalogue up to date with msgmerge (README, \"Translate "
           "Nubolandia\")";
}

// What a translator must mend before the game in that language is right.
TEST(Catalogs, EveryLanguageIsWholeAndUpToDate) {
    for (const Story* story : {NUBO_TRANSLATED_STORIES}) {
        const std::vector<Problem> found = problems_of(po_folder + story->language + ".po");
        EXPECT_TRUE(found.empty()) << listed(found);
    }
}

// A translation kept to US-ASCII says so, and is then printable ASCII: every
// terminal shows it alike. Any other is UTF-8. The page's words are the page's.
TEST(Catalogs, ATranslationInAsciiIsAnAsciiGame) {
    for (const Story* story : {NUBO_TRANSLATED_STORIES}) {
        bool ascii = true;
        for (const CatalogEntry& entry : catalog_entries(*story, {NUBO_BUILD, ""}))
            if (!entry.context.starts_with("page/"))
                for (char c : entry.text)
                    ascii = ascii && ((c >= 0x20 && c <= 0x7e) || c == '\n');
        std::string banner;
        for (const char* line : story->banner) banner += std::string(line) + "\n";
        EXPECT_EQ(has(banner, "US-ASCII"), ascii) << story->language << ":\n" << banner;
        EXPECT_EQ(has(banner, "UTF-8"), !ascii) << story->language << ":\n" << banner;
    }
}

// A catalogue with one entry changed, as a translator's slip would change it.
class Slip {
public:
    Slip() : po_(read_file(po_folder + "en.po")) {}

    // The entry's translation replaced; its lines joined by line ends.
    Slip& translated(const std::string& context, const std::string& text) {
        const size_t entry = at(context);
        const size_t msgstr = po_.find("\nmsgstr ", entry) + 1;
        const size_t end = po_.find("\n\n", msgstr);
        po_.replace(msgstr, end - msgstr, "msgstr " + quoted(text));
        return *this;
    }

    // The entry's source replaced, as a Spanish edit leaves it before msgmerge.
    Slip& from_spanish(const std::string& context, const std::string& text) {
        const size_t entry = at(context);
        const size_t msgid = po_.find("\nmsgid ", entry) + 1;
        const size_t end = po_.find("\nmsgstr ", msgid);
        po_.replace(msgid, end - msgid, "msgid " + quoted(text));
        return *this;
    }

    Slip& fuzzy(const std::string& context) {
        po_.insert(at(context), "#, fuzzy\n");
        return *this;
    }

    Slip& added(const std::string& context, const std::string& text) {
        po_ += "\nmsgctxt " + quoted(context) + "\nmsgid " + quoted(text) + "\nmsgstr " +
               quoted(text) + "\n";
        return *this;
    }

    std::vector<Problem> problems() const {
        const std::string path =
            (std::filesystem::path(testing::TempDir()) / "en.po").string();
        std::ofstream(path, std::ios::binary) << po_;
        return problems_of(path);
    }

private:
    size_t at(const std::string& context) const {
        const size_t found = po_.find("msgctxt " + quoted(context) + "\n");
        if (found == std::string::npos) throw std::runtime_error("no entry " + context);
        return found;
    }

    static std::string quoted(const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            out += c == '\n' ? std::string("\\n") : std::string(1, c);
        }
        return out + "\"";
    }

    std::string po_;
};

struct SlipCase {
    const char* what;
    Slip slip;
    const char* said;  // the start of the one problem found, less the file's line
    bool breaks_game;
};

std::string wide(size_t columns) { return std::string(columns, 'w'); }

TEST(Catalogs, EachSlipIsNamedWithItsEntry) {
    const std::vector<SlipCase> cases = {
        {"a key repeated", Slip().translated("room/option 2/key", "l"),
         "en: scene room, option 2 key \"l\" is the key of another option of this menu", true},
        {"the quit word as a key", Slip().translated("walls/option 1/key", "quit"),
         "en: scene walls, option 1 key is the quit word, \"quit\"", true},
        {"a key with a capital", Slip().translated("walls/option 1/key", "L"),
         "en: scene walls, option 1 key must be one lower-case word, not \"L\"", true},
        {"a key of two words", Slip().translated("walls/option 1/key", "l o"),
         "en: scene walls, option 1 key must be one lower-case word, not \"l o\"", true},
        {"an unknown placeholder",
         Slip().translated("juice/page 1", "Your {juice_color} juice arrives."),
         "en: scene juice, page 1 must hold the placeholders of its Spanish, {juice_colour}",
         true},
        {"a splice missing", Slip().translated("juice/page 1", "Your juice arrives."),
         "en: scene juice, page 1 must hold the placeholders of its Spanish", true},
        {"a splice twice",
         Slip().translated("juice/page 1", "{juice_colour}, {juice_colour} juice."),
         "en: scene juice, page 1 must hold the placeholders of its Spanish", true},
        {"a line too wide", Slip().translated("walls/page 1", "Fine.\n" + wide(78)),
         "en: scene walls, page 1 line 2 is wider than 77 characters", false},
        {"a label too wide for its key", Slip().translated("walls/option 1/label", wide(75)),
         "en: scene walls, option 1 label line 1 is wider than 77 characters", false},
        {"a spliced line too wide with its value",
         Slip().translated("juice/page 1", wide(72) + " {juice_colour}"),
         "en: scene juice, page 1 line 1 is wider than 77 characters", false},
        {"a header on two lines", Slip().translated("walls/header", " Options:\nmore"),
         "en: scene walls, header must be one line", true},
        {"the first header without its blank", Slip().translated("room/header", " Options:"),
         "en: scene room, header must end in a blank, as its Spanish does", true},
        {"untranslated", Slip().translated("walls/page 1", ""),
         "en: scene walls, page 1 is untranslated", true},
        {"marked fuzzy by msgmerge", Slip().fuzzy("walls/page 1"),
         "en: scene walls, page 1 is out of date: its Spanish has changed", false},
        {"translated from an older Spanish", Slip().from_spanish("walls/page 1", "Otra cosa."),
         "en: scene walls, page 1 is out of date: its Spanish has changed", false},
        {"an entry the template lacks", Slip().added("walls/page 2", "Otra cosa."),
         "en: scene walls, page 2 is not in the template", false},
    };
    // What the catalogue says as it stands, entry by entry without its line,
    // which a slip may move.
    auto without_line = [](const std::string& said) { return said.substr(0, said.rfind(" (")); };
    std::set<std::string> as_it_stands;
    for (const Problem& problem : Slip().problems()) as_it_stands.insert(without_line(problem.said));
    for (const SlipCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Problem> found = c.slip.problems();
        std::erase_if(found, [&](const Problem& p) { return as_it_stands.contains(without_line(p.said)); });
        // gettext's own check of the placeholders may say so too, naming the argument.
        auto named = std::find_if(found.begin(), found.end(),
                                  [&](const Problem& p) { return p.said.starts_with(c.said); });
        ASSERT_NE(named, found.end()) << listed(found);
        EXPECT_EQ(named->breaks_game, c.breaks_game);
        EXPECT_TRUE(has(named->said, "en.po:")) << "the file's line is named: " << named->said;
        for (const Problem& other : found)
            EXPECT_TRUE(other.said.starts_with(c.said) || has(other.said, "argument '"))
                << "nothing else is found: " << other.said;
    }
}

}  // namespace
