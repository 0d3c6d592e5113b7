#pragma once
// The viewer dialogs for ./run screenshots: slots filled straight from .ddc files (no load
// dialog, no week question), a read-back that differs where asked, and one viewer's window
// grabbed into a PNG. Environment: ORVANE_GRAB_SLOTS="A.ddc;B.ddc" (slots 1, 2 ...),
// ORVANE_GRAB_DIFFER="12,13,127" (slot 1's read-back bytes that differ from its working image,
// the rest read back as written), ORVANE_GRAB_VIEWER=ddc-info|hex-edid.
#include <string>

class QWidget;

namespace orvane {

class Station;

namespace gui {

// Fills the slots and their read-back images; false (said on standard error) when a file
// could not be read.
bool FillSlotsForGrab(Station& station, const std::string& files, const std::string& differ);

// Shows the dialog named as the console command names it and saves its window to file.
bool GrabViewerDialog(Station& station, QWidget* parent, const std::string& dialog,
                      const std::string& file);

}  // namespace gui
}  // namespace orvane
