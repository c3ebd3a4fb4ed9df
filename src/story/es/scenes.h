// The scenes of Nubolandia in Spanish, by id, and the story state they write
// and read: each chapter file holds its own scenes and names the others' here.
#pragma once

#include "console/scene.h"
#include "console/console.h"

namespace es {

// Story state. State actions write it; one spliced line and one test read it.
extern char juice_colour[text_buffer_size];  // "rojo" or "verde" once juice is ordered
extern char crash_flag[text_buffer_size];    // "1" once a racing car has hit you

// Opening: the circular room and the first menu (opening.cpp).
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

}  // namespace es
