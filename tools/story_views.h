// A story seen from outside the game, each view worked out from the same
// tables the game runs: the scene graph (story_map.cpp), the shortest way to
// every ending (walkthrough.cpp), the words of its text and the line counts of
// its pages (story_text.cpp). The story tool writes them; the tests check the
// committed copies against them.
//
// The tables are in the story's encoding, as the game writes them; every view
// is UTF-8.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/story.h"
#include "tools/walks.h"

// How every view, and the catalogue tool, quotes the story (story_quotes.cpp).

// The story's text in UTF-8, from the encoding its tables are in.
std::string in_utf8(const Story& story, std::string_view text);

// The story buffer that `bytes` are, by name and by what sets it.
const StoryBuffer& buffer_named(const Story& story, const char* bytes);

// The first `enough` characters or so of the scene's first line, cut at a
// blank: enough to recognise it.
std::string first_words(const Scene& scene, size_t enough);

// The scene graph in Graphviz's DOT language.
std::string story_map_dot(const Story& story);

// The same for one chapter, with the scenes of other chapters it leads to.
std::string chapter_map_dot(const Story& story, const Chapter& chapter);

// The chapter's scenes, in the story's order.
std::span<const Scene* const> chapter_scenes(const Story& story, const Chapter& chapter);

// For each scene where the story can end, in the story's order, the walk
// there with the fewest menu answers, ties settled as every_walk settles them.
// The walkthrough, the fuzzer's seeds and the tests that play every ending
// all take their games from here.
std::vector<Walk> ending_walks(const Story& story);

// An ending as a player knows it: how it begins.
std::string ending_name(const Story& story, const Scene& scene);

// The walkthrough in Markdown: for each ending, the fewest menu answers that
// reach it.
std::string walkthrough_markdown(const Story& story);

// For each ending, a line: its id, a blank, and every answer a fresh game
// needs to reach it and close it, Enter at each page included, with each
// answer's line end written as \n. For programs that play the game.
std::string ending_inputs(const Story& story);

// The same for the first walk to the menu of the scene `id`, up to its
// prompt; empty when no such menu is reached.
std::string menu_input(const Story& story, std::string_view id);

// A text with each line end written as \n, on one line.
std::string escaped(std::string_view text);

// The UTF-8 output of the game that tells `story`, given `input`, as an
// ending's transcript keeps it: as a terminal shows it to the player who
// typed the input, and with the banner's words for the build, `build`, which
// differ from one machine and one build to the next, written {build}, as the
// catalogues write them.
std::string transcript_seen(const Story& story, std::string output, std::string_view input,
                            std::string_view build);

// Every word of the text the player reads, once each, sorted. A word written
// with "@" for the ending vowel is given with both vowels restored.
std::vector<std::string> story_words(const Story& story);

// The words of any text in the story's encoding, such as a transcript of the
// game, told apart and given as story_words gives them.
std::vector<std::string> words_in(const Story& story, std::string_view text);

// Every text the player reads, scene by scene, each once: the story's text
// alone, without the engine's, for measuring what carrying it costs.
std::vector<std::string> story_texts(const Story& story);

// Each scene's id and the number of lines of each of its pages, as the game
// prints them, one scene a line.
std::string page_line_counts(const Story& story);

// The story as a script in ink, for the web bench's peer page
// (story_ink.cpp says how it maps).
std::string ink_script(const Story& story);
