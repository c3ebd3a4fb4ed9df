// Nubolandia: a short branching text adventure for an 80-column terminal.
#include <unistd.h>

#include "console/console.h"
#include "console/runner.h"
#include "story/story.h"

int main() {
    attach_console(STDIN_FILENO, STDOUT_FILENO, story_encoding);
    write_banner();
    run_story(intro);
    // Reaching the ending, typing "salir" and running out of input all end
    // the game normally.
    return 0;
}
