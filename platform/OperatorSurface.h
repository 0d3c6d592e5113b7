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

#include "platform/DialogLogic.h"

namespace orvane {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class MsgButtons { Ok, YesNo, OkCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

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
