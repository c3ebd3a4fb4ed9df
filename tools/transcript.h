// What the game writes, worked out from the tables and the forms' own texts,
// so that tests can find the story in a transcript without restating it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/walks.h"

// A page as the game writes it: its empty line, then its lines, spliced lines
// filled in from the state.
std::string page_text(const Page& page, const StoryState& state);

// How a transcript that ends at this scene ends: its last page, the ending
// form and the empty line after the last answer.
std::string ending_told(const Story& story, const Scene& scene, const StoryState& state);

// The tail of a transcript whose input ends at a menu: the menu's closing
// empty line, its prompt, and the line end the game adds on leaving.
std::string waiting_at_menu(const Story& story);

// How a scene's telling begins: its first page up to any spliced line.
std::string opening(const Scene& scene);

// The scenes of `scenes` a transcript tells, in order, found by their openings.
std::vector<const Scene*> scenes_told(const std::string& output,
                                      std::span<const Scene* const> scenes);
