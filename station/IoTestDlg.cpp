/*
 * Lets a technician watch the start input and switch three outputs by hand. Open reads the board
 * once and starts a timer; from then on Tick follows the input, while output changes go from the
 * boxes to the board. The output boxes are not read back after Open, so they show what this dialog
 * last set. Act turns front-end actions into the same calls, and Exit stops the timer.
 */
#include "station/IoTestDlg.h"

#include "core/Texts.h"
#include "links/DioBoard.h"
#include "station/Station.h"

namespace orvane {

namespace {

const std::vector<IoTestDlg::Control> kControls = {
    {IoTestDlg::kStartBoxId, "&Start ( DC 24V Input )"},
    {IoTestDlg::kOutput1Id, "Output &1 ( Scanner On )"},
    {IoTestDlg::kOutput2Id, "Output &2 ( OK Signal )"},
    {IoTestDlg::kOutput3Id, "Output &3 ( Error Signal )"},
    {IoTestDlg::kAllClearId, "All &Clear"},
    {IoTestDlg::kExitId, "E&xit"},
};

// Output box id -> output bit, or -1.
int OutputBit(int boxId) {
    // Relies on the three output ids being consecutive: 622 - 621 gives bit 1. The start box and
    // the buttons give -1, which callers treat as not an output.
    return boxId >= IoTestDlg::kOutput1Id && boxId <= IoTestDlg::kOutput3Id
               ? boxId - IoTestDlg::kOutput1Id
               : -1;
}

}  // namespace

const std::vector<IoTestDlg::Control>& IoTestDlg::Controls() {
    return kControls;
}

IoTestDlg::IoTestDlg(DioBoard& board, OperatorSurface& ui) : board_(board), ui_(ui) {}

// The timer callback holds this object's address, so the timer must be stopped before the object
// goes away.
IoTestDlg::~IoTestDlg() {
    Exit();
}

void IoTestDlg::Open() {
    start_ = (board_.ReadInputs() & 0x1) != 0;
    const unsigned outputs = board_.Outputs();
    // Outputs already on when the dialog opens show as ticked: a value of 5 ticks the first and
    // third boxes.
    for (int bit = 0; bit < 3; ++bit) outputs_[bit] = ((outputs >> bit) & 0x1) != 0;
    ui_.SetTimer(kTimerId, kTimerPeriodMs, [this] { Tick(); });
    timerRunning_ = true;
}

void IoTestDlg::Tick() {
    const bool start = (board_.ReadInputs() & 0x1) != 0;
    // Only a change is passed on, so the view is not redrawn ten times a second.
    if (start == start_) return;
    start_ = start;
    if (onChanged) onChanged();
}

void IoTestDlg::SetOutput(int boxId, bool on) {
    const int bit = OutputBit(boxId);
    if (bit < 0) return;
    outputs_[bit] = on;
    board_.SetOutputBit(bit, on);
}

void IoTestDlg::AllClear() {
    board_.WriteOutputs(0);
    for (bool& box : outputs_) box = false;
}

void IoTestDlg::Exit() {
    // May be called repeatedly: the Exit button, the end of RunIoTestDialog and the destructor can
    // each reach it for one dialog.
    if (!timerRunning_) return;
    ui_.KillTimer(kTimerId);
    timerRunning_ = false;
}

bool IoTestDlg::Checked(int boxId) const {
    if (boxId == kStartBoxId) return start_;
    const int bit = OutputBit(boxId);
    return bit >= 0 && outputs_[bit];
}

std::vector<DialogField> IoTestDlg::Fields() const {
    std::vector<DialogField> fields;
    for (const Control& c : kControls) {
        if (c.id == kAllClearId || c.id == kExitId) continue;  // the boxes only
        fields.push_back({PlainCaption(c.text), Checked(c.id) ? "[x]" : "[ ]"});
    }
    return fields;
}

ActionOutcome IoTestDlg::Act(const DialogAction& action) {
    switch (action.kind) {
        case DialogActionKind::Click:
            if (action.control == kExitId) {
                Exit();
                return ActionOutcome::Closed(DialogResult::Ok);
            }
            if (action.control == kAllClearId) {
                AllClear();
                return ActionOutcome::Taken();
            }
            // The start box mirrors an input, so a click on it is refused, as is any unknown id.
            if (OutputBit(action.control) < 0) return ActionOutcome::Refused();
            SetOutput(action.control, !Checked(action.control));
            return ActionOutcome::Taken();
        case DialogActionKind::Check:
            if (OutputBit(action.control) < 0) return ActionOutcome::Refused();
            SetOutput(action.control, action.value != 0);
            return ActionOutcome::Taken();
        case DialogActionKind::Key:
            if (action.text != "Escape") return ActionOutcome::Refused();
            AllClear();
            return ActionOutcome::Taken();
        default:
            return ActionOutcome::Refused();
    }
}

void RunIoTestDialog(Station& station) {
    if (station.typed.startMethod == StartMethod::None) return;
    IoTestDlg dialog(station.dio, station.Ui());
    dialog.Open();
    station.Ui().RunDialog(dialog);
    // Covers a front end that ended the dialog without a click on Exit.
    dialog.Exit();
}

}  // namespace orvane
