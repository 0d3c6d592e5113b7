/*
 * Lets the operator pick the model code for a load entry. Opening splits the entry into up to
 * three file paths with port captions, then uses those paths to look up the matching codes for the
 * grid. Clicks, keys and the wheel pass through Act() and end in ChooseRow, which keeps the
 * current row and the chosen code in step. OK copies the choice into the caller's string, while
 * Cancel leaves that string alone. OnInitDialog must run before the dialog is shown, since the
 * constructor only stores its arguments.
 */
#include "models/SelectModelCodeDlg.h"

#include <algorithm>
#include <span>

#include "models/ModelCodeSearch.h"
#include "models/ModelTableTexts.h"
#include "models/TableFiles.h"

namespace orvane {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kCaptionGrey{225, 225, 225};
constexpr Rgb kValueBlue{200, 230, 255};
constexpr Rgb kEmptyGrey{192, 192, 192};

constexpr int kModelCodeCaptionHeight = 22, kModelCodeHeight = 40;
constexpr int kPortCaptionHeight = 20, kFilePathHeight = 24;

// The wheel keeps the current row this many rows below the top of the grid.
constexpr int kWheelMargin = 4;

constexpr std::size_t kTagLength = 4;  // "#1: "

// The first tag of the list that the item holds: its port caption, or "" for none.
std::string PortCaption(const std::string& item, std::span<const char* const> tags) {
    // The order of the tag list decides, not the position in the item: an item holding both "#3"
    // and "#2" gets "Port #2" when "#2" is listed first.
    for (const char* tag : tags)
        if (item.find(tag) != std::string::npos) return std::string("Port ") + tag;
    return {};
}

}  // namespace

CSelectModelCodeDlg::CSelectModelCodeDlg(std::string entry, std::string tableDirectory,
                                         std::string& modelCodeText,
                                         std::function<void(const std::string&)> log)
    : entry_(std::move(entry)),
      tableDirectory_(std::move(tableDirectory)),
      modelCodeText_(modelCodeText),
      log_(std::move(log)) {}

// The order matters: the search key is built from the paths that ShowEntryFiles fills in. The
// first choice comes from the search result, not from ChooseRow. Row 1 is current even when no
// code was found, and CodeAt then gives an empty text.
void CSelectModelCodeDlg::OnInitDialog() {
    ShowEntryFiles();
    FindCodesForFile();
    row_ = 1;
    topRow_ = 1;
}

void CSelectModelCodeDlg::ShowEntryFiles() {
    // The entry's directory ends at its last '/' (or '\', from a Windows station).
    const std::size_t slash = entry_.find_last_of("/\\");
    const std::string directory = slash == std::string::npos ? "" : entry_.substr(0, slash + 1);
    // For "ddc/#1: A.DDC,#2: B" the directory is "ddc/" and the rest splits at the comma into "#1:
    // A.DDC" and "#2: B". The paths become "ddc/A.DDC" and "ddc/B.DDC".
    const std::string rest = entry_.substr(directory.size());
    std::array<std::string, 3> items;
    const std::size_t first = rest.find(',');
    // Without a comma, first is npos and substr takes the whole rest as the only item.
    items[0] = rest.substr(0, first);
    if (first != std::string::npos) {
        const std::size_t second = rest.find(',', first + 1);
        items[1] = rest.substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        // The third item takes everything after the second comma, further commas included.
        if (second != std::string::npos) items[2] = rest.substr(second + 1);
    }

    // The lists shrink because a later item cannot be on an earlier port: a second item tagged
    // only "#1" matches nothing and is not shown.
    static constexpr const char* kItem1Tags[] = {"#1", "#2", "#3", "#4", "#5"};
    static constexpr const char* kItem2Tags[] = {"#2", "#3", "#4", "#5"};
    static constexpr const char* kItem3Tags[] = {"#3", "#4", "#5"};
    const auto show = [&](int i, std::span<const char* const> tags, bool noFileMark) {
        const std::string& item = items[static_cast<std::size_t>(i)];
        if (noFileMark && item.find("----") != std::string::npos) return;
        const std::string caption = PortCaption(item, tags);
        // Without a known tag the item leaves both its path and its caption empty, which Paints
        // and Fields rely on.
        if (caption.empty()) return;
        std::string name = item.size() > kTagLength ? item.substr(kTagLength) : std::string();
        if (name.find(".DDC") == std::string::npos) name += ".DDC";
        paths_[static_cast<std::size_t>(i)] = directory + name;
        captions_[static_cast<std::size_t>(i)] = caption;
    };
    show(0, kItem1Tags, true);
    if (captions_[0] == "Port #5") return;  // a port-5 file is the entry's only one
    // An item no longer than its tag carries no file name and is passed over.
    if (items[1].size() > kTagLength) show(1, kItem2Tags, true);
    if (items[2].size() > kTagLength) show(2, kItem3Tags, false);
}

