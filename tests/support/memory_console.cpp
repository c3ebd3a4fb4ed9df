/*
 * Attaches the console to an input in memory and a captured output file. The input is either a
 * whole text in a memory file or, through a sequenced-packet socket pair, pieces that each come
 * back from one read. The destructor closes both descriptors; output flushes the console first and
 * reads the output file from its start.
 */
#include "support/memory_console.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "console/console.h"
#include "console/stream.h"
#include "support/text.h"

MemoryConsole::MemoryConsole(std::string_view input, Encoding encoding)
    : in_(memory_file(input)), out_(memory_file("")) {
    use_descriptors(in_, out_);
    start_console(encoding);
}

// A packet socket hands each write to exactly one read.
MemoryConsole::MemoryConsole(const std::vector<std::string>& reads, Encoding encoding)
    : out_(memory_file("")) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0)
        throw std::runtime_error("cannot open memory files");
    for (const std::string& piece : reads)
        if (write(ends[1], piece.data(), piece.size()) != static_cast<ssize_t>(piece.size()))
            throw std::runtime_error("cannot fill the input");
    // With the writing end closed, the console sees the end of input after the last piece.
    close(ends[1]);
    in_ = ends[0];
    use_descriptors(in_, out_);
    start_console(encoding);
}

MemoryConsole::~MemoryConsole() {
    close(in_);
    close(out_);
}

std::string MemoryConsole::output() {
    flush_output();
    return read_from_start(out_);
}
