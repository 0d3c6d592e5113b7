/*
 * Holds one static table that ties each command id to its texts, handler and enable rule, and
 * answers the questions about commands from it. An id goes through FindRow to its row;
 * ExecuteCommand then tests the rule itself before calling the handler, so a front end with an
 * outdated enabled state cannot run a disabled command. Handlers work on the Station directly and
 * return nothing, so Done means that the handler ran, not that it succeeded.
 */
#include "station/Commands.h"

#include "models/ModelInfoDlg.h"
#include "station/AboutDlg.h"
#include "station/EdidRoutines.h"
#include "station/Environment.h"
#include "station/IoTestDlg.h"
#include "station/LoadRoutines.h"
#include "station/MainScreen.h"
#include "station/ProcessCycle.h"
#include "station/RecentList.h"
#include "station/Station.h"
#include "station/StationPorts.h"
#include "station/ViewerDialogs.h"

namespace orvane {

namespace {

using Handler = void (*)(Station&);
using EnableRule = bool (*)(const Station&);

struct CommandRow {
    CommandInfo info;
    Handler handler;     // nullptr: not wired yet
    EnableRule enabled;  // nullptr: always enabled
    // Such rows have no handler either; this flag keeps them from being reported as NotWired.
    bool noAction;       // the command has nothing to do (indicators, framework keys)
};

// ---- handlers ----

// F9: between the configured interface and the infrared adapter, for this run only.
void ChangeIrOrIic(Station& station) {
    TypedSettings& t = station.typed;
    // previousInterfaceType is written only on the way into IR, so the next press can restore it:
    // starting from a type T, two presses give IR and then T again.
    if (t.interfaceType != InterfaceType::IR) {
        t.previousInterfaceType = t.interfaceType;
        t.interfaceType = InterfaceType::IR;
    } else {
        t.interfaceType = t.previousInterfaceType;
    }
    NoteClosedIrLine(station);
}

void AutoCount(Station& station) {
    // The flag changes before the two calls, so both are handed a station already in the new
    // state; DisConnect keeps the same order.
    station.typed.tolvaInUse = true;
    PublishSwitchSettings(station);
    ShowTolvaPanel(station);
}

void DisConnect(Station& station) {
    station.typed.tolvaInUse = false;
    PublishSwitchSettings(station);
    ShowTolvaPanel(station);
}

void About(Station& station) {
    CAboutDlg dialog(station.typed.language);
    station.Ui().RunDialog(dialog);
}

void Exit(Station& station) {
    station.frame.RequestClose();
}

// Ctrl+Alt+Shift+Z: the editor replaces the table on Save and Exit; the DDC Version field
// then shows the new version text.
void ModelInfoEditor(Station& station) {
    if (RunModelInfoEditor(station.Ui(), station.modelInfo, station.ModelInfoPath(),
                           station.Language())) {
        RepaintMainScreen(station);
    }
}

// ---- enable rules ----

bool BoardConfigured(const Station& station) {
    return station.typed.startMethod != StartMethod::None;
}

// Together with TolvaConnected this keeps the pair exclusive: while tolvaInUse is true only
// DisConnect is enabled, while it is false only AutoCount, and neither when there is no connection
// and tolvaHardware is 0.
bool CanConnectTolva(const Station& station) {
    return !station.typed.tolvaInUse && static_cast<int>(station.typed.tolvaHardware) > 0;
}

bool TolvaConnected(const Station& station) {
    return station.typed.tolvaInUse;
}

// The table. Rows stay in menu order; a command whose service is not built yet has no handler.
const CommandRow kCommands[] = {
    {{CommandId::FileOpen, "file-open", "File-Open[F5]: load the model's DDC files"},
     RunFileOpen,
     nullptr,
     false},
    {{CommandId::WeekInput, "week-input", "WeekInput[F6]: choose the production date"},
     RunWeekInput,
     nullptr,
     false},
    {{CommandId::DdcInformation, "ddc-info", "DDC Information: the decoded EDID"},
     RunDdcInformation,
     nullptr,
     false},
    {{CommandId::ViewHexEdid, "hex-edid", "View HexEDID: the EDID bytes"},
     RunHexView,
     nullptr,
     false},
    {{CommandId::SystemConfig, "system-config", "System Config: the Environment Setup sheet"},
     RunSystemConfig,
     nullptr,
     false},
    {{CommandId::IoTest, "io-test", "Input/Output Test: the digital I/O board by hand"},
     RunIoTestDialog,
     BoardConfigured,
     false},
    {{CommandId::DeleteAllRecent, "delete-recent", "Delete All Recent File"},
     DeleteAllRecent,
     nullptr,
     false},
    {{CommandId::About, "about", "About DDC: program name and version history"},
     About,
     nullptr,
     false},
    {{CommandId::Exit, "exit", "Exit: close the station"}, Exit, nullptr, false},
    {{CommandId::ChangeIrOrIic, "f9", "Change IR or IIC[ F9 ]: toggle the infrared interface"},
     ChangeIrOrIic,
     nullptr,
     false},
    {{CommandId::ModelInfoEditor, "model-info", "Ctrl+Alt+Shift+Z: the model information editor"},
     ModelInfoEditor,
     nullptr,
     false},
    {{CommandId::AutoCount, "auto-count", "Auto Count: connect to the TOLVA gathering PC"},
     AutoCount,
     CanConnectTolva,
     false},
    {{CommandId::DisConnect, "disconnect", "DisConnect: disconnect from TOLVA for rework"},
     DisConnect,
     TolvaConnected,
     false},
    {{CommandId::TwoDviOn, "2dvi-on", "2 DVI_I ON indicator (shows state only)"},
     nullptr,
     nullptr,
     true},
    {{CommandId::TwoDviOff, "2dvi-off", "2 DVI_I OFF indicator (shows state only)"},
     nullptr,
     nullptr,
     true},
    {{CommandId::FileNew, "new", "New document (the framework's own)"}, nullptr, nullptr, true},
    {{CommandId::FileOpenStandard, "open", "Open document (the framework's own)"},
     nullptr,
     nullptr,
     true},
    {{CommandId::EditCopy, "copy", "Ctrl+C"}, nullptr, nullptr, true},
    {{CommandId::EditCut, "cut", "Ctrl+X"}, nullptr, nullptr, true},
    {{CommandId::EditPaste, "paste", "Ctrl+V"}, nullptr, nullptr, true},
    {{CommandId::EditUndo, "undo", "Ctrl+Z"}, nullptr, nullptr, true},
};

// The first match wins, so an id needs exactly one row. The pointer leads into the static table
// and stays valid; an id without a row gives nullptr, which callers must test.
const CommandRow* FindRow(CommandId id) {
    for (const CommandRow& row : kCommands) {
        if (row.info.id == id) return &row;
    }
    return nullptr;
}

}  // namespace

CommandResult ExecuteCommand(Station& station, CommandId id) {
    const CommandRow* row = FindRow(id);
    if (!row) return CommandResult::Unknown;
    // The order decides the answer. The rule comes first, so a command it refuses reports Disabled
    // whatever else its row says; noAction comes before the handler test, because indicator rows
    // have a null handler and would otherwise end as NotWired.
    if (row->enabled && !row->enabled(station)) return CommandResult::Disabled;
    if (row->noAction) return CommandResult::NoAction;
    if (!row->handler) return CommandResult::NotWired;
    row->handler(station);
    return CommandResult::Done;
}

bool CommandEnabled(const Station& station, CommandId id) {
    const CommandRow* row = FindRow(id);
    if (!row) return false;
    // A row without a rule counts as enabled, so indicators and framework keys give true here
    // although ExecuteCommand answers NoAction for them.
    return !row->enabled || row->enabled(station);
}

bool CommandWired(CommandId id) {
    const CommandRow* row = FindRow(id);
    return row && row->handler;
}

bool CommandWired(const Station&, CommandId id) {
    return CommandWired(id);
}

bool CommandHasNoAction(CommandId id) {
    const CommandRow* row = FindRow(id);
    return row && row->noAction;
}

const std::vector<CommandInfo>& AllCommands() {
    // Built on the first call and then kept, so the returned reference stays valid. The copied
    // string_views point at string literals, which outlive the vector.
    static const std::vector<CommandInfo> all = [] {
        std::vector<CommandInfo> v;
        for (const CommandRow& row : kCommands) v.push_back(row.info);
        return v;
    }();
    return all;
}

const CommandInfo* FindCommand(CommandId id) {
    const CommandRow* row = FindRow(id);
    return row ? &row->info : nullptr;
}

const CommandInfo* FindCommand(std::string_view name) {
    for (const CommandRow& row : kCommands) {
        // The match is exact, case included: "f9" finds ChangeIrOrIic, "F9" gives nullptr.
        if (row.info.name == name) return &row.info;
    }
    return nullptr;
}

CommandResult OpenRecentRow(Station& station, int row) {
    // Row 0, negative rows and rows from kGridRows up are refused, so OpenRecentFile receives only
    // 1 to kGridRows - 1. Done below does not tell whether the file was loaded.
    if (row < 1 || row >= MainScreen::kGridRows) return CommandResult::Disabled;
    OpenRecentFile(station, row);
    return CommandResult::Done;
}

}  // namespace orvane
