/*
 * Holds the frame's menus, shortcuts, toolbar, prompts and version history as constant tables, and
 * gives callers spans over them or texts built from them. Command ids tie the tables together:
 * 32771, for example, is a menu entry, the F5 shortcut, a toolbar button and a prompt row, so a
 * changed id must change in each. The pane functions turn a setting into one status line.
 * MainFrame itself keeps two flags and tells its listener after each change, leaving the drawing
 * to the front end.
 */
#include "station/MainFrame.h"

#include <cstring>

#include "station/Commands.h"

namespace orvane {

namespace {

using K = MenuEntryKind;

// Nesting comes from order alone: entries between a Popup and its EndPopup belong to that popup,
// so the pair must stay balanced when entries are added.
constexpr MenuEntry kEnglishMenu[] = {
    {K::Popup, 0, "&File && Week", false},
    {K::Item, 32771, "File-Open[F5]", false},
    {K::Separator, 0, "", false},
    {K::Item, 32772, "WeekInput[F6]", false},
    {K::EndPopup, 0, "", false},
    {K::Popup, 0, "&Config", false},
    {K::Item, 32775, "&DDC Information", false},
    {K::Item, 32773, "View &HexEDID", false},
    {K::Separator, 0, "", false},
    {K::Item, 32776, "&System Config", false},
    {K::Separator, 0, "", false},
    {K::Item, 32777, "Input/Output &Test", false},
    {K::Separator, 0, "", false},
    {K::Item, 32778, "&Delete All Recent File", false},
    {K::EndPopup, 0, "", false},
    {K::Popup, 0, "&Help", false},
    {K::Item, 57664, "&About DDC...", false},
    {K::EndPopup, 0, "", false},
    {K::BarItem, 57665, "E&xit", false},
    {K::BarItem, 32793, "Change IR or IIC[ F9 ]", true},
};

// The Korean menu differs in its first popup only: no separator there.
constexpr MenuEntry kKoreanMenu[] = {
    {K::Popup, 0, "파일, 주차[&F]", false},
    {K::Item, 32771, "DDC파일열기[F5]", false},
    {K::Item, 32772, "주차입력[F6]", false},
    {K::EndPopup, 0, "", false},
    {K::Popup, 0, "환경설정[&C]", false},
    {K::Item, 32775, "&DDC 정보", false},
    {K::Item, 32773, "16진수 데이터 보기[&V]", false},
    {K::Separator, 0, "", false},
    {K::Item, 32776, "&System 환경설정", false},
    {K::Separator, 0, "", false},
    {K::Item, 32777, "DIO 보드 점검[&T]", false},
    {K::Separator, 0, "", false},
    {K::Item, 32778, "목록파일 전체 지우기[&D]", false},
    {K::EndPopup, 0, "", false},
    {K::Popup, 0, "도움말[&H]", false},
    {K::Item, 57664, "Orvane에 관하여[&A]", false},
    {K::EndPopup, 0, "", false},
    {K::BarItem, 57665, "끝내기[&x]", false},
    {K::BarItem, 32793, "리모콘 - IIC방식변경[ F9 ]", true},
};

// The editing ids and 32774 appear in neither menu nor on the toolbar, so within these tables the
// keys are the only way to reach them.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+C", 57634}, {"Ctrl+V", 57637}, {"Ctrl+X", 57635}, {"Ctrl+Z", 57643},
    {"F5", 32771},     {"F6", 32772},     {"F9", 32793},     {"Ctrl+Alt+Shift+Z", 32774},
};

// The table has 13 entries, separators included, at indexes 0 to 12. That puts the two-DVI-I pair
// at kTwoDviSlot, 13, which must move with the table's length.
constexpr int kToolbarButtons[] = {32771, 0,     32772, 0,     32775, 0, 32776,
                                   0,     32777, 0,     32784, 32785, 0};

struct PromptRow {
    int id;
    const char* text;  // status "\n" tip
};
// PromptFor takes the first row with a matching id, so ids must stay unique. Row 32793 has no tip
// part.
constexpr PromptRow kPrompts[] = {
    {32771, "Open DDC Data file\nOpen DDC data file"},
    {32772, "Week Input\nWeek Input"},
    {32775, "DDC Inform.\nDDC Inform"},
    {32776, "System Config.\nSystem Config"},
    {32777, "Input / Output Test\nPCL 725 Board Test"},
    {32778, "Delete All Recent DDC File\nDelete All Recent DDC File"},
    {32784, "Connect to TOLVA Gathering PC for auto result count\nAuto Count"},
    {32785, "Disconnect to TOLVA Gathering PC for Rework\nDisConnect to TOLVA"},
    {32791, "If This is 2 DVI-I model, press this check\n2 DVI_I ON"},
    {32792, "If This is not 2 DVI-I model, press this check\n2 DVI_I OFF"},
    {32793, "Change DDC method: Use IR or MTI-205X..."},
    // The framework's standard prompts.
    {57600, "Create a new document\nNew"},
    {57601, "Open an existing document\nOpen"},
    {57634, "Copy the selection and put it on the Clipboard\nCopy"},
    {57635, "Cut the selection and put it on the Clipboard\nCut"},
    {57637, "Insert Clipboard contents\nPaste"},
    {57643, "Undo the last action\nUndo"},
    {57664, "Display program information, version number and copyright\nAbout"},
    {57665, "Quit the application; prompts to save documents\nExit"},
};

// The position is the numeric value of InterfaceType, so the order must follow the enum, and the
// bound of 4 in ManagerTypePaneText must follow the length.
constexpr const char* kManagerNames[] = {"2-Port", "3-Port", "5-Port", "IR:VUZ-E6100"};
// Method 3 has no name in the station's list; the board's name tells the operator enough.
constexpr const char* kStartSignalNames[] = {"No Use", "PCL-725", "PCI-1761",
                                             "PCL-725(Non Isolate)"};

// AboutText prints the entries in this order, so a new version goes at the top. An entry holds at
// most four lines, and the first must not be null.
constexpr VersionEntry kHistory[] = {
    {"050425", {"Title shows the DDC version of Model_Inform.mif", nullptr}},
    {"050307",
     {"RAD-2059(5-Port) jig: HDMI ports 4 and 5,", "automatic port assignment by file kind",
      nullptr}},
    {"041115",
     {"Box label / rating label mismatch check", "(COMPAQ, DELL, IBM or all models)", nullptr}},
    {"040622", {"TOLVA auto count over RS-232C (new type)", nullptr}},
    {"031020", {"IR DDC write through VUZ-E6100 (F9: IR or IIC)", nullptr}},
    {"030512", {"First release: 2-port and 3-port jigs, week input", nullptr}},
};

}  // namespace

