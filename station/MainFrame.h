#pragma once
// The main frame's tables (menus 128/129, accelerators, toolbar, status panes, prompt strings,
// about box) and the little state the frame shows (which menu, which two-DVI-I button).
// Qt-free: the Qt frame builds its widgets from these tables; the console lists them.
#include <functional>
#include <span>
#include <string>

#include "core/Enums.h"
#include "core/Texts.h"
#include "station/Startup.h"  // frame size and menu resource numbers

namespace orvane {

class Station;

// Resource numbers of the frame.
inline constexpr int kAcceleratorTable = 128;
inline constexpr int kToolbar = 128;
inline constexpr int kAboutDialog = 110;
inline constexpr int kAboutEdit = 1139;
inline constexpr int kBitmapTwoDviOn = 175;
inline constexpr int kBitmapTwoDviOff = 176;

// Status-bar panes (indicator ids).
inline constexpr int kPaneManagerType = 32782;
inline constexpr int kPaneStartSignal = 32783;
inline constexpr int kPaneSnRange = 32780;

// One line of a menu resource, in resource order.
enum class MenuEntryKind {
    Popup,  // opens a popup; the entries up to the matching EndPopup belong to it
    EndPopup,
    Item,  // a command inside a popup
    Separator,
    BarItem,  // a command directly on the menu bar
};

struct MenuEntry {
    MenuEntryKind kind;
    int commandId;  // 0 for popups and separators
    const char* text;
    bool grayed;  // shown greyed by the resource itself
};

// Menu 128 (English) or 129 (Korean).
std::span<const MenuEntry> MenuTable(MenuLanguage language);
inline int MenuResource(MenuLanguage language) {
    return language == MenuLanguage::English ? kMenuEnglish : kMenuKorean;
}
inline MenuLanguage MenuLanguageOf(int menuResource) {
    return menuResource == kMenuKorean ? MenuLanguage::Korean : MenuLanguage::English;
}

struct Accelerator {
    const char* keys;  // "F5", "Ctrl+C", "Ctrl+Alt+Shift+Z"
    int commandId;
};
std::span<const Accelerator> AcceleratorTable();

// Toolbar 128: buttons of 52 x 32 pixels; commandId 0 is a separator. The two-DVI-I pair sits
// on a 330-pixel place holder in slot 13 (after the entries of this table).
inline constexpr int kToolButtonWidth = 52;
inline constexpr int kToolButtonHeight = 32;
inline constexpr int kTwoDviSlot = 13;
inline constexpr int kTwoDviPlaceholderWidth = 330;
std::span<const int> ToolbarButtons();

// Prompt string of a command: status-bar text and tool tip (the part after "\n"; commands
// without one use the status text as tip). Empty for commands without a prompt.
struct Prompt {
    std::string status;
    std::string tip;
};
Prompt PromptFor(int commandId);
inline constexpr const char* kIdleMessage = "Ready";

// Status-pane texts from the station's current settings.
std::string ManagerTypePaneText(InterfaceType type);
std::string StartSignalPaneText(StartMethod method);
std::string SnRangePaneText(bool enabled);

// About box (dialog 110, "About DDC").
inline constexpr const char* kAboutCaption = "About DDC";
inline constexpr const char* kAboutProgramName = "Orvane";
inline constexpr const char* kAboutExitButton = "E&xit";
struct VersionEntry {
    const char* date;      // six digits: year, month, day
    const char* lines[4];  // first line, then continuation lines (nullptr ends)
};
std::span<const VersionEntry> VersionHistory();  // newest first
// The edit's whole text: header, then each history line preceded by "\r\n".
std::string AboutText(MenuLanguage language);

// What the frame currently shows besides its menu (Station::SwitchMenu and frameMenu).
// Station logic changes it; the front end listens and redraws.
class MainFrame {
  public:
    bool TwoDviOn() const { return twoDviOn_; }
    bool CloseRequested() const { return closeRequested_; }

    // The loading steps call this after setting or clearing twoDviLoaded.
    void ShowTwoDviIndicator(bool twoDviLoaded);
    // Exit: the front end closes the main window (and with it the station).
    void RequestClose();
    // The status panes read the station's settings and flags: a change that comes without a
    // command (a model change from a scanned P/O) asks the front end to show them again.
    void RefreshStatus() { Changed(); }

    // The front end's hook, called after every change above.
    void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

  private:
    void Changed() {
        if (listener_) listener_();
    }
    bool twoDviOn_ = false;
    bool closeRequested_ = false;
    std::function<void()> listener_;
};

}  // namespace orvane
