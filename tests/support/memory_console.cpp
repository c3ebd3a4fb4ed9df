#include "support/memory_console.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "console/console.h"

MemoryConsole::MemoryConsole(std::string_view input, Encoding encoding)
    : in_(memfd_create("nubo-input", 0)), out_(memfd_create("nubo-output", 0)) {
    if (in_ < 0 || out_ < 0) throw std::runtime_error("cannot open memory files");
    if (write(in_, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("cannot fill the input");
    lseek(in_, 0, SEEK_SET);
    attach_console(in_, out_, encoding);
}

// A packet socket hands each write to exactly one read.
MemoryConsole::MemoryConsole(const std::vector<std::string>& reads, Encoding encoding)
    : out_(memfd_create("nubo-output", 0)) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0 || out_ < 0)
        throw std::runtime_error("cannot open memory files");
    for (const std::string& piece : reads)
        if (write(ends[1], piece.data(), piece.size()) != static_cast<ssize_t>(piece.size()))
            throw std::runtime_error("cannot fill the input");
    close(ends[1]);
    in_ = ends[0];
    attach_console(in_, out_, encoding);
}

MemoryConsole::~MemoryConsole() {
    close(in_);
    close(out_);
}

std::string MemoryConsole::output() {
    flush_output();
    std::string written;
    char chunk[65536];
    for (ssize_t n; (n = pread(out_, chunk, sizeof chunk, static_cast<off_t>(written.size()))) > 0;)
        written.append(chunk, static_cast<size_t>(n));
    return written;
}
