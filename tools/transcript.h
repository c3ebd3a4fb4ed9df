// What the game writes, worked out from the tables and the forms' own texts,
// so that tests can find the story in a transcript without restating it.
#pragma once

#include <span>
#include <string>
#include <string_view>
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

// What the game's output ends with whenever it waits for a line: a pause,
// the ending's last line, a menu's prompt, and the re-ask before it. In the
// story's encoding.
std::vector<std::string> waits(const Story& story);

// What a terminal shows the player who typed `input` to the game that wrote
// `output`: each line typed echoed, with its line end, where the game waited
// for it. `waits` are in the output's encoding.
std::string as_seen(std::string_view output, std::string_view input,
                    const std::vector<std::string>& waits);
