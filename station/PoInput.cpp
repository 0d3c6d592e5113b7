#include "station/PoInput.h"

#include "models/ModelChange.h"
#include "station/AutoModelChange.h"
#include "station/MainScreen.h"
#include "station/Station.h"

namespace orvane {

// The cycle hands the input here only with automatic model change on; without it a P/O-like
// label is a label.
bool CheckPoInput(Station& station, const std::string& input) {
    if (station.typed.autoModelChange == AutoModelChangeMode::None) return false;
    const PoInputCheck check = CheckPoText(input);
    if (!check.isPo) return false;

    // The previous P/O's range no longer holds, whatever the change does.
    station.serial.range.found = false;
    station.typed.snRangeCheck = false;
    OperatorSurface& ui = station.Ui();
    if (ChangeModel(station, check.poNumber) == 1) {
        station.links.tolva.poNumber = check.poNumber;
        station.frame.RefreshStatus();
        ui.ShowVerdict(kVerdictFileChangeOk);
    } else {
        // The main screen shows what is loaded: the previous files, without a model code, and
        // the range check off.
        RepaintMainScreen(station);
        station.frame.RefreshStatus();
        ui.ShowVerdict(kVerdictFileChangeNg);
    }
    ui.AppendLog(LogSeparator(), true);
    return true;
}

}  // namespace orvane
