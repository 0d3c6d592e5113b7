#pragma once
// The input/output test dialog (template 146, "Input/Output Test"): a technician watches the
// start switch and drives the scanner trigger and the two lamps by hand. Qt-free;
// gui/IoTestDlgView renders the four boxes and forwards clicks here.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/OperatorSurface.h"

namespace orvane {

class DioBoard;
class Station;

class IoTestDlg final : public DialogLogic {
  public:
    static constexpr int kTemplate = 146;
    static constexpr int kStartBoxId = 620;  // mirrors input bit 0
    static constexpr int kOutput1Id = 621;   // output bit 0, scanner trigger
    static constexpr int kOutput2Id = 622;   // output bit 1, OK lamp
    static constexpr int kOutput3Id = 623;   // output bit 2, NG lamp
    static constexpr int kAllClearId = 2;    // the cancel id: Escape lands here too
    static constexpr int kExitId = 1;        // the OK id
    static constexpr int kTimerPeriodMs = 100;
    // The dialog's timer 2. The surface's timer ids are shared with the main view, whose own
    // timers 1 and 2 run the verdict blink, so this one is numbered apart.
    static constexpr int kTimerId = 14602;

    struct Control {
        int id;
        const char* text;
    };
    // The boxes in reading order, then the two buttons.
    static const std::vector<Control>& Controls();

    IoTestDlg(DioBoard& board, OperatorSurface& ui);
    ~IoTestDlg() override;

    int TemplateId() const override { return kTemplate; }
    std::string Title() const override { return "Input/Output Test"; }
    std::vector<DialogField> Fields() const override;
    // Check on an output box, Click on one (toggles it); Click on All Clear (the Cancel id) or
    // Escape clears the outputs and leaves the dialog open; Click on Exit closes it.
    ActionOutcome Act(const DialogAction& action) override;

    // Opening: boxes from the board, timer started.
    void Open();
    // Timer: box 620 from input bit 0.
    void Tick();
    // An output box clicked, with its new state.
    void SetOutput(int boxId, bool on);
    // "All &Clear" and Escape: all outputs off, the dialog stays open.
    void AllClear();
    // "E&xit": stops the timer; the outputs keep their state.
    void Exit();

    bool Checked(int boxId) const;
    bool Running() const { return timerRunning_; }

    // Called after the state changed without the view asking (a timer tick).
    std::function<void()> onChanged;

  private:
    DioBoard& board_;
    OperatorSurface& ui_;
    bool start_ = false;
    bool outputs_[3] = {false, false, false};
    bool timerRunning_ = false;
};

// The Input/Output Test command: shows the dialog modally. Does nothing while the start
// method is 0 (the command is disabled then).
void RunIoTestDialog(Station& station);

}  // namespace orvane
