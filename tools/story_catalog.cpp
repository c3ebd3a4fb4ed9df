// The Spanish story's text for translators, and each translation back into
// tables:
//   story_catalog template [POT]     the template (po/nubo.pot), to POT or standard
//                                    output
//   story_catalog check PO...        what each catalogue gets wrong, one a line;
//                                    fails when there is anything
//   story_catalog translate PO OUT   the catalogue's tables as a C++ source; refuses
//                                    a catalogue that would make a broken game
//   story_catalog words OUT PO...    the web page's words in Spanish and in each
//                                    catalogue's language, as JSON
// It knows the Spanish story alone, in UTF-8, as the catalogues are.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "story/stories.h"
#include "tools/catalog.h"
#include "tools/translation.h"

namespace {

const Story& spanish = es::nubolandia;

std::vector<CatalogEntry> template_entries() {
    return catalog_entries(spanish, {NUBO_BUILD, NUBO_CHARSET});
}

// Says every problem; true when none breaks the game (or, `strict`, when
// there is none at all).
bool said_problems(const Catalog& catalog, bool strict) {
    bool fine = true;
    for (const Problem& problem : catalog_problems(template_entries(), catalog, spanish)) {
        std::fprintf(stderr, "%s\n", problem.said.c_str());
        if (strict || problem.breaks_game) fine = false;
    }
    return fine;
}

bool written(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    return static_cast<bool>((file << text).flush());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && args.size() <= 2 && args[0] == "template") {
        const std::string po = template_po(template_entries(), NUBO_VERSION);
        if (args.size() == 2) return written(std::string(args[1]), po) ? 0 : 1;
        return std::fwrite(po.data(), 1, po.size(), stdout) == po.size() ? 0 : 1;
    }
    if (args.size() >= 2 && args[0] == "check") {
        bool fine = true;
        for (size_t i = 1; i < args.size(); ++i)
            fine = said_problems(read_catalog(std::string(args[i])), true) && fine;
        return fine ? 0 : 1;
    }
    if (args.size() == 3 && args[0] == "translate") {
        const Catalog catalog = read_catalog(std::string(args[1]));
        if (!said_problems(catalog, false)) {
            std::fprintf(stderr, "%s: not translated: mend the entries above\n", argv[2]);
            return 1;
        }
        return written(std::string(args[2]), translated_tables(spanish, catalog)) ? 0 : 1;
    }
    if (args.size() >= 2 && args[0] == "words") {
        std::vector<Catalog> catalogs;
        for (size_t i = 2; i < args.size(); ++i) catalogs.push_back(read_catalog(std::string(args[i])));
        std::vector<const Catalog*> each;
        for (const Catalog& catalog : catalogs) {
            if (!said_problems(catalog, false)) return 1;
            each.push_back(&catalog);
        }
        return written(std::string(args[1]), page_words_json(each)) ? 0 : 1;
    }
    std::fputs(
        "usage: story_catalog template [TEMPLATE]\n"
        "       story_catalog check CATALOGUE...\n"
        "       story_catalog translate CATALOGUE SOURCE\n"
        "       story_catalog words WORDS CATALOGUE...\n",
        stderr);
    return 2;
}
