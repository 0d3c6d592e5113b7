/*
 * Shows the station-wide switches in lists whose positions are the enum values, and copies them
 * back on Save. While the page is open, a station change greys two lists for Service, and an
 * interface change is compared with the loaded DDC files and may bring up a warning. Neither
 * alters the typed settings. Save fills the typed settings first, derives the stored items from
 * them, writes the file, and then brings the menu, panel, bus and main screen into line.
 */
#include "station/SystemIniDlg.h"

#include "core/Texts.h"
#include "station/BusStartup.h"
#include "station/ProcessCycle.h"
#include "station/Station.h"

namespace orvane {

// A const at namespace scope is normally local to its file; the extern declarations in the
// included header give these four texts external linkage. They are shown as they stand, with
// nothing filled in.
const char* const kZar2055MismatchEnglish =
    "Not Match DDC I/F Type and Number of loaded DDC Files.\nCan't write 3rd to 5th DDC File.\n"
    "Please Reload DDC Files.\n\nDDC I/F Type : ZAR-2055(2-Port)\n\nNumber of loaded DDC Files : "
    "3-EA";
const char* const kZar2055MismatchKorean =
    "DDC I/F Type과 DDC File수가 틀립니다.\n3 ~ 5번째 DDC File은 입력할 수 없습니다.\n"
    "File을 다시 Open바랍니다.\n\nDDC I/F Type : ZAR-2055(2-Port)\n\nNumber of loaded DDC "
    "Files : 3-EA";
const char* const kZuv2058MismatchEnglish =
    "Not Match DDC I/F Type and Number of loaded DDC Files.\nCan't write 4th or 5th DDC File.\n"
    "Please Reload DDC Files.\n\nDDC I/F Type : ZUV-2058(3-Port)\n\nNumber of loaded DDC Files : "
    "3-EA";
const char* const kZuv2058MismatchKorean =
    "DDC I/F Type과 DDC File수가 틀립니다.\n4 ~ 5번째 DDC File은 입력할 수 없습니다.\n"
    "File을 다시 Open바랍니다.\n\nDDC I/F Type : ZUV-2058(3-Port)\n\nNumber of loaded DDC "
    "Files : 3-EA";

namespace {
// Loaded-port digits: port 3 = 0x100, port 4 = 0x10, port 5 = 0x1.
constexpr unsigned kPorts3To5 = 0x111;
// Port 3 is left out because the 3-port board has it: a loaded set of 0x100 gives 0 against this
// mask, while 0x110 gives 0x010 and warns.
constexpr unsigned kPorts4To5 = 0x011;
// Station list positions equal the StationType values, so a selection can be compared with this
// number directly.
constexpr int kServiceEntry = static_cast<int>(StationType::Service);
}  // namespace

CSystemIniDlg::CSystemIniDlg(Station& station) : SettingsPage(station) {
    // The order of the entries is the stored encoding: Open selects by the enum's number and Save
    // casts the position back. "Service(Write DDC)" is at position 3 and has to match
    // StationType::Service, or the Service rule would follow the wrong entry.
    controls_ = {
        {kLanguageId, ControlKind::DropList, "Language", "", {"Korean", "English"}},
        {kInterfaceId,
         ControlKind::DropList,
         "DDC Manager Type",
         "",
         {"ZAR-2055(2-Port)", "ZUV-2058(3-Port)", "RAD-2059(5-Port)", "IR by VUZ-E6100"}},
        {kStationId,
         ControlKind::DropList,
         "Station",
         "",
         {"Write Station", "Read Station(With Serial No.)", "QC Station(Without Serial No.)",
          "Service(Write DDC)"}},
        {kAutoModelChangeId,
         ControlKind::DropList,
         "Use Auto Model Change?",
         "[ Use P/O No. Option ]",
         {"NO Use", "Yes: Change both Model & Week", "Yes: Change Model Only"}},
        {kMismatchId,
         ControlKind::DropList,
         "",
         "[ Serial No. Mis-match: Rating && Box label ]",
         {"No Use", "COMPAQ, DELL, IBM Only", "All Model"}},
        {kSnWeekFixId,
         ControlKind::CheckBox,
         "Serial &No and Week : Don't change",
         "[ Special Model Option: for PDP/LCD-TV ]",
         {}},
        {kSaveId, ControlKind::Button, "&Save", "", {}},
    };
}

void CSystemIniDlg::Open() {
    const TypedSettings& t = station_.typed;
    SelectStored(kLanguageId, static_cast<int>(t.language));
    SelectStored(kInterfaceId, static_cast<int>(t.interfaceType));
    SelectStored(kStationId, static_cast<int>(t.stationType));
    SelectStored(kAutoModelChangeId, static_cast<int>(t.autoModelChange));
    SelectStored(kMismatchId, static_cast<int>(t.mismatchMode));
    SetChecked(kSnWeekFixId, t.snWeekFix);
    // Reads the station list, not the typed setting, so it must follow the SelectStored calls
    // above.
    ApplyServiceRule();
    MarkOpened();
}

// Works from the current selection, so the two lists follow the operator before anything is saved.
// Save reads both lists whether they are enabled or not.
void CSystemIniDlg::ApplyServiceRule() {
    const bool service = Selection(kStationId) == kServiceEntry;
    SetEnabled(kAutoModelChangeId, !service);
    SetEnabled(kMismatchId, !service);
}

void CSystemIniDlg::OnSelChange(int id) {
    if (id == kStationId) ApplyServiceRule();
    if (id == kInterfaceId) CheckInterfaceAgainstLoadedFiles();
}

// Tests the chosen board against the digits of the loaded ports. With ports 3 and 4 loaded
// (0x110), both the 2-port and the 3-port board warn; with port 3 alone, just the 2-port board
// does. The other two entries have no test.
void CSystemIniDlg::CheckInterfaceAgainstLoadedFiles() {
    // A warning only: the selection stays and Save is not blocked.
    const unsigned loaded = station_.loadedPortSet;
    // The language comes from the station, so a new choice in the language list does not affect
    // the warning until it is saved.
    const MenuLanguage lang = station_.Language();
    const int sel = Selection(kInterfaceId);
    const char* text = nullptr;
    if (sel == static_cast<int>(InterfaceType::ZAR2055) && (loaded & kPorts3To5))
        text = Tr(lang, kZar2055MismatchKorean, kZar2055MismatchEnglish);
    else if (sel == static_cast<int>(InterfaceType::ZUV2058) && (loaded & kPorts4To5))
        text = Tr(lang, kZuv2058MismatchKorean, kZuv2058MismatchEnglish);
    // A null text means the board and the loaded files agree, and no box appears.
    if (text) station_.Ui().MessageBox(text, kStationBoxTitle, MsgButtons::Ok);
}

void CSystemIniDlg::OnClicked(int id) {
    if (id == kSaveId) Save();
}

// Takes all lists as they stand, without a check that could refuse. The items are written from the
// typed copies, so both hold the same values before anything else is told of the change.
void CSystemIniDlg::Save() {
    TypedSettings& t = station_.typed;
    StationSettings& s = station_.settings;
    t.language = static_cast<MenuLanguage>(Selection(kLanguageId));
    t.stationType = static_cast<StationType>(Selection(kStationId));
    t.autoModelChange = static_cast<AutoModelChangeMode>(Selection(kAutoModelChangeId));
    t.snWeekFix = Checked(kSnWeekFixId);
    t.mismatchMode = static_cast<MismatchMode>(Selection(kMismatchId));
    t.interfaceType = static_cast<InterfaceType>(Selection(kInterfaceId));

    s.SetNumber(kItemMenuLanguage, static_cast<int>(t.language));
    s.SetNumber(kItemInterfaceType, static_cast<int>(t.interfaceType));
    s.SetNumber(kItemStationType, static_cast<int>(t.stationType));
    // The check box is stored as a number, 1 for checked and 0 for unchecked.
    s.SetNumber(kItemSnWeekFix, t.snWeekFix ? 1 : 0);
    s.SetNumber(kItemMismatch, static_cast<int>(t.mismatchMode));
    s.SetNumber(kItemAutoModelChange, static_cast<int>(t.autoModelChange));

    PublishSwitchSettings(station_);
    // The menu language was set above; switching earlier would still use the old one.
    station_.SwitchMenu();
    SaveSettingsFile();

    // The calls from here on receive the station alone, so they depend on the typed copies being
    // complete. The main screen is repainted last, after the panel and the bus have changed.
    RefreshMismatchCaption(station_);
    ShowTolvaPanel(station_);
    // The previous interface type (F9) stays; no driver version check here.
    SelectAndResetBus(station_);
    RepaintMainScreen(station_);
}

}  // namespace orvane
