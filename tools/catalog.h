// A story's text as a translator sees it: one entry for each text the player
// reads, named by where it stands in the story (its context), in the order
// the story tells it. The Spanish tables give the template's entries; a
// language's catalogue (po/LANGUAGE.po) gives each its translation, and from
// the two the build writes that language's tables (translation.h).
//
// A page is one entry, its lines joined by line ends, so that a translator
// breaks lines where the language wants them; a line that splices story state
// holds it as a placeholder, {juice_colour}. So does the banner's variant
// line, for the words the build writes there: {build} and {charset}.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/story.h"

struct CatalogEntry {
    std::string context;  // "walls/page 1", "walls/option 2/key", "banner/line 4"...
    std::string text;     // UTF-8
    std::string note;     // for the translator; may be empty
    bool placeholders = false;  // the text holds placeholders in braces
};

// The words a build writes into the banner's variant line, which a template
// gives as placeholders.
struct BuildWords {
    std::string_view build;
    std::string_view charset;
};

// Every entry of the story, in the order the story tells its texts.
std::vector<CatalogEntry> catalog_entries(const Story& story, BuildWords words);

// Context names, one home for each kind of place a text stands in.
std::string page_context(const Scene& scene, size_t page);
std::string option_context(const Scene& scene, size_t option, std::string_view part);
std::string header_context(const Scene& scene);
std::string info_context(const Scene& scene, size_t line);
std::string ending_context(const Scene& scene);
// The values of a buffer the player reads, numbered as the story sets them.
std::string state_prefix(const StoryBuffer& buffer);
std::string state_context(const StoryBuffer& buffer, size_t value);
std::string banner_context(size_t line);
std::string form_context(std::string_view form);
std::string page_context(std::string_view name);  // the web page's words

// A context as a message says it: "scene walls, page 2".
std::string described(std::string_view context);

// A placeholder for story state, as a page's line holds it.
std::string placeholder(std::string_view name);

// The template in gettext's PO format, its header first.
std::string template_po(const std::vector<CatalogEntry>& entries, std::string_view version);
