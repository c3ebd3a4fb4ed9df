// Nubolandia: a short branching text adventure for an 80-column terminal.
#include "console/console.h"
#include "console/runner.h"
#include "story/story.h"

int main() {
    attach_standard_streams(story_encoding);
    write_banner();
    run_story(intro);
    // Reaching the ending, typing "salir" and running out of input all end
    // the game normally.
    return 0;
}
