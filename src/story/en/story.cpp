// Nubolandia in English: its scenes in the order the game tells them, its
// chapters, its state, the banner and the forms' own words.
#include "story/en/scenes.h"
#include "story/stories.h"

namespace en {

char juice_colour[text_buffer_size];
char crash_flag[text_buffer_size];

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

constinit const Chapter chapters[] = {
    {"Opening", &intro},
    {"Walls, flood and city", &walls},
    {"Descent, bus and return home", &descent},
    {"Mattress fall", &mattress_fall},
    {"Flight attendant", &attendant},
    {"Airplane", &airplane},
};

constinit const StoryBuffer buffers[] = {
    {juice_colour, "juice_colour", "the juice order"},
    {crash_flag, "crash_flag", "the racing crash"},
};

// The build describes itself, and names the charset it compiled this text to
// (nubo_game in cmake/terminal.cmake).
constinit const char* const banner[] = {
    "",
    "NUBO",
    "Nubolandia v1.0",
    "variant [complete; " NUBO_BUILD "; " NUBO_CHARSET " text; 80 columns]",
    "(c) 2026 Estudio Nubolandia",
    "Free: copy it, change it and share it under the MIT license (LICENSE).",
    "",
    "",
};

// Printable ASCII shows alike on every terminal, whatever its character map;
// the player's typing is read as UTF-8, as most terminals send it.
constexpr Encoding encoding = encoding_named(NUBO_CHARSET);

}  // namespace

constinit const Story nubolandia = {
    .language = "en",
    .first = &intro,
    .scenes = scenes,
    .chapters = chapters,
    .buffers = buffers,
    .encoding = encoding,
    .banner = banner,
    .texts = {
        .pause = "Press Enter",
        .ending = {"", "The End", "", "Press Enter to quit"},
        .menu_prompt = ">",
        .quit = "quit",
        .redo = "Redo from start:",
    },
};

}  // namespace en
