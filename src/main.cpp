// Nubolandia: a short branching text adventure for an 80-column terminal.
#include <unistd.h>

#include "console/console.h"
#include "console/runner.h"
#include "story/story.h"

int main() {
    attach_console(STDIN_FILENO, STDOUT_FILENO, story_encoding);
    write_banner();
    // Reaching the ending, typing "salir" and running out of input all end
    // the game normally; output that could not be written is a failure.
    return run_story(intro) == Outcome::output_lost ? 1 : 0;
}
