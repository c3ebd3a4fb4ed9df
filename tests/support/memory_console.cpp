#include "support/memory_console.h"

#include <cstdlib>
#include <stdexcept>

#include "console/console.h"

MemoryConsole::MemoryConsole(std::string_view input)
    : in_(std::tmpfile()), out_(open_memstream(&written_, &written_size_)) {
    if (in_ == nullptr || out_ == nullptr) throw std::runtime_error("cannot open memory streams");
    std::fwrite(input.data(), 1, input.size(), in_);
    std::rewind(in_);
    attach_console(in_, out_);
}

MemoryConsole::~MemoryConsole() {
    std::fclose(in_);
    std::fclose(out_);
    std::free(written_);
}

std::string MemoryConsole::output() {
    std::fflush(out_);
    return {written_, written_size_};
}
