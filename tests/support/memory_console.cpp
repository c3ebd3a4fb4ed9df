#include "support/memory_console.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "console/console.h"

MemoryConsole::MemoryConsole(std::string_view input, Encoding encoding)
    : in_(memfd_create("nubo-input", 0)), out_(open_memstream(&written_, &written_size_)) {
    if (in_ < 0 || out_ == nullptr) throw std::runtime_error("cannot open memory streams");
    if (write(in_, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("cannot fill the input");
    lseek(in_, 0, SEEK_SET);
    attach_console(in_, out_, encoding);
}

// A packet socket hands each write to exactly one read.
MemoryConsole::MemoryConsole(const std::vector<std::string>& reads, Encoding encoding)
    : out_(open_memstream(&written_, &written_size_)) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0 || out_ == nullptr)
        throw std::runtime_error("cannot open memory streams");
    for (const std::string& piece : reads)
        if (write(ends[1], piece.data(), piece.size()) != static_cast<ssize_t>(piece.size()))
            throw std::runtime_error("cannot fill the input");
    close(ends[1]);
    in_ = ends[0];
    attach_console(in_, out_, encoding);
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
