// One game in two languages: two stories whose tables make the same graph, so
// that a player who makes the same choices in either meets the same scenes,
// pages, pauses and endings. Scenes correspond by their place in the story,
// options by their place in the menu, buffers by their place in the story's
// list and their values one to one.
#pragma once

#include <string>
#include <vector>

#include "console/story.h"

// Every way in which `other` is not the same game as `story`, each naming the
// scene where it differs; none when the graphs are the same.
std::vector<std::string> graph_differences(const Story& story, const Story& other);

// The scene of `other` in the place `scene` has in `story`.
const Scene* counterpart(const Story& story, const Story& other, const Scene* scene);

// The menu answers that make in `other` the choices these make in `story`:
// each key becomes the key of the option in its place, the quit word the
// other's quit word, and any other answer stays as it is. An empty answer
// stays empty, and so decides on the other's word before it, which may be
// another option's key there.
std::vector<std::string> same_choices(const Story& story, const Story& other,
                                      const std::vector<std::string>& answers);
