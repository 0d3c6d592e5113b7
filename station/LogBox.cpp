/*
 * Keeps a running count of line breaks beside the log text, so counting lines needs no rescan.
 */
#include "station/LogBox.h"

namespace orvane {

int LogBox::LineCount() const {
    const bool started = !text_.empty() && !text_.ends_with("\r\n");
    return breaks_ + (started ? 1 : 0);
}

bool LogBox::Append(const std::string& text, bool newline) {
    bool cleared = false;
    // The limit is tested before appending, so a box at exactly 255 lines still grows.
    if (LineCount() > kMaxLines) {
        Clear();
        cleared = true;
    }
    text_ += text;
    if (newline) text_ += "\r\n";
    for (std::size_t pos = 0; (pos = text.find("\r\n", pos)) != std::string::npos; pos += 2) {
        ++breaks_;
    }
    if (newline) ++breaks_;
    return cleared;
}

}  // namespace orvane