// Any language but English gets the Korean table, the same choice MenuResource makes, so resource
// number and entries agree. The spans view static arrays and stay valid after the call.
std::span<const MenuEntry> MenuTable(MenuLanguage language) {
    if (language == MenuLanguage::English) return kEnglishMenu;
    return kKoreanMenu;
}

std::span<const Accelerator> AcceleratorTable() {
    return kAccelerators;
}

std::span<const int> ToolbarButtons() {
    return kToolbarButtons;
}

// Scans the rows for the id and splits the text at its first newline: 32771 gives the status "Open
// DDC Data file" and the tip "Open DDC data file". An unknown id, such as a separator's 0, gives
// two empty strings.
Prompt PromptFor(int commandId) {
    for (const PromptRow& row : kPrompts) {
        if (row.id != commandId) continue;
        const char* nl = std::strchr(row.text, '\n');
        if (!nl) return {row.text, row.text};
        return {std::string(row.text, nl), std::string(nl + 1)};
    }
    return {};
}

std::string ManagerTypePaneText(InterfaceType type) {
    const int i = static_cast<int>(type);
    // The range check comes before the indexing, so a value outside 0 to 3 leaves the label with
    // no name after it instead of reading past the table.
    const char* name = (i >= 0 && i < 4) ? kManagerNames[i] : "";
    return std::string("DDC Manager Type: ") + name;
}

std::string StartSignalPaneText(StartMethod method) {
    const int i = static_cast<int>(method);
    const char* name = (i >= 0 && i < 4) ? kStartSignalNames[i] : "";
    return std::string("Start signal type: ") + name;
}

std::string SnRangePaneText(bool enabled) {
    return std::string("Check S/N Range:") + (enabled ? "Enable" : "Disable");
}

std::span<const VersionEntry> VersionHistory() {
    return kHistory;
}

// Builds the text from kHistory. Only the header follows the language; the entries are the same in
// both.
std::string AboutText(MenuLanguage language) {
    std::string text = Tr(language, "◆ 버젼 갱신 정보\r\n", "◆ Information of Version change\r\n");
    const std::string indent(20, ' ');
    for (const VersionEntry& entry : kHistory) {
        text += "\r\n  -. ";
        text += entry.date;
        text += " : ";
        text += entry.lines[0];
        // The index is tested before the pointer, so an entry using all four lines, with no
        // nullptr at the end, still stops in time.
        for (int i = 1; i < 4 && entry.lines[i]; ++i) {
            text += "\r\n" + indent + entry.lines[i];
        }
    }
    return text;
}

// The flag is stored before the listener runs, so a redraw from inside the callback already reads
// the new state. The listener is called even when the value is the same.
void MainFrame::ShowTwoDviIndicator(bool twoDviLoaded) {
    twoDviOn_ = twoDviLoaded;
    Changed();
}

// Only records the wish and notifies; the listener finds it through CloseRequested. Nothing in
// this class resets the flag.
void MainFrame::RequestClose() {
    closeRequested_ = true;
    Changed();
}

}  // namespace orvane
