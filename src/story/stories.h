// The stories of Nubolandia, one value each (console/story.h says what a story
// holds): the games tell one, the tools and the checks walk them all.
#pragma once

#include <span>

#include "console/story.h"

// In Spanish, the source of every other language: its text in ISO-8859-1 or
// in UTF-8, as its build says.
namespace es {
extern const Story nubolandia;

// Notes for translators, each by the context of the entry it explains
// (tools/catalog.h), for the template alone: no game links them.
struct TranslatorNote {
    const char* context;
    const char* note;
};
extern const std::span<const TranslatorNote> translator_notes;

// The web page's own words, by the name its script gives each: no game links
// them either, the page's build takes them (tools/story_catalog.cpp).
struct PageWord {
    const char* name;
    const char* text;
};
extern const std::span<const PageWord> page_words;
}  // namespace es

// Every other language, one namespace each, written by the build from the
// Spanish graph and the language's catalogue (po/LINGUAS lists them), and
// the list of them all.
#include "story/languages.h"
