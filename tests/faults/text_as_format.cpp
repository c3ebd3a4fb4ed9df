// Must not compile: a text used as a format. The build turns this warning into
// an error everywhere, so no line of the story can ever be read as one.
#include <cstdio>

void write_as_format(const char* text) { std::printf(text); }
