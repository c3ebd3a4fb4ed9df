// One game in several languages: every translation's tables are written on
// the Spanish graph (translation.h), so a player who makes the same choices in
// any of them meets the same scenes, pauses and endings. Scenes correspond by
// their place in the story, options by their place in the menu.
#pragma once

#include <string>
#include <vector>

#include "console/story.h"

// The scene of `other` in the place `scene` has in `story`.
const Scene* counterpart(const Story& story, const Story& other, const Scene* scene);

// The menu answers that make in `other` the choices these make in `story`:
// each key becomes the key of the option in its place, the quit word the
// other's quit word, and any other answer stays as it is. An empty answer
// stays empty, and so decides on the other's word before it, which may be
// another option's key there.
std::vector<std::string> same_choices(const Story& story, const Story& other,
                                      const std::vector<std::string>& answers);
