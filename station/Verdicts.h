#pragma once
// The verdict box (1104): the 17 verdict codes with their texts in both languages, colours and
// sizes, and how one is laid out in the box.
#include <span>
#include <string>

#include "core/Enums.h"
#include "core/Texts.h"
#include "station/ScreenColours.h"

namespace orvane {

struct VerdictStyle {
    int code;
    BiText text;      // Korean and English; the same text where the station has only one
    Rgb colour;       // text colour; the box is always black
    int heightShare;  // percent of the box height
    bool twoLine;     // "\n" in the text: centred horizontally, starting at the top
};
// The 17 codes in order.
std::span<const VerdictStyle> VerdictTable();
// nullptr for a code outside 1..17.
const VerdictStyle* FindVerdict(int code);

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// How one verdict is drawn in a box of the given client rectangle.
struct VerdictDrawing {
    Rect area;         // the shrunk rectangle, filled black
    std::string text;  // empty for unknown codes
    Rgb colour;
    int fontHeight = 0;       // cell height in pixels
    bool topAligned = false;  // two-line texts start at the top
};
VerdictDrawing LayoutVerdict(int code, MenuLanguage language, Rect client);

inline constexpr const char* kVerdictFont = "Times New Roman";

}  // namespace orvane
