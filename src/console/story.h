// The shape of a whole story, as scene.h is of one scene: one constant value
// holding everything the runner, the tools and the checks need to tell it, in
// its own language. The engine knows nothing of any story but what this says.
#pragma once

#include <cstddef>
#include <span>

#include "console/console.h"
#include "console/scene.h"

// The widest line a story may write, in characters: an 80-column terminal,
// less a margin. Only the banner's line that describes the build may be
// wider, and no wider than the terminal.
inline constexpr size_t widest_line = 77;

// A buffer of story state: empty at the start of every run, written by state
// actions, read by spliced lines and tests.
struct StoryBuffer {
    char* bytes;               // `text_buffer_size` of them
    const char* name;          // as the story's views call it
    const char* what_sets_it;  // in words, for the walkthrough
};

// A chapter: a title and its first scene. It holds the story's scenes from
// there to the next chapter's first, for the views that show the story a
// chapter at a time.
struct Chapter {
    const char* title;
    const Scene* first;
};

// The forms' own words, in the story's language.
struct FormTexts {
    const char* pause;        // the pause's line, after an empty line
    const char* ending[4];    // the ending's lines, before its last answer
    const char* menu_prompt;  // the prompt of a menu; a pause's is empty
    const char* quit;         // typed at any menu, ends the game
    const char* redo;         // answers a line without a word, before the same prompt
};

struct Story {
    const char* language;                  // its tag, as a web page's lang says it
    const Scene* first;                    // where every run starts
    std::span<const Scene* const> scenes;  // every scene, in the order the story tells them
    std::span<const Chapter> chapters;
    std::span<const StoryBuffer> buffers;  // emptied together at the start of a run
    Encoding encoding;                     // of its text, and so of the player's typing
    std::span<const char* const> banner;   // the lines written before the first scene
    FormTexts texts;
};
