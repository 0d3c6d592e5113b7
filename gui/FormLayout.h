#pragma once
// Where form 111's controls sit. The form is laid out on a base canvas of kBaseWidth x
// kBaseHeight and scaled to the view's size; the painted fields' cell heights are scaled by
// kFontScale times the same factor, so the texts keep their proportions to their boxes.
#include <span>

namespace orvane::gui {

inline constexpr int kBaseWidth = 1000;
inline constexpr int kBaseHeight = 680;
// Base canvas pixels per pixel of the station's own cell heights.
inline constexpr double kFontScale = 1.25;
// The recent-file grid's columns, 270 and 5100 twips: 18 and 340 pixels at 96 dpi, on the base
// canvas of a view of the station's default window size (1024 pixels wide).
inline constexpr int kGridNumberWidth = 18;
inline constexpr int kGridFileWidth = 332;

enum class ControlKind {
    Field,     // painted by PaintField
    Verdict,   // the verdict box
    Log,       // the log box
    Grid,      // the recent-file grid
    Group,     // a group frame with a caption
    Label,     // a plain static in the form's font
    Counter,   // the TOLVA counter (plain static, large)
    InputBox,  // digital input check boxes, stacked in their rectangle
    OutputBox,
};

struct ControlPlace {
    int id;  // control id; 0 for unnamed group frames and labels
    ControlKind kind;
    int x, y, w, h;
    const char* text;  // caption of groups and labels
};

std::span<const ControlPlace> FormControls();

}  // namespace orvane::gui
