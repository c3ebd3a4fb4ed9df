#include "support/memory_console.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "console/console.h"

MemoryConsole::MemoryConsole(std::string_view input)
    : in_(memfd_create("nubo-input", 0)), out_(open_memstream(&written_, &written_size_)) {
    if (in_ < 0 || out_ == nullptr) throw std::runtime_error("cannot open memory streams");
    if (write(in_, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("cannot fill the input");
    lseek(in_, 0, SEEK_SET);
    attach_console(in_, out_);
}

MemoryConsole::~MemoryConsole() {
    close(in_);
    std::fclose(out_);
    std::free(written_);
}

std::string MemoryConsole::output() {
    std::fflush(out_);
    return {written_, written_size_};
}
