// The game's streams in a browser: functions the page gives the module
// (`imports` in game.js). The page hands over each line the player sends and
// shows whatever the game writes; what it is told of each part comes from
// parts.cpp. To wait for a line, the game's stack is unwound to the page and
// rewound once the line has come (Binaryen's Asyncify, applied to `page.read`
// alone), so an answer costs the same however many came before it.
#include "console/stream.h"

extern "C" {
// Up to `size` bytes of the player's input: what is left of the last line
// sent, or else the next line, once the player sends it. It never returns 0:
// a page stays open, and its player can always answer.
[[clang::import_module("page"), clang::import_name("read")]] size_t page_read(char* bytes,
                                                                              size_t size);
// Shows `size` bytes of the game's text, which may end inside a character.
[[clang::import_module("page"), clang::import_name("write")]] void page_write(const char* bytes,
                                                                              size_t size);

// Where the game's stack is kept while it waits for a line: Asyncify's record,
// the start and the end of its free space, then the space. The page takes a
// fresh one for every wait and rewinds from the same one. The game waits from
// a handful of frames, with a few locals each: 4 KiB is plenty.
struct WaitRecord {
    char* free;
    char* end;
    char space[4096];
} wait_record;

[[clang::export_name("wait_record")]] WaitRecord* fresh_wait_record() {
    wait_record.free = wait_record.space;
    wait_record.end = wait_record.space + sizeof wait_record.space;
    return &wait_record;
}

// The game never allocates: this build has no heap. A module that stands
// alone must still export these two, so they stop the game at once if ever
// called, rather than hand out memory nobody has.
void* malloc(size_t) { __builtin_trap(); }
void free(void*) { __builtin_trap(); }
}

size_t read_input(char* bytes, size_t size) { return page_read(bytes, size); }

bool write_output(const char* bytes, size_t size) {
    page_write(bytes, size);
    return true;
}
