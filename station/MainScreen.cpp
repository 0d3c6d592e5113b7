/*
 * Keeps the main screen's state for the front ends to draw. The constructor sets up the I/O boxes,
 * their labels and the grid's fixed cells; later calls change panel texts, labels, box states and
 * recent files. The setters here end in Invalidate, which calls the listener, while the two Mirror
 * methods only return whether a box changed and leave the redraw to their caller.
 */
#include "station/MainScreen.h"

#include "links/DioBoard.h"

namespace orvane {

namespace {

// Form 111's box states: inputs 1021 shown, 1022..1025 shown greyed, 1026..1028 hidden;
// outputs 1029..1032 shown, 1033 shown greyed, 1034..1036 hidden.
std::vector<CheckBoxState> MakeBoxes(int firstId, int shown, int greyed) {
    std::vector<CheckBoxState> boxes;
    // Hidden boxes are created too, so ids stay consecutive and SetBoxes can index without
    // checking the size.
    for (int i = 0; i < 8; ++i) {
        const bool visible = i < shown + greyed;
        boxes.push_back({firstId + i, "", visible, i < shown, false});
    }
    return boxes;
}

// Bit i sets box i: 0x85 checks boxes 0 and 2 and ignores bit 7. Returns true only if some box
// differed before.
bool SetBoxes(std::vector<CheckBoxState>& boxes, unsigned bits) {
    bool changed = false;
    // Bits 0..6 reach the boxes; the eighth box has no bit of its own on the form.
    for (int i = 0; i < 7; ++i) {
        const bool on = (bits >> i) & 1u;
        if (boxes[i].checked != on) changed = true;
        boxes[i].checked = on;
    }
    return changed;
}

}  // namespace

// The boxes must exist before LabelDioBoxes runs, since it fills only existing ones. No listener
// is set yet, so its Invalidate does nothing.
MainScreen::MainScreen()
    : inputs_(MakeBoxes(field::kFirstInputBox, 1, 4)),
      outputs_(MakeBoxes(field::kFirstOutputBox, 4, 1)) {
    grid_[0][1] = "Recent DDC File";
    for (int row = 1; row < kGridRows; ++row) grid_[row][0] = std::to_string(row);
    LabelDioBoxes(kDioInputLabels, kDioOutputLabels);
}

void MainScreen::SetTolvaPanel(bool inUse) {
    tolvaVisible_ = inUse;
    tolvaTitle_ = inUse ? "[ TOLVA Inform. Diplay ]" : "";
    Invalidate();
}

void MainScreen::SetTolvaCounter(const std::string& text) {
    tolvaCounter_ = text;
    Invalidate();
}

void MainScreen::LabelDioBoxes(std::span<const char* const> inputLabels,
                               std::span<const char* const> outputLabels) {
    // Labels beyond the form's boxes are skipped.
    for (std::size_t i = 0; i < inputLabels.size() && i < inputs_.size(); ++i) {
        inputs_[i].label = inputLabels[i];
    }
    for (std::size_t i = 0; i < outputLabels.size() && i < outputs_.size(); ++i) {
        outputs_[i].label = outputLabels[i];
    }
    Invalidate();
}

bool MainScreen::MirrorInputs(unsigned inputs) {
    return SetBoxes(inputs_, inputs);
}

bool MainScreen::MirrorOutputs(unsigned outputs) {
    return SetBoxes(outputs_, outputs);
}

const std::string& MainScreen::GridCell(int row, int column) const {
    // The result is a reference, so the empty answer for a cell outside the grid needs a string
    // that outlives the call.
    static const std::string none;
    if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return none;
    return grid_[row][column];
}

void MainScreen::SetRecentRow(int row, const std::string& text) {
    // Row 0 is refused to protect the heading; rows past 15 are ignored without a redraw.
    if (row < 1 || row >= kGridRows) return;
    grid_[row][1] = text;
    Invalidate();
}

void MainScreen::ClearRecentRows() {
    for (int row = 1; row < kGridRows; ++row) grid_[row][1].clear();
    Invalidate();
}

}  // namespace orvane
