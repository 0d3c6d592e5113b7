#pragma once
// The main screen's log box (531): the one log of the station, and the rules its text follows.
#include <string>

namespace orvane {

// The log box's text and its rules: it empties itself once it holds more than 255 lines, text
// without a line break continues the current line.
class LogBox {
  public:
    static constexpr int kMaxLines = 255;
    // Appends; returns true when the box was emptied first.
    bool Append(const std::string& text, bool newline);
    const std::string& Text() const { return text_; }
    // Lines as the box counts them: completed lines plus a started one.
    int LineCount() const;
    void Clear() {
        text_.clear();
        breaks_ = 0;
    }

  private:
    std::string text_;
    int breaks_ = 0;  // number of "\r\n" in text_
};

}  // namespace orvane
