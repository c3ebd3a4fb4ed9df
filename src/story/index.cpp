#include "story/story.h"

namespace {

constinit const Scene* const scenes[] = {
    &intro, &room, &idle,
    &airplane, &mattress_fall, &walls,
};

}  // namespace

constinit const std::span<const Scene* const> all_scenes = scenes;
