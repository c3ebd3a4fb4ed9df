// Notes for the translators, where the Spanish text needs more than itself to
// be carried into another language: what a joke plays on, what a line must
// keep. The template gives each one beside the entry it names.
#include "story/stories.h"

namespace es {

namespace {

constinit const TranslatorNote notes[] = {
    {"intro/page 1", "\"La última partida\" is the last game of the evening; page 3 turns it into "
                     "the last game ever."},
    {"intro/page 4", "A \"tropezón\" is a chunk of fruit in a yogurt: the room is a giant yogurt "
                     "and the player the chunk. Any food with something in it will do."},
    {"room/page 1", "\"Abrefácil\" is the easy-open tab of a carton: no doors, no windows, not even "
                    "a tab to pull."},
    {"attendant/page 1", "The attendant's gender is left open on purpose: the next menu lets the "
                         "player choose it."},
    {"juice/page 1", "{juice_colour} is the colour the player ordered without knowing it (red or "
                     "green): an orange juice that is not orange."},
};

}  // namespace

constinit const std::span<const TranslatorNote> translator_notes = notes;

}  // namespace es
