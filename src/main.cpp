// Nubolandia: a short branching text adventure for an 80-column terminal, in
// the language of the story this game is built with (NUBO_STORY, the build's
// choice of the stories in story/stories.h).
#include "console/console.h"
#include "console/runner.h"
#include "story/stories.h"

int main() {
    const Story& story = NUBO_STORY;
    start_console(story.encoding);
    // Reaching the ending, quitting at a menu and running out of input all
    // end the game normally; output that could not be written is a failure.
    return exit_status(run_story(story));
}
