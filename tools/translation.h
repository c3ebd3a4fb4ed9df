// A language's catalogue, read with gettext's own library, held against the
// template the Spanish tables make (catalog.h), and turned into that
// language's tables: a C++ source on the Spanish graph with the catalogue's
// text, which the build compiles into the language's game.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/catalog.h"

struct Translated {
    std::string source;  // the msgid: the Spanish text it was translated from
    std::string text;    // the msgstr
    bool fuzzy = false;
    size_t line = 0;  // of its msgctxt in the file
};

struct Catalog {
    std::string path;
    std::string language;  // its tag: the file's name without .po
    std::string charset;   // as its header declares it
    std::map<std::string, Translated> entries;  // by context
    std::vector<std::string> errors;  // what gettext found while reading it
};

Catalog read_catalog(const std::string& path);

// What a catalogue gets wrong against the template, each said with the
// language, the entry's place and the file's line:
//   "en: scene walls, page 2 is out of date (po/en.po:312)".
// Those that would build a broken game break it; the rest, stale or too wide
// text, fail the tests until a translator mends them.
struct Problem {
    std::string said;
    bool breaks_game;
};
std::vector<Problem> catalog_problems(const std::vector<CatalogEntry>& entries,
                                      const Catalog& catalog, const Story& source);

// The catalogue's story as a C++ source: the tables of the namespace named
// by its language, on the source story's graph. Every entry must be there.
std::string translated_tables(const Story& source, const Catalog& catalog);

// The web page's words, Spanish's and each catalogue's, as one JSON object by
// language, for the page's build.
std::string page_words_json(const std::vector<const Catalog*>& catalogs);
