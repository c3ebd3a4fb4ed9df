/*
 * Lists every scene once, in chapter order, and splits that list into chapters by each chapter's
 * first scene.
 */
#include "story/story.h"

namespace {

constinit const Scene* const scenes[] = {
    &intro, &room, &idle,
    &walls, &threshold, &desert, &flood, &island, &drowning, &closing, &city, &grope, &brawl,
    &watch, &arrest,
    &descent, &bus_stop, &driver, &kiss, &window, &home_bed, &home_news,
    &mattress_fall, &run, &lost, &thirst, &suffocation, &trapdoor, &sea_jump, &rain,
    &attendant, &attendant_male, &attendant_female, &attendant_blend, &juice, &juice_drink,
    &juice_refuse, &rebuff, &assault, &punch,
    &airplane, &ask_passenger, &seat_jump, &toilet, &cockpit, &zombies, &landing, &race, &victory,
    &bail_out,
};

// Each first must appear in scenes, with chapters in the order of scenes: Walls, flood and city
// covers walls to arrest, twelve scenes.
constinit const Chapter chapter_list[] = {
    {"Opening", &intro},
    {"Walls, flood and city", &walls},
    {"Descent, bus and return home", &descent},
    {"Mattress fall", &mattress_fall},
    {"Flight attendant", &attendant},
    {"Airplane", &airplane},
};

}  // namespace

// constinit sets both spans at compile time.
constinit const std::span<const Scene* const> all_scenes = scenes;
constinit const std::span<const Chapter> chapters = chapter_list;