// The orvane:: prefix is needed: inside the class the plain name would find this member, which
// takes no arguments. A missing table is only logged, and the dialog still opens with what the
// search returned.
void CSelectModelCodeDlg::FindCodesForFile() {
    const ModelCodeRows found =
        orvane::FindCodesForFile(tableDirectory_, ModelCodeSearchKey(paths_));
    if (!found.tableFound && log_) log_(TableNotFoundText(TableKind::ModelCode));
    codes_ = found.rows;
    chosen_ = found.chosen;
}

// RowsInUse counts the heading, so 128 codes still fit the standard 129 rows and 129 codes make it
// 130.
int CSelectModelCodeDlg::GridRowCount() const {
    return std::max(kGridRows, RowsInUse());
}

// Grid row 1 is codes_[0]. The heading and the rows past the codes give an empty text, so callers
// may pass a row without checking it first.
std::string CSelectModelCodeDlg::CodeAt(int row) const {
    if (row < 1 || row > static_cast<int>(codes_.size())) return {};
    return codes_[static_cast<std::size_t>(row - 1)];
}

std::vector<CSelectModelCodeDlg::Paint> CSelectModelCodeDlg::Paints() const {
    std::vector<Paint> paints = {
        {kModelCodeCaptionId, "Model Code", kModelCodeCaptionHeight, kBlack, kCaptionGrey},
        ModelCodePaint(),
    };
    for (std::size_t i = 0; i < 3; ++i)
        if (!captions_[i].empty())
            paints.push_back(
                {kPortCaptionIds[i], captions_[i], kPortCaptionHeight, kBlack, kCaptionGrey});
    // The path fields are painted even when empty, in grey, whereas a caption without a port is
    // left out above.
    for (std::size_t i = 0; i < 3; ++i)
        paints.push_back({kFilePathIds[i], paths_[i], kFilePathHeight, kBlue,
                          paths_[i].empty() ? kEmptyGrey : kValueBlue});
    return paints;
}

CSelectModelCodeDlg::Paint CSelectModelCodeDlg::ModelCodePaint() const {
    return {kModelCodeId, chosen_, kModelCodeHeight, kRed, kValueBlue};
}

std::vector<DialogField> CSelectModelCodeDlg::Fields() const {
    std::vector<DialogField> fields = {{"1160 Model Code", chosen_}};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& caption = captions_[i];
        fields.push_back({"File " + std::to_string(i + 1),
                          caption.empty() ? paths_[i] : caption + ": " + paths_[i]});
    }
    for (int row = 1; row < RowsInUse(); ++row)
        fields.push_back({"614 Row " + std::to_string(row), CodeAt(row)});
    fields.push_back({"614 Current row", std::to_string(row_)});
    return fields;
}

// A row out of range leaves row_ alone, but the code is still taken from the current row. A click
// on the heading, or Up on row 1, thus chooses the row that was already current.
void CSelectModelCodeDlg::ChooseRow(int row) {
    // The fixed heading row and the rows past the codes cannot be current.
    if (row >= 1 && row < RowsInUse()) row_ = row;
    chosen_ = CodeAt(row_);
}

