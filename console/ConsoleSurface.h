#pragma once
// The operator surface of the console front end. What the window would show goes to a plain
// text stream: the log text exactly as appended, and on lines of their own, each with a fixed
// tag, every verdict, box, answer, dialog field and changed screen field. Whatever the window
// would ask the operator (box answers, file choices, dialog actions) is read from the next
// input lines. No terminal is needed and, on a virtual clock, the output never depends on
// timing.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/LineInput.h"
#include "platform/Clock.h"
#include "platform/OperatorSurface.h"

namespace orvane::console {

// Tags of the console's own lines (docs/console.md lists them). None of them is a tag the
// station's log uses.
namespace tag {
inline constexpr const char* kVerdict = "[VERDICT]";
inline constexpr const char* kBox = "[BOX]";
inline constexpr const char* kAnswer = "[ANSWER]";
inline constexpr const char* kFileOpen = "[FILE-OPEN]";
inline constexpr const char* kDialog = "[DIALOG]";
inline constexpr const char* kField = "[FIELD]";
inline constexpr const char* kDialogEnd = "[DIALOG-END]";
inline constexpr const char* kPaint = "[PAINT]";
inline constexpr const char* kTitle = "[TITLE]";
inline constexpr const char* kMenu = "[MENU]";
inline constexpr const char* kStatus = "[STATUS]";
inline constexpr const char* kRecent = "[RECENT]";
inline constexpr const char* kIndicator = "[INDICATOR]";
inline constexpr const char* kHelp = "[HELP]";
inline constexpr const char* kConsole = "[CONSOLE]";
}  // namespace tag

// A tagged line never spans lines: line breaks inside its text are written as "\n".
std::string OneLine(const std::string& text);

class ConsoleSurface final : public OperatorSurface {
  public:
    // The verdict text of a code in the current display language ("" for a blank or unknown
    // code); the station's verdict table lives with the main screen.
    using VerdictTextFn = std::function<std::string(int code)>;

    ConsoleSurface(LineInput& input, std::ostream& out, Clock& clock, VerdictTextFn verdictText);

    void PaintField(int fieldId, const std::string& text, int height, Rgb textColour,
                    Rgb background) override;
    void ShowVerdict(int code) override;
    void AppendLog(const std::string& text, bool newline) override;
    MsgAnswer MessageBox(const std::string& text, const std::string& title,
                         MsgButtons buttons) override;
    std::vector<std::string> FileOpenBox(const FileOpenRequest& request) override;
    DialogResult RunDialog(DialogLogic& dialog) override;
    void PumpMessages() override;
    void PostToUi(std::function<void()> work) override;
    void SetTimer(int id, int periodMs, std::function<void()> onTick) override;
    void KillTimer(int id) override;

    // While held, painted fields are remembered but not shown; the release shows each held
    // field once, as it stands (a scanner's characters repaint the input field one by one).
    void HoldPaints(bool hold);

    // One tagged line of the console's own ("[TITLE] ...", "[CONSOLE] ...").
    void Tagged(const char* tagText, const std::string& text);

    // Runs the work posted to the user-interface thread and the timers that are due.
    void RunDue();
    // Lets ms milliseconds pass, firing the timers on the way. On a virtual clock time is
    // advanced from one timer to the next, so the output is the same on every run.
    void Wait(std::uint32_t ms);
    bool VirtualTime() const { return virtualTime_; }
    // Milliseconds until the next timer is due (0 when one is due now), -1 with no timer.
    int MsUntilNextTimer() const;

    // Reading a line for a box or dialog found the end of input or ":quit": the station is
    // to close as Exit does once the current command returns.
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Console commands that stay available while a dialog is open (the start switch, letting
    // time pass ...). The handler gets a ':' line and returns false for a line it does not
    // take, which then goes to the dialog.
    void SetDialogCommandHandler(std::function<bool(const std::string& line)> handler) {
        dialogCommands_ = std::move(handler);
    }

  private:
    struct Timer {
        int periodMs;
        std::uint64_t dueMs;
        std::function<void()> onTick;
    };

    // Reads the operator's next line for a box or dialog. False at the end of input or on
    // ":quit"; posted work and due timers run while waiting, as they would behind a modal box.
    // afterDue runs after each round of posted work and timers.
    bool ReadAnswerLine(std::string* line, const std::function<void()>& afterDue = {});
    void WriteLocked(const std::string& text);
    void LineLocked(const std::string& text);
    bool FireOneDue(std::uint64_t nowMs);
    void PrintFields(const DialogLogic& dialog, std::vector<DialogField>* shown, bool all);

    LineInput& input_;
    std::ostream& out_;
    Clock& clock_;
    bool virtualTime_;
    std::thread::id uiThread_;  // the thread that made the surface runs the line loop
    VerdictTextFn verdictText_;

    // Posted work comes from the start-switch worker; so may a verdict, log text or paint,
    // which are posted to the user-interface thread like the window does.
    mutable std::mutex mutex_;
    bool atLineStart_ = true;
    std::map<int, std::string> painted_;  // last text shown per field
    bool holdPaints_ = false;
    std::map<int, std::string> held_;  // last text painted per field while held
    std::deque<std::function<void()>> posted_;

    std::map<int, Timer> timers_;  // user-interface thread only
    std::function<bool(const std::string&)> dialogCommands_;
    bool quit_ = false;
};

}  // namespace orvane::console
