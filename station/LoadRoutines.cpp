/*
 * Connects the load code to the station: it gathers settings, load state and callbacks into one
 * context, then runs a load from the dialog, a recent-file row or a document path. Each command
 * builds its own context and ends by repainting the main screen. The callbacks lead back into the
 * station for buyer selection, model code choice, week input and the recent list.
 */
#include "station/LoadRoutines.h"

#include "edid/LoadEdidFileDlg.h"
#include "edid/Loader.h"
#include "edid/RecentFiles.h"
#include "models/SelectModelCodeDlg.h"
#include "serials/BuyerTable.h"
#include "station/EdidRoutines.h"
#include "station/MainScreen.h"
#include "station/RecentList.h"
#include "station/Station.h"

namespace orvane {

namespace {

// The buyer of slot 1's working image; two IBM models take back the microcontroller save.
std::string SelectBuyer(Station& station) {
    // The save kind travels as a plain int because the buyer selection may change it; the result
    // is then cast back and stored.
    int saveKind = static_cast<int>(station.loadedModel.saveKind);
    SelectBuyerFromImage(station.edid.Slot(1).workingImage, station.serial, saveKind);
    station.loadedModel.saveKind = static_cast<SaveKind>(saveKind);
    return BuyerName(station.serial.buyerIndex);
}

}  // namespace

// The callbacks capture the station by reference and run later, during the load, so they see its
// state at that moment and not as it was when the context was built.
LoadContext MakeLoadContext(Station& station) {
    const TypedSettings& typed = station.typed;
    LoadContext ctx{
        .edid = MakeEdidContext(station),
        .stationType = typed.stationType,
        .interfaceType = typed.interfaceType,
        .autoModelChange = typed.autoModelChange,
        .load = station.load,
        .model = station.loadedModel,
        .loadedPortSet = station.loadedPortSet,
        .modelInfo = station.modelInfo,
        .profile = station.appProfile,
        .buyerIndex = station.serial.buyerIndex,
        .serialModel = station.serial.serialModel,
        .range = station.serial.range,
        .rangeCheckOn = station.typed.snRangeCheck,
        .controllerType = &station.ddc.display.controllerType,
        .selectBuyer = [&station] { return SelectBuyer(station); },
        .selectModelCode =
            [&station](const std::string& entry) { return SelectModelCode(station, entry); },
        .runWeekInput = [&station] { RunWeekInput(station); },
        .refreshRecentList = [&station] { RefreshRecentList(station); },
        .showTwoDviIndicator = [&station](bool on) { station.frame.ShowTwoDviIndicator(on); },
    };
    return ctx;
}

bool FileOpenAvailable(const Station& station) {
    // "Load File... by Modelcode", the Service station's load dialog, is not built yet.
    return station.typed.stationType != StationType::Service;
}

void RunFileOpen(Station& station) {
    // At a Service station the command ends here, before the manual load preparation touches any
    // load state.
    if (!FileOpenAvailable(station)) return;
    // Declared before the dialog that is built on it, so it is destroyed after the dialog.
    LoadContext ctx = MakeLoadContext(station);
    PrepareManualLoad(ctx);
    RepaintMainScreen(station);  // the model code reads "Manual Select" while the files are chosen
    CLoadEdidFileDlg dialog(ctx);
    // Called by hand before the dialog is shown, since RunDialog is given an already initialised
    // dialog.
    dialog.OnInitDialog();
    station.Ui().RunDialog(dialog);
    // A front end that closed the dialog otherwise (its close box) closed it as Cancel does.
    if (!dialog.Closed()) dialog.Click(CLoadEdidFileDlg::kCancelId);
    // Runs after OK and Cancel alike, because the screen was repainted for the manual selection
    // before the dialog opened.
    RepaintMainScreen(station);
}

void OpenRecentFile(Station& station, int row) {
    LoadContext ctx = MakeLoadContext(station);
    OpenRecentEntry(ctx, row);
    RepaintMainScreen(station);
}

bool OpenDdcFile(Station& station, const std::string& path) {
    LoadContext ctx = MakeLoadContext(station);
    const bool loaded = OpenDdcDocument(ctx, path);
    // Repaints even when the load failed; the caller learns the outcome from the return value.
    RepaintMainScreen(station);
    return loaded;
}

bool SelectModelCode(Station& station, const std::string& entry) {
    // The chosen code is delivered through modelCodeText in the station's load state, while the
    // return value only tells whether a choice was made.
    return RunSelectModelCode(station.Ui(), entry, station.Options().workingDir,
                              station.load.modelCodeText);
}

}  // namespace orvane
