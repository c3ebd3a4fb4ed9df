// The game's two encodings, as tests compare and measure text in them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "tools/latin1.h"

// The characters (code points) of a text in `encoding`, or none when the text
// is not valid there: a stray or missing continuation byte, an overlong form,
// a surrogate or a code point past Unicode.
inline std::optional<std::u32string> characters_of(std::string_view text, Encoding encoding) {
    std::u32string characters;
    for (size_t at = 0; at < text.size();) {
        auto byte = static_cast<unsigned char>(text[at++]);
        if (encoding == Encoding::latin1 || byte < 0x80) {
            characters += char32_t{byte};
            continue;
        }
        size_t more = (byte & 0xe0) == 0xc0   ? 1
                      : (byte & 0xf0) == 0xe0 ? 2
                      : (byte & 0xf8) == 0xf0 ? 3
                                              : 0;
        if (more == 0 || text.size() - at < more) return std::nullopt;
        char32_t code = byte & (0x3f >> more);
        for (size_t i = 0; i < more; ++i) {
            auto next = static_cast<unsigned char>(text[at++]);
            if ((next & 0xc0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3f);
        }
        constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (code < least[more] || (code >= 0xd800 && code < 0xe000) || code > 0x10ffff)
            return std::nullopt;
        characters += code;
    }
    return characters;
}
