#include "station/IoTestDlg.h"

#include <sstream>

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
    return boxId >= IoTestDlg::kOutput1Id && boxId <= IoTestDlg::kOutput3Id
               ? boxId - IoTestDlg::kOutput1Id
               : -1;
}

}  // namespace

const std::vector<IoTestDlg::Control>& IoTestDlg::Controls() {
    return kControls;
}

IoTestDlg::IoTestDlg(DioBoard& board, OperatorSurface& ui) : board_(board), ui_(ui) {}

IoTestDlg::~IoTestDlg() {
    Exit();
}

void IoTestDlg::Open() {
    start_ = (board_.ReadInputs() & 0x1) != 0;
    const unsigned outputs = board_.Outputs();
    for (int bit = 0; bit < 3; ++bit) outputs_[bit] = ((outputs >> bit) & 0x1) != 0;
    ui_.SetTimer(kTimerId, kTimerPeriodMs, [this] { Tick(); });
    timerRunning_ = true;
}

void IoTestDlg::Tick() {
    const bool start = (board_.ReadInputs() & 0x1) != 0;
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
    if (!timerRunning_) return;
    ui_.KillTimer(kTimerId);
    timerRunning_ = false;
}

bool IoTestDlg::Checked(int boxId) const {
    if (boxId == kStartBoxId) return start_;
    const int bit = OutputBit(boxId);
    return bit >= 0 && outputs_[bit];
}

std::vector<std::pair<std::string, std::string>> IoTestDlg::ConsoleFields() const {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const Control& c : kControls) {
        if (c.id == kAllClearId || c.id == kExitId) continue;  // the boxes only
        fields.emplace_back(PlainCaption(c.text), Checked(c.id) ? "[x]" : "[ ]");
    }
    return fields;
}

bool IoTestDlg::ConsoleAction(const std::string& action, bool* closed, DialogResult* result) {
    *closed = false;
    std::istringstream in(action);
    std::string verb;
    in >> verb;
    int id = 0;
    if (verb == "ok" || verb == "exit") {
        Exit();
        *closed = true;
        *result = DialogResult::Ok;
        return true;
    }
    if (verb == "cancel") {
        AllClear();
        return true;
    }
    if (verb == "key") {
        std::string key;
        in >> key;
        if (key != "Escape") return false;
        AllClear();
        return true;
    }
    if (verb == "check" && (in >> id)) {
        int on = 0;
        if (OutputBit(id) < 0 || !(in >> on)) return false;
        SetOutput(id, on != 0);
        return true;
    }
    if (verb == "click" && (in >> id)) {
        if (id == kAllClearId) {
            AllClear();
            return true;
        }
        if (id == kExitId) return ConsoleAction("exit", closed, result);
        if (OutputBit(id) < 0) return false;
        SetOutput(id, !Checked(id));
        return true;
    }
    return false;
}

void RunIoTestDialog(Station& station) {
    if (station.typed.startMethod == StartMethod::None) return;
    IoTestDlg dialog(station.dio, station.Ui());
    dialog.Open();
    station.Ui().RunDialog(dialog);
    dialog.Exit();
}

}  // namespace orvane
