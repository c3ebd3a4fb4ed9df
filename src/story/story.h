// The story of Nubolandia: its state, its banner and every scene, chapter by
// chapter. The scenes live in one file per chapter, in the order a player
// meets them.
#pragma once

#include <span>

#include "console/console.h"
#include "console/scene.h"

// Story state. State actions write it; one spliced line and one test read it.
extern char juice_colour[text_buffer_size];  // "rojo" or "verde" once juice is ordered
extern char crash_flag[text_buffer_size];    // "1" once a racing car has hit you

// The widest line of the story's text, in characters: the banner's 80
// columns, less a margin for the terminal.
inline constexpr size_t widest_line = 77;

// The encoding the story's text was compiled to, which the player types in too.
extern const Encoding story_encoding;

void write_banner();

// Opening: the circular room and the first menu.
extern const Scene intro, room, idle;

// Walls, flood and city (walls.cpp).
extern const Scene walls, threshold, desert, flood, island, drowning, closing, city, grope, brawl,
    watch, arrest;

// Descent, bus and return home (descent.cpp).
extern const Scene descent, bus_stop, driver, kiss, window, home_bed, home_news;

// Mattress fall (mattress_fall.cpp).
extern const Scene mattress_fall, run, lost, thirst, suffocation, trapdoor, sea_jump, rain;

// Flight attendant (attendant.cpp).
extern const Scene attendant, attendant_male, attendant_female, attendant_blend, juice,
    juice_drink, juice_refuse, rebuff, assault, punch;

// Airplane (airplane.cpp).
extern const Scene airplane, ask_passenger, seat_jump, toilet, cockpit, zombies, landing, race,
    victory, bail_out;

// Every scene of the story, for the checks that walk all of it.
extern const std::span<const Scene* const> all_scenes;

// A chapter: a title and its first scene. It holds the scenes of `all_scenes`
// from there to the next chapter's first, for the views that show the story a
// chapter at a time.
struct Chapter {
    const char* title;
    const Scene* first;
};
extern const std::span<const Chapter> chapters;
