#include "story/story.h"

#include <string_view>

// Every literal of the story is in the encoding the compiler was told to write
// (see nubo_game in CMakeLists.txt); a letter outside ASCII shows which.
constinit const Encoding story_encoding = sizeof("ñ") == 2 ? Encoding::latin1 : Encoding::utf8;
static_assert(std::string_view(NUBO_CHARSET) ==
                  (story_encoding == Encoding::latin1 ? "ISO-8859-1" : "UTF-8"),
              "the banner must name the encoding the story is written in");

// The build describes itself: see NUBO_BUILD in CMakeLists.txt.
void write_banner() {
    write_line("");
    write_line("NUBO");
    write_line("Nubolandia v1.0");
    write_line("variante [completa; " NUBO_BUILD "; texto " NUBO_CHARSET "; 80 columnas]");
    write_line("© 2026 Estudio Nubolandia");
    write_line("Libre: cópialo, cámbialo y compártelo según la licencia MIT (LICENSE).");
    write_line("");
    write_line("");
}
