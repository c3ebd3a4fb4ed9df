// Small questions the tests ask of texts, files and descriptors.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// How many times `part` occurs in `text`, overlaps included.
inline size_t count(const std::string& text, const std::string& part) {
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// The text `times` over.
inline std::string repeated(const std::string& text, size_t times) {
    std::string all;
    all.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i) all += text;
    return all;
}

// The text's lines, without their line ends.
inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Everything left to read from `fd`, up to its end (or an error).
inline std::string read_to_end(int fd) {
    std::string text;
    char chunk[65536];
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<size_t>(n));
    return text;
}

// The whole file, or an empty text when it cannot be read.
inline std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A fresh memory file holding `contents`, to be read from its start; the
// caller closes it.
inline int memory_file(std::string_view contents) {
    int fd = memfd_create("nubo-test", MFD_CLOEXEC);
    if (fd < 0) throw std::runtime_error("memfd_create failed");
    for (size_t done = 0; done < contents.size();) {
        ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n <= 0) throw std::runtime_error("cannot fill a memory file");
        done += static_cast<size_t>(n);
    }
    lseek(fd, 0, SEEK_SET);
    return fd;
}

// Everything in a file from its start, however much of it has been read.
inline std::string read_from_start(int fd) {
    std::string text;
    char chunk[65536];
    for (ssize_t n; (n = pread(fd, chunk, sizeof chunk, static_cast<off_t>(text.size()))) > 0;)
        text.append(chunk, static_cast<size_t>(n));
    return text;
}