void CSelectModelCodeDlg::MouseWheel(bool awayFromUser) {
    // One row per wheel message, whatever the distance turned.
    if (awayFromUser) {
        if (row_ > 1) {
            --row_;
            // With top row 1 and current row 5, a turn towards the user makes row 6 current and
            // scrolls the top to 2; turning back restores both. The top never goes above row 1.
            if (row_ < topRow_ + kWheelMargin && topRow_ != 1) --topRow_;
        }
    } else if (row_ < RowsInUse() - 1) {
        ++row_;
        if (row_ > topRow_ + kWheelMargin) ++topRow_;
    }
    // Runs even when the row could not move, so a turn at either end still takes the current row's
    // code.
    ChooseRow(row_);
}

void CSelectModelCodeDlg::SetTopRow(int row) {
    // The inner max covers an empty list: RowsInUse() - 1 is then 0, and std::clamp requires an
    // upper bound not below the lower one.
    topRow_ = std::clamp(row, 1, std::max(1, RowsInUse() - 1));
}

// The only place that writes the caller's string. An empty choice is replaced first, so the caller
// gets a readable text when no code matched.
void CSelectModelCodeDlg::Ok() {
    if (chosen_.empty()) chosen_ = model_texts::kNotRegistered;
    modelCodeText_ = chosen_;
    closed_ = true;
    result_ = DialogResult::Ok;
}

void CSelectModelCodeDlg::Cancel() {
    closed_ = true;
    result_ = DialogResult::Cancel;
}

ActionOutcome CSelectModelCodeDlg::Act(const DialogAction& action) {
    // Once closed, the result is final: a late event can neither change the choice nor turn Cancel
    // into OK.
    if (closed_) return ActionOutcome::Refused();
    using Kind = DialogActionKind;
    const bool onGrid = action.control == kGridId;
    switch (action.kind) {
        case Kind::Click:
            if (action.control == kIdOk) {
                Ok();
            } else if (action.control == kIdCancel) {
                Cancel();
            } else if (onGrid) {
                ChooseRow(action.value);
            } else {
                return ActionOutcome::Refused();
            }
            break;
        case Kind::DoubleClick:
            if (!onGrid) return ActionOutcome::Refused();
            // The row must be chosen before Ok() copies the code out. On the heading this accepts
            // the current row.
            ChooseRow(action.value);
            Ok();
            break;
        case Kind::Select:
            // Unlike a click, a selection outside the code rows is refused instead of falling back
            // to the current row.
            if (!onGrid || action.value < 1 || action.value >= RowsInUse())
                return ActionOutcome::Refused();
            ChooseRow(action.value);
            break;
        case Kind::Scroll:
            if (!onGrid || action.value == 0) return ActionOutcome::Refused();
            MouseWheel(action.value > 0);
            break;
        case Kind::Key: {
            const std::string& key = action.text;
            if (IsOkKey(key)) {
                Ok();
            } else if (IsCancelKey(key)) {
                Cancel();
            } else if (key == "Up") {
                // No limits are needed for the arrow keys, as ChooseRow ignores a step past either
                // end. These moves leave the top row unchanged.
                ChooseRow(row_ - 1);
            } else if (key == "Down") {
                ChooseRow(row_ + 1);
            } else if (key == "Home") {
                ChooseRow(1);
            } else if (key == "End") {
                ChooseRow(RowsInUse() - 1);
            } else {
                ChooseRow(row_);  // any key in the grid takes its current row
            }
            break;
        }
        case Kind::Check:
        case Kind::Text:
            return ActionOutcome::Refused();
    }
    return closed_ ? ActionOutcome::Closed(result_) : ActionOutcome::Taken();
}

bool RunSelectModelCode(OperatorSurface& ui, const std::string& entry,
                        const std::string& tableDirectory, std::string& modelCodeText) {
    // The log callback holds ui by reference, which is fine because the dialog ends with this
    // function.
    CSelectModelCodeDlg dialog(entry, tableDirectory, modelCodeText,
                               [&ui](const std::string& line) { ui.AppendLog(line, true); });
    dialog.OnInitDialog();
    const DialogResult result = ui.RunDialog(dialog);
    // A front end that closed the dialog without its buttons answered as they would.
    if (!dialog.Closed()) result == DialogResult::Ok ? dialog.Ok() : dialog.Cancel();
    // Read from the dialog, not from RunDialog's return value, so that buttons and the fallback
    // above give one answer.
    return dialog.Result() == DialogResult::Ok;
}

}  // namespace orvane
