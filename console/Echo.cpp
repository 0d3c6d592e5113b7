/*
 * Builds a bounded, printable copy of arbitrary bytes, walking the text once and choosing for each
 * position between plain ASCII, a whole multi-byte sequence and an escape.
 */
#include "console/Echo.h"

#include <cstdio>

namespace orvane::console {

namespace {

// The length of the UTF-8 sequence that starts at text[i], or 0 when none does.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 would pass U+10FFFF, so
    // neither counts as a lead byte.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    return n;
}

}  // namespace

std::string Echo(std::string_view text, std::size_t longest) {
    std::string out;
    std::size_t shown = 0;  // characters, as a reader counts them
    std::size_t i = 0;
    for (; i < text.size() && shown < longest; ++shown) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t n = c >= 0x80 ? Utf8Length(text, i) : 0; n > 0) {
            out.append(text, i, n);
            i += n;
        } else {
            // Only this one byte is consumed, so a valid character right after a stray byte still
            // shows. The escape counts as one character towards the limit.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%.2X", c);
            out += escaped;
            ++i;
        }
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace orvane::console
