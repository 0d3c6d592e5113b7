/*
 * Moves port, board and TOLVA choices between a settings page, the station's typed settings and
 * the settings file. Opening applies the Service rule first, which may overwrite the typed copies
 * and writes the settings, and then fills the lists from those copies. Save checks the selections
 * while the ports are still open, then closes the ports, updates the typed copies, retries the
 * board, stores the items and opens the ports again. A refused save returns before ports or
 * settings are touched.
 */
#include "station/SystemComportDlg.h"

#include "core/Texts.h"
#include "station/DioStartup.h"
#include "station/ProcessCycle.h"
#include "station/Station.h"
#include "station/StationPorts.h"

namespace orvane {

namespace {
// The position in this list is the stored port number: 0 is "No Use" and 3 is COM3, so entries
// must not be reordered.
const std::vector<std::string> kComPorts = {"No Use", "COM1", "COM2", "COM3", "COM4",
                                            "COM5",   "COM6", "COM7", "COM8"};
constexpr int kNoUse = 0;
constexpr int kKeyboardWedgeEntry = 0;  // scanner type list: value = position + 1
}  // namespace

CSystemComportDlg::CSystemComportDlg(Station& station) : SettingsPage(station) {
    // Positions double as stored values, because Save casts a selection straight to its enum;
    // inserting an entry in the middle would change the meaning of saved numbers. The scanner type
    // is the exception, stored one higher than its position.
    controls_ = {
        {kIrPortId, ControlKind::DropList, "Port No.", "[ IR for VUZ-E6100 ]", kComPorts},
        {0, ControlKind::FixedText, "9600, N, 8, 1", "[ IR for VUZ-E6100 ]", {}},
        {kScannerTypeId,
         ControlKind::DropList,
         "Type",
         "[ Scanner for Serial no. input ]",
         {"Keyboard wedge type", "MicroScan", "Keyence"}},
        {kScannerPortId, ControlKind::DropList, "Port No.", "[ Scanner for Serial no. input ]",
         kComPorts},
        {kStartMethodId,
         ControlKind::DropList,
         "Auto Start Method",
         "",
         {"No Use", "PCL-725 D-I/O Board(ISA)-Isolate", "PCI-1761 D-I/O Borad(PCI)-Non Isolate",
          "PCL-725 D-I/O Board(ISA)-Non Isolate"}},
        {kConnectionTypeId,
         ControlKind::DropList,
         "Connection Type",
         "[ TOLVA ]",
         {"No Use", "Old type( RS422 )", "New type(Direct:RS232C)"}},
        {kTolvaPortId, ControlKind::DropList, "Port  No.", "[ TOLVA ]", {"No Use", "COM1", "COM2"}},
        {kTolvaReplyId,
         ControlKind::DropList,
         "Type of Reply from TOLVA?",
         "",
         {"No", "All", "Only P/O"}},
        {kSaveId, ControlKind::Button, "&Save", "", {}},
    };
    // The scanner lists are shown only.
    SetEnabled(kScannerTypeId, false);
    SetEnabled(kScannerPortId, false);
}

// For a Service station the typed copies are cleared; otherwise they are reloaded from the stored
// items. The cleared values are stored as well, so a station later switched away from Service
// finds them and not its earlier choices.
void CSystemComportDlg::ApplyStationRule() {
    TypedSettings& t = station_.typed;
    StationSettings& s = station_.settings;
    const bool service = t.stationType == StationType::Service;
    if (service) {
        // StoreBoardAndTolvaItems does not write the two scanner fields; here they change in the
        // typed copies.
        t.scannerType = ScannerType::KeyboardWedge;
        t.scannerPort = 0;
        t.startMethod = StartMethod::None;
        t.tolvaHardware = TolvaHardware::None;
        t.tolvaPort = 0;
        t.tolvaReply = TolvaReply::No;
    } else {
        t.startMethod = static_cast<StartMethod>(s.Number(kItemStartMethod));
        t.tolvaHardware = static_cast<TolvaHardware>(s.Number(kItemTolvaHardware));
        t.tolvaPort = s.Number(kItemTolvaPort);
        t.tolvaReply = static_cast<TolvaReply>(s.Number(kItemTolvaReply));
    }
    for (int id : {kStartMethodId, kConnectionTypeId, kTolvaPortId, kTolvaReplyId})
        SetEnabled(id, !service);
    PublishSwitchSettings(station_);

    // Outside Service this puts back the numbers just read. For Service it carries the cleared
    // values into the items, so it has to come before the settings are written.
    StoreBoardAndTolvaItems();
    station_.WriteSettings();
}

// Updates the items but does not write the file; both callers do that afterwards.
void CSystemComportDlg::StoreBoardAndTolvaItems() {
    const TypedSettings& t = station_.typed;
    StationSettings& s = station_.settings;
    s.SetNumber(kItemStartMethod, static_cast<int>(t.startMethod));
    s.SetNumber(kItemTolvaHardware, static_cast<int>(t.tolvaHardware));
    s.SetNumber(kItemTolvaPort, t.tolvaPort);
    s.SetNumber(kItemTolvaReply, static_cast<int>(t.tolvaReply));
}

void CSystemComportDlg::Open() {
    // Must run before the lists are filled, since it can change the typed copies they are filled
    // from.
    ApplyStationRule();
    const TypedSettings& t = station_.typed;
    SelectStored(kIrPortId, t.irPort);
    // Type 1 becomes position 0, the keyboard wedge; type 0 becomes -1, which matches no entry.
    // The subtraction is done in long long so that it cannot overflow an int.
    SelectStored(kScannerTypeId, static_cast<long long>(t.scannerType) - 1);
    SelectStored(kScannerPortId, t.scannerPort);
    SelectStored(kStartMethodId, static_cast<int>(t.startMethod));
    SelectStored(kConnectionTypeId, static_cast<int>(t.tolvaHardware));
    SelectStored(kTolvaPortId, t.tolvaPort);
    SelectStored(kTolvaReplyId, static_cast<int>(t.tolvaReply));
    // Comes last because Repaint does nothing until the page counts as opened.
    MarkOpened();
}

void CSystemComportDlg::Repaint() {
    // The lists are not refilled here, so choices not yet saved are not replaced by stored ones.
    if (Opened()) ApplyStationRule();
}

// Picking a real device empties its dependent lists, so that Save refuses until the operator
// chooses again; picking the first entry sets them to position 0 and locks them. Changing the
// connection from old to new type, for example, drops a chosen COM1.
void CSystemComportDlg::OnSelChange(int id) {
    if (id == kScannerTypeId) {
        const bool wedge = Selection(kScannerTypeId) == kKeyboardWedgeEntry;
        SetSelection(kScannerPortId, wedge ? kNoUse : kNoSelection);
        SetEnabled(kScannerPortId, !wedge);
    } else if (id == kConnectionTypeId) {
        const bool none = Selection(kConnectionTypeId) == kNoUse;
        SetSelection(kTolvaPortId, none ? kNoUse : kNoSelection);
        // Position 0 of the reply list is "No", so kNoUse fits here too.
        SetSelection(kTolvaReplyId, none ? kNoUse : kNoSelection);
        SetEnabled(kTolvaPortId, !none);
        SetEnabled(kTolvaReplyId, !none);
    }
}

void CSystemComportDlg::OnClicked(int id) {
    if (id == kSaveId) Save();
}

bool CSystemComportDlg::Save() {
    OperatorSurface& ui = station_.Ui();
    const int scannerType = Selection(kScannerTypeId);
    const int scannerPort = Selection(kScannerPortId);
    const int connection = Selection(kConnectionTypeId);
    const int tolvaPort = Selection(kTolvaPortId);
    const int irPort = Selection(kIrPortId);

    // Holds the id of the list to focus; 0 means nothing was refused. The first matching test
    // wins, so connection 1 with port 0 ends at the TOLVA port list.
    int refused = 0;
    if (scannerPort == kNoSelection)
        refused = kScannerPortId;
    else if (tolvaPort == kNoSelection)
        refused = kTolvaPortId;
    // A station without a scanner (type 0) shows no type entry; it needs no port either, so
    // it counts as the keyboard wedge here, or its page could never be saved.
    else if (scannerType != kKeyboardWedgeEntry && scannerType != kNoSelection &&
             scannerPort == kNoUse)
        refused = kScannerPortId;
    else if (connection != kNoUse && tolvaPort == kNoUse)
        refused = kTolvaPortId;
    if (refused) {
        SetFocus(refused);
        ui.MessageBox(kNoSelectPortText, kStationBoxTitle, MsgButtons::Ok);
        return false;
    }
    // A connection-type change clears the reply list; an unselected reply would be stored as
    // -1, so it is refused like an unselected port.
    if (Selection(kTolvaReplyId) == kNoSelection) {
        SetFocus(kTolvaReplyId);
        ui.MessageBox(kNoSelectReplyText, kStationBoxTitle, MsgButtons::Ok);
        return false;
    }
    // Both lists use the COM number as position, so the numbers compare directly: 2 and 2 are both
    // COM2. Both on "No Use" is allowed.
    if (irPort != kNoUse && irPort == tolvaPort) {
        ui.MessageBox(kSamePortText, kStationBoxTitle, MsgButtons::Ok);
        return false;
    }

    // All refusals have returned by now. The ports stay closed until OpenStationPorts runs near
    // the end, when the new numbers are in place.
    CloseStationPorts(station_);

    TypedSettings& t = station_.typed;
    t.irPort = irPort;
    t.startMethod = static_cast<StartMethod>(Selection(kStartMethodId));
    t.tolvaHardware = static_cast<TolvaHardware>(connection);
    t.tolvaPort = tolvaPort;
    t.tolvaReply = static_cast<TolvaReply>(Selection(kTolvaReplyId));

    // OpenDioBoard receives nothing but the station, so the new start method is set above. Storing
    // follows the attempt, so the item takes the start method the typed copies hold afterwards.
    station_.dio.Close();
    if (!OpenDioBoard(station_)) SetSelection(kStartMethodId, kNoUse);

    station_.settings.SetNumber(kItemIrPort, t.irPort);
    StoreBoardAndTolvaItems();
    SaveSettingsFile();

    // Hardware 0 gives false, 1 or 2 gives true. This also puts a link back in use that rework had
    // disconnected, and it is set before the panel and the ports are handled.
    t.tolvaInUse = static_cast<int>(t.tolvaHardware) > 0;
    PublishSwitchSettings(station_);
    ShowTolvaPanel(station_);
    OpenStationPorts(station_);
    RepaintMainScreen(station_);
    return true;
}

}  // namespace orvane
