#include "story/story.h"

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
