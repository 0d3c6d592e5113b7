#include "core/Texts.h"

#include <cstdarg>
#include <cstdio>

namespace orvane {

std::string PlainCaption(const std::string& caption) {
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A mark takes the character after it ("&&" keeps one '&'); a last '&' is dropped.
        if (caption[i] == '&') {
            if (i + 1 == caption.size()) continue;
            ++i;
        }
        out += caption[i];
    }
    return out;
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Nearly every text fits the small buffer, so it is formatted once; a longer one twice.
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0 && static_cast<std::size_t>(n) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(n));
    } else if (n > 0) {
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, args);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    return out;
}

}  // namespace orvane
