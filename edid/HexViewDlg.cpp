/*
 * Wraps the hex view content as a modal dialog that can be driven by typed handlers or by generic
 * actions. The constructor takes the snapshot, the handlers change content_ through the HexView
 * functions, and Fields() renders content_ as labelled lines of text. Act() maps control ids to
 * the same handlers and refuses whatever matches none of them, so both routes end in the same
 * state.
 */
#include "edid/HexViewDlg.h"

#include <algorithm>
#include <cstdlib>

#include "core/Texts.h"

namespace orvane {

namespace {

bool IsGrid(int control) {
    return control == hex_view::kOriginalGrid || control == hex_view::kReadGrid;
}

// One grid row as a line: every cell padded to the same width, a red cell in brackets.
std::string RowText(const std::array<HexCell, hex_view::kGridSize>& row) {
    // Column 0 is skipped because Fields() puts the row address into the label. A plain cell
    // becomes " 0x1F " and a red one "[0x1F]", both six characters wide.
    std::string text;
    for (std::size_t column = 1; column < row.size(); ++column) {
        const HexCell& cell = row[column];
        if (!text.empty()) text += ' ';
        text += cell.red ? "[" + cell.text + "]" : " " + cell.text + " ";
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Looks at data cells only: the heading in column 0 is filled for every row and would make each
// one count as shown.
bool RowShown(const std::array<HexCell, hex_view::kGridSize>& row) {
    for (std::size_t column = 1; column < row.size(); ++column) {
        if (!row[column].text.empty()) return true;
    }
    return false;
}

}  // namespace

CHexViewDlg::CHexViewDlg(const EdidState& state, std::string workingDirectory)
    : workingDirectory_(std::move(workingDirectory)), content_(OpenHexView(state)) {}

bool CHexViewDlg::SelectTab(int tab) {
    // Checked here as well because SelectHexTab ignores a bad tab silently, while the caller needs
    // to hear that nothing happened.
    if (tab < 0 || tab >= int(content_.tabTexts.size())) return false;
    SelectHexTab(content_, tab);
    return true;
}

bool CHexViewDlg::ClickCell(int row, int column) {
    if (!HexClickStatus(row, column)) return false;
    ClickHexCell(content_, row, column);
    return true;
}

void CHexViewDlg::Wheel(int steps) {
    // The top row moves between 1 and 9, so 8 turns reach either end; the limit keeps a huge step
    // count from looping for nothing.
    for (int i = 0; i < std::abs(steps) && i < hex_view::kLastTopRow; ++i)
        WheelHexView(content_, steps > 0);
}

HexDumpResult CHexViewDlg::Save() {
    return SaveHexView(content_, workingDirectory_);
}

std::vector<DialogField> CHexViewDlg::Fields() const {
    const HexViewContent& c = content_;
    std::vector<DialogField> fields;
    std::string tabs;
    for (std::size_t i = 0; i < c.tabTexts.size(); ++i) {
        if (!tabs.empty()) tabs += " | ";
        tabs += (int(i) == c.tab ? "*" : "") + c.tabTexts[i];
    }
    fields.push_back({Format("%d", hex_view::kTabs), tabs});
    const HexGrid& original = c.comparison.original;
    const HexGrid& read = c.comparison.readBack;
    // Each row under the grid's caption and its row heading, the captions padded alike so the
    // columns line up.
    const auto pad = [](std::string label, std::size_t width) {
        // max() keeps resize() from cutting a label that is already longer than the width.
        label.resize(std::max(width, label.size()), ' ');
        return label;
    };
    // "Orginal Data" has 12 characters, and a blank with "0x00" adds 5, so "Address" is padded to
    // 17 like the row labels below it.
    const std::size_t caption = std::string(hex_view::kOriginalCaption).size();
    fields.push_back({pad("Address", caption + 5), RowText(original[0])});  // + " 0x00"
    for (std::size_t row = 1; row < original.size(); ++row) {
        // With a 128-byte image rows 9 to 16 are empty in both grids and are left out.
        if (!RowShown(original[row]) && !RowShown(read[row])) continue;
        const std::string& address = original[row][0].text;
        fields.push_back(
            {std::string(hex_view::kOriginalCaption) + " " + address, RowText(original[row])});
        fields.push_back(
            {pad(hex_view::kReadCaption, caption) + " " + address, RowText(read[row])});
    }
    // Shown as an address: top row 1 reads "0x00" and top row 9 reads "0x80".
    fields.push_back({"Top row", original[std::size_t(c.topRow)][0].text});
    fields.push_back({Format("%d", hex_view::kStatus), c.status});
    return fields;
}

ActionOutcome CHexViewDlg::Act(const DialogAction& action) {
    switch (action.kind) {
        case DialogActionKind::Click:
            if (action.control == kIdOk) return ActionOutcome::Closed(DialogResult::Ok);
            if (action.control == kIdCancel) return ActionOutcome::Closed(DialogResult::Cancel);
            if (action.control == hex_view::kSave) {
                // The action counts as taken whether or not the file could be written; the
                // operator reads the result in the status field.
                Save();
                return ActionOutcome::Taken();
            }
            if (!IsGrid(action.control)) return ActionOutcome::Refused();
            // For a click the row arrives in value; heading cells come back false and so become a
            // refusal.
            return ActionOutcome::Of(ClickCell(action.value, action.column));
        case DialogActionKind::Select:
            if (action.control != hex_view::kTabs) return ActionOutcome::Refused();
            return ActionOutcome::Of(SelectTab(action.value));
        case DialogActionKind::Scroll:
            if (!IsGrid(action.control) || action.value == 0) return ActionOutcome::Refused();
            Wheel(action.value);
            return ActionOutcome::Taken();
        case DialogActionKind::Key:
            return CloseByKey(action.text);
        default:
            return ActionOutcome::Refused();
    }
}

}  // namespace orvane
