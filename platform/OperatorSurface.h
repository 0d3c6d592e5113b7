#pragma once
// The one way station logic reaches the operator. Three implementations: the Qt window
// (gui/), the console front end (console/) and the scripted test double (tests/support/).
// Everything here is called on the user-interface thread, except ShowVerdict and PostToUi,
// which may be called from the start-switch worker too.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvane {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class MsgButtons { Ok, YesNo, OkCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Result of a modal dialog, as the framework gives it.
enum class DialogResult { Ok = 1, Cancel = 2 };

// A modal dialog's logic (Qt-free). Each front end knows how to present a dialog of a given
// template id; the logic holds the state and the handlers.
// The console front end presents any dialog generically through the two Console* calls.
class DialogLogic {
public:
    virtual ~DialogLogic() = default;
    virtual int TemplateId() const = 0;
    virtual std::string Title() const = 0;
    // Every field a person would read, in reading order: (label, text).
    virtual std::vector<std::pair<std::string, std::string>> ConsoleFields() const = 0;
    // One operator action typed at the console, e.g. "ok", "cancel", "select 542 3",
    // "check 1001 1", "click 1045", "key Escape". Returns false for an action the dialog
    // does not know. Sets *closed and *result when the action ends the dialog.
    virtual bool ConsoleAction(const std::string& action, bool* closed,
                               DialogResult* result) = 0;
};

struct FileOpenRequest {
    std::string title;
    std::string filter;      // e.g. "DDC Files (*.ddc)|*.ddc|All Files (*.*)|*.*||"
    std::string initialDir;  // empty: the working directory
    bool multiSelect = false;
};

class OperatorSurface {
public:
    virtual ~OperatorSurface() = default;

    // Main screen.
    virtual void PaintField(int fieldId, const std::string& text, int height, Rgb textColour,
                            Rgb background) = 0;
    virtual void ShowVerdict(int code) = 0;
    virtual void AppendLog(const std::string& text, bool newline) = 0;

    // Boxes. Texts are UTF-8, already in the display language.
    virtual MsgAnswer MessageBox(const std::string& text, const std::string& title,
                                 MsgButtons buttons) = 0;
    // Chosen path(s); empty when the operator cancelled.
    virtual std::vector<std::string> FileOpenBox(const FileOpenRequest& request) = 0;
    virtual DialogResult RunDialog(DialogLogic& dialog) = 0;

    // Event loop services.
    virtual void PumpMessages() = 0;
    virtual void PostToUi(std::function<void()> work) = 0;
    // View timers (ids as the view numbers them); the callback runs on the UI thread.
    virtual void SetTimer(int id, int periodMs, std::function<void()> onTick) = 0;
    virtual void KillTimer(int id) = 0;
};

}  // namespace orvane
