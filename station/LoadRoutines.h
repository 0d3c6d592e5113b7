#pragma once
// Loading a model as the station does it: the load context built from the Station's state and
// services, File-Open (F5) with its load dialog, a row of the recent-file grid, a .ddc file
// opened as a document, and "Select Model Code ...".
#include <string>

#include "edid/LoadContext.h"

namespace orvane {

class Station;

// The slots, the loaded model, the load state, the P/O range, the model table, the profile,
// the buyer and the hooks (buyer selection, "Select Model Code ...", the week input dialog,
// the recent grid, the two-DVI-I indicator) of this station. Build one per command: the
// language and the settings can change between commands. It refers to the Station only, so it
// may be copied and must not outlive the Station.
LoadContext MakeLoadContext(Station& station);

// File-Open (F5): the "Manual Select" and range steps, then the load dialog (template 135).
// At a Service station the command opens "Load File... by Modelcode" instead; until that
// dialog is built the station says so.
void RunFileOpen(Station& station);
// False when File-Open at this station would open a dialog that is not built yet.
bool FileOpenAvailable(const Station& station);

// A double-click on row 1..15 of the recent-file grid (the console's :recent N).
void OpenRecentFile(Station& station, int row);

// A .ddc named on the command line or dropped on the window: a one-file load on the port its
// kind belongs to. Needs the model information table, so it comes after the model file.
bool OpenDdcFile(Station& station, const std::string& path);

// "Select Model Code ..." for a load entry, modal; true on OK (station.load.modelCodeText then
// holds the chosen code).
bool SelectModelCode(Station& station, const std::string& entry);

}  // namespace orvane
