#include "station/StationTolva.h"

#include <filesystem>

#include "core/Texts.h"
#include "serials/SequenceDlg.h"
#include "serials/SequenceDlgLogic.h"
#include "station/MainScreen.h"
#include "station/ScreenColours.h"
#include "station/Station.h"
#include "station/ViewerDialogs.h"

namespace orvane {

namespace {

// The TOLVA panel as the link last showed it: the counter (1134), and while the link is in
// use the two value fields (1132, 1133) in white when the last reply was "OK", else yellow.
// Painted from the panel's own copy, so that nothing of the link is read on another thread.
void ShowPanel(Station& station, const TolvaPanel& panel) {
    station.screen.SetTolvaCounter(panel.counter);
    if (station.typed.tolvaInUse) {
        station.screen.SetTolvaHighlight(panel.highlight);
        const Rgb text = panel.highlight ? colour::kWhite : colour::kYellow;
        station.Ui().PaintField(field::kTolvaValue1, panel.value1, 24, text, colour::kBlack);
        station.Ui().PaintField(field::kTolvaValue2, panel.value2, 24, text, colour::kBlack);
    }
    station.screen.Invalidate();
}

}  // namespace

void StationTolva::AppendLog(const std::string& text, bool newline) {
    station_.Ui().AppendLog(text, newline);
}

void StationTolva::ShowQueueState(const TolvaPanel& panel) {
    if (OnUiThread()) {
        ShowPanel(station_, panel);
        return;
    }
    Station& station = station_;
    station.Ui().PostToUi([&station, panel] { ShowPanel(station, panel); });
}

bool StationTolva::ConfirmOutOfRange(int mode, const std::string& poSerial,
                                     const std::string& unitSerial) {
    if (!OnUiThread()) {
        // A dialog belongs to the user-interface thread; nobody can answer it here.
        station_.Ui().AppendLog("[TOLVA] S/No out of the P/O range: no one to confirm it here.",
                                true);
        return false;
    }
    const SequenceDialogRunner runner = SequenceDialogOn(station_.Ui());
    const MenuLanguage language = station_.Language();
    return mode == static_cast<int>(SequenceMode::PoOver)
               ? AskPoOver(runner, poSerial, unitSerial, language)
               : AskPoUnder(runner, poSerial, unitSerial, language);
}

std::string StationTolva::SerialDisplayText() {
    // The slot the DDC information dialog holds; the main screen leaves it at slot 1.
    return HeldSlotSerialText(station_);
}

void StationTolva::PoRangeReceived(const std::string& start, const std::string& end) {
    station_.serial.range.start = start;
    station_.serial.range.end = end;
}

void AttachStationLinks(Station& station) {
    StationLinks& links = station.links;

    TolvaEnvironment env;
    env.line = &links.tolvaLine;
    env.station = &station.tolvaStation;
    env.settings = &station.typed;
    env.serial = &station.serial;
    env.clock = &station.TheClock();
    env.queuePath =
        (std::filesystem::path(station.SettingsPath()).parent_path() / kTolvaQueueFile).string();
    links.tolva.Bind(std::move(env));

    station.ddc.env.ir = &links.ir;

    // The line's waits keep the screen alive, but only the user-interface thread may pump it.
    links.tolvaLine.SetPump([&station] {
        if (station.tolvaStation.OnUiThread()) station.Ui().PumpMessages();
    });
    // Called on the channel's watch thread.
    links.irChannel.SetLogLine([&station](const std::string& line) {
        station.Ui().PostToUi([&station, line] { station.Ui().AppendLog(line, true); });
    });
    links.irChannel.SetErrorBox([&station](const std::string& text) {
        station.Ui().PostToUi(
            [&station, text] { station.Ui().MessageBox(text, kStationBoxTitle, MsgButtons::Ok); });
    });
}

}  // namespace orvane
