// The game's Latin-1 text in UTF-8, for the files and tests that need it.
#pragma once

#include <string>
#include <string_view>

// Every Latin-1 byte is the code point of its value.
inline std::string latin1_to_utf8(std::string_view latin1) {
    std::string utf8;
    for (char c : latin1) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xc0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3f));
        }
    }
    return utf8;
}
