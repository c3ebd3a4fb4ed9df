// The game's two byte streams in a browser: the page (page.js) hands over each
// line the player sends and shows whatever the game writes. The game waits for
// a line by unwinding to the browser (Asyncify) and carries on where it stood,
// so an answer costs the same however many came before it.
#include "console/stream.h"

#include <emscripten.h>

// Up to `size` bytes of the player's input: what is left of the last line
// sent, or else the next line, once the player sends it. A line longer than
// the engine asks for waits, in part, for the next read, as in a pipe.
EM_ASYNC_JS(int, next_input_bytes, (char* bytes, int size), {
    if (!Module.unread || Module.unread.length === 0) Module.unread = await Module.nextAnswer();
    const taken = Module.unread.subarray(0, size);
    HEAPU8.set(taken, bytes);
    Module.unread = Module.unread.subarray(taken.length);
    return taken.length;
});

EM_JS(void, show_output_bytes, (const char* bytes, int size), {
    Module.showOutput(HEAPU8.slice(bytes, bytes + size));
});

size_t read_input(int, char* bytes, size_t size) {
    return static_cast<size_t>(next_input_bytes(bytes, static_cast<int>(size)));
}

bool write_output(int, const char* bytes, size_t size) {
    show_output_bytes(bytes, static_cast<int>(size));
    return true;
}
