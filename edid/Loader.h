#pragma once
// Loading a model: the commit step that turns a chosen set of files into a load entry, the
// loader that reads an entry's files onto the slots, identifies the model and settles the week,
// and the texts the main screen shows of the loaded model.
#include <functional>
#include <string>

#include "edid/LoadContext.h"

namespace orvane {

// Who commits: the load dialog passes its 2 DVI-I mode and its own log box.
struct CommitCaller {
    bool twoDviMode = false;
    std::function<void(const std::string& line)> dialogLog;  // empty: no dialog is open
};

// Commits names 1..3 (in call order) on a port set: refuses an empty choice, two equal names
// and a set the station does not know; asks for the model code (unless automatic model change
// found the P/O range); loads the entry and puts it at the top of the recent-file list.
// weekOption 1 stamps the week without asking.
bool CommitLoad(LoadContext& ctx, std::string name1, std::string name2, std::string name3,
                unsigned ports, int weekOption, const CommitCaller& caller = {});

// Reads the files of an entry onto the slots and makes the station ready for the model:
// kinds checked against the ports, names and log lines, working images, the model's save kind
// and flags, the week, the P/O range lines. fromRecentList adds the 2 DVI-I checks of stored
// entries. False when the load did not happen (the operator has been told why, except for an
// entry without items).
bool LoadEntryFiles(LoadContext& ctx, const std::string& entry, bool fromRecentList);

// The loaded model from the model information table, by slot 1's working image: saveKind
// (the 0xFF marker after a 128-byte image means microcontroller), mcuAddress and the remark
// flags.
void IdentifyLoadedModel(LoadContext& ctx);

// IdentifyLoadedModel, the buyer, and the loaded model's texts for the main screen; sets
// loadedPortSet (the 2 DVI-I pair for a 2 DVI-I model) and repaints.
void ShowLoadedModel(LoadContext& ctx, unsigned ports);

// Before a manual load (File-Open, a document): the model code reads "Manual Select"
// unless automatic model change changes both model and week, and the P/O range is forgotten.
void PrepareManualLoad(LoadContext& ctx);

// A .ddc file opened as a document (named on the command line, dropped on the window): a
// one-file load on the port its kind belongs to (HDMI at the 5-port jig on port 4, digital on
// port 2, analog on port 1). A 2 DVI-I model's file is refused with the 2 DVI-I box: it needs
// its pair.
bool OpenDdcDocument(LoadContext& ctx, const std::string& path);

}  // namespace orvane
