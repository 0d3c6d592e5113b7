#pragma once
// The scripted test double of the operator surface: records everything the station shows and
// answers message boxes, file-open boxes and dialogs from a script set up by the test.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/OperatorSurface.h"

namespace orvane::test {

class ScriptedSurface : public OperatorSurface {
  public:
    struct Box {
        std::string text, title;
        MsgButtons buttons;
        MsgAnswer answer;
    };
    struct Paint {
        int fieldId;
        std::string text;
        int height;
        Rgb textColour, background;
    };

    // Script.
    std::deque<MsgAnswer> answers;                                     // next message-box answers
    std::deque<std::vector<std::string>> fileChoices;                  // next file-open results
    std::map<int, std::function<DialogResult(DialogLogic&)>> dialogs;  // by template id

    // The operator's actions on the dialog of a template, e.g.
    //   ui.Answer(IoTestDlg::kTemplate, {action::Check(622, true), action::Click(kIdOk)});
    // applied in order until one closes the dialog, whose result is then RunDialog's. Actions
    // left after that are not applied; when none closes it, the dialog is cancelled as the
    // console's end of input does (a click on the Cancel id, result Cancel). Actions the dialog
    // refuses are kept in refusedActions.
    void Answer(int templateId, std::vector<DialogAction> actions);
    std::vector<DialogAction> refusedActions;

    // Record.
    std::string log;  // the log text exactly as appended ("\r\n" after each newline entry)
    std::vector<int> verdicts;
    std::vector<Box> boxes;
    std::vector<Paint> paints;
    std::vector<int> dialogsShown;
    std::map<int, int> timers;  // id -> period
    std::map<int, std::function<void()>> timerCallbacks;
    int pumps = 0;

    void PaintField(int fieldId, const std::string& text, int height, Rgb textColour,
                    Rgb background) override;
    void ShowVerdict(int code) override { verdicts.push_back(code); }
    void AppendLog(const std::string& text, bool newline) override;
    MsgAnswer MessageBox(const std::string& text, const std::string& title,
                         MsgButtons buttons) override;
    std::vector<std::string> FileOpenBox(const FileOpenRequest& request) override;
    DialogResult RunDialog(DialogLogic& dialog) override;
    void PumpMessages() override;
    void PostToUi(std::function<void()> work) override;
    void SetTimer(int id, int periodMs, std::function<void()> onTick) override;
    void KillTimer(int id) override;

    // Runs posted work (PostToUi queues it, as a real UI thread would run it later).
    void RunPosted();
    // Fires a timer once, as the view's timer would.
    bool FireTimer(int id);

    // Helpers for assertions.
    std::vector<std::string> LogLines() const;
    int LastVerdict() const { return verdicts.empty() ? 0 : verdicts.back(); }
    const Paint* LastPaint(int fieldId) const;
    bool LogContains(const std::string& s) const { return log.find(s) != std::string::npos; }

  private:
    std::deque<std::function<void()>> posted_;
};

}  // namespace orvane::test
