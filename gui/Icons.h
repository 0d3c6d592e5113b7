#pragma once
// The frame's images, drawn in code: the toolbar buttons and the two states of the two-DVI-I
// indicator (bitmaps 175 "on" and 176 "off").
#include <QIcon>
#include <QPixmap>

namespace orvane::gui {

// Icon of a toolbar command (52 x 32 button face).
QIcon ToolbarIcon(int commandId);
// Bitmap 175 (on = true) or 176 (on = false).
QPixmap TwoDviBitmap(bool on);

}  // namespace orvane::gui
