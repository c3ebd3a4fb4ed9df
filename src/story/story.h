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

void write_banner();

// Opening: the circular room and the first menu.
extern const Scene intro, room, idle;

// Placeholders for the chapters still to be written.
extern const Scene airplane, mattress_fall, walls;

// Every scene of the story, for the checks that walk all of it.
extern const std::span<const Scene* const> all_scenes;
