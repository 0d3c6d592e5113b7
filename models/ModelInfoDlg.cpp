/*
 * Edits the model information table as a grid of text cells and writes it back to its file. The
 * constructor copies the records into the cells below a header row, and clicks, keys and row
 * commands change only those cells. Saving parses each data row into a new record list, replaces
 * the table's records and writes the file, while cancelling leaves the table as it was. The
 * current cell and the editing flag link the actions: moving to another cell ends editing, and the
 * next accepted key then starts that cell afresh. Act translates the dialog's actions into calls
 * of these methods.
 */
#include "models/ModelInfoDlg.h"

#include <cctype>
#include <cstdint>

#include "core/Texts.h"
#include "models/ModelInfoTable.h"

namespace orvane {

namespace {

constexpr std::array<CModelInfoDlg::GridColumn, CModelInfoDlg::kColumns> kGridColumns = {{
    {"No.", 550, ""},
    {"Mfr", 850, "[Manufacture Name] Hex value input. <ex: 0x36D8 ==> 36D8>"},
    {"Prod", 850, "[Product Code] Hex value input. <ex: 0x5050 ==> 5050>"},
    {"Save", 600,
     "[Save In] Decimal value input.(EEPROM=0, MCU=1, EEPROM+MCU=2) <ex: MCU only save ==> 1 >"},
    {"Addr", 600, "[MCU save address] Hex value input. <ex: 0x80 ==> 80>"},
    {"Remark", 7000,
     "[Remark] Etc inform.(2sec Delay=L_DELAY, UserDelete=USE_DEL, Write S/N on OSD=SN_OSD, User "
     "2 DVI-I=2DVI_I) <ex: Chass, Inch..>"},
}};

// What each column takes while typing.
enum class InputRule { None, Hex, SaveIn, Remark };
struct ColumnInput {
    InputRule rule;
    std::size_t maxLength;
};
// The lengths limit typed text, not loaded text: a loaded "0x36D8" has six characters in a column
// of four, which does no harm because the first accepted key replaces it. Length 0 makes the
// number column read-only.
constexpr std::array<ColumnInput, CModelInfoDlg::kColumns> kColumnInputs = {{
    {InputRule::None, 0},
    {InputRule::Hex, 4},
    {InputRule::Hex, 4},
    {InputRule::SaveIn, 1},
    {InputRule::Hex, 2},
    {InputRule::Remark, 127},
}};

const BiText kCantSave = {
    "ERROR!!!: 'MODEL_INFORM.MIF' 파일을 저장할 수 없습니다",
    "ERROR!!!: Can't save 'MODEL_INFORM.MIF' file",
};

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The character must already have passed IsHexDigit; 'd' and 'D' both give 13.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
}

}  // namespace

const std::array<CModelInfoDlg::GridColumn, CModelInfoDlg::kColumns>& CModelInfoDlg::Columns() {
    return kGridColumns;
}

CModelInfoDlg::CModelInfoDlg(ModelInfoTable& table, std::string path, OperatorSurface& ui,
                             MenuLanguage language)
    : table_(table), path_(std::move(path)), ui_(ui), language_(language) {
    std::array<std::string, kColumns> header;
    for (int c = 0; c < kColumns; ++c) header[c] = kGridColumns[c].header;
    cells_.push_back(header);

    const auto& records = table_.records;
    if (table_.loaded && !records.empty()) {
        for (const ModelInfoRecord& r : records) {
            // The number column stays empty here and is filled by the loop at the end. The
            // precision pads with zeros, so ID 5 shows as 0x0005.
            cells_.push_back({"", Format("0x%.4X", static_cast<unsigned>(r.manufacturerId)),
                              Format("0x%.4X", static_cast<unsigned>(r.productCode)),
                              Format("%d", r.saveIn),
                              Format("0x%.2X", static_cast<unsigned>(r.mcuSaveAddress)), r.remark});
        }
    } else {
        // One blank row keeps the grid from being without a data row, a rule DeleteRow also
        // upholds.
        cells_.push_back({});
    }
    for (int r = 1; r < RowCount(); ++r) RenumberRow(r);
}

// Returns a reference, so an out-of-range position needs a string that outlives the call; the
// static empty one serves.
const std::string& CModelInfoDlg::Cell(int row, int col) const {
    static const std::string kNone;
    if (row < 0 || row >= RowCount() || col < 0 || col >= kColumns) return kNone;
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void CModelInfoDlg::RenumberRow(int row) {
    cells_[static_cast<std::size_t>(row)][0] = Format("%.4d", row);
}

// Does not check the range, so callers pass a valid cell. Moving to the same cell keeps the
// editing going.
void CModelInfoDlg::MoveTo(int row, int col) {
    if (row != row_ || col != col_) editing_ = false;  // leaving a cell ends its editing
    row_ = row;
    col_ = col;
}

void CModelInfoDlg::ClickCell(int row, int col) {
    // The header row is fixed: clicking it selects nothing.
    if (row < 1 || row >= RowCount() || col < 0 || col >= kColumns) return;
    MoveTo(row, col);
    if (col >= 1) message_ = kGridColumns[col].hint;
}

void CModelInfoDlg::DoubleClickCell(int row, int col) {
    ClickCell(row, col);
    // ClickCell may have refused the position. The current cell then differs from the one asked
    // for, and nothing may be cleared.
    if (row != row_ || col != col_ || col < 1) return;
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].clear();
    // With the flag set, the next key adds to the emptied cell.
    editing_ = true;
}

bool CModelInfoDlg::Accepts(int col, const std::string& text, char key) const {
    const ColumnInput& input = kColumnInputs[static_cast<std::size_t>(col)];
    // Measured before the key is added: at a limit of 4, "36D" takes one more character and "36D8"
    // takes none.
    if (text.size() >= input.maxLength) return false;
    switch (input.rule) {
        case InputRule::None:
            return false;
        case InputRule::Hex:
            return IsHexDigit(key);
        case InputRule::SaveIn:
            return key == '0' || key == '1' || key == '2';
        case InputRule::Remark:
            // Bytes above 0x7F are refused whether char is signed or not: they are either negative
            // or larger than 0x7C.
            return key >= 0x20 && key <= 0x7C;
    }
    return false;
}

bool CModelInfoDlg::KeyPress(char key) {
    std::string& cell = cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col_)];
    // The first key replaces the cell; later keys add to what was typed.
    std::string text = editing_ ? cell : std::string();
    // Backspace works only on text typed in this editing. On a cell not being edited the text is
    // empty, the key falls through to Accepts and is refused, so the stored value survives.
    if (key == kBackspace && !text.empty()) {
        text.pop_back();
    } else if (Accepts(col_, text, key)) {
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    } else {
        // A refused key leaves the cell as it was: a stray key must not wipe a stored value.
        return false;
    }
    // Over a stored "0x36D8", the keys 4 and c leave "4" and then "4C".
    cell = text;
    editing_ = true;
    return true;
}

void CModelInfoDlg::MouseWheel(bool towardsUser) {
    int row = row_;
    if (towardsUser) {
        if (row < DataRows()) ++row;
    } else {
        if (row >= 3) --row;
    }
    MoveTo(row, col_);
    // Keeps one row visible above the current one: row 5 puts row 4 on top, and row 1 stays on top
    // itself.
    topRow_ = row_ - 1 < 1 ? 1 : row_ - 1;
}

void CModelInfoDlg::InsertRow() {
    cells_.push_back({});
    RenumberRow(RowCount() - 1);
    // Rows below the current one move one down; the row just below it becomes the new row and
    // keeps its manufacturer ID.
    for (int r = RowCount() - 1; r > row_ + 1; --r) {
        for (int c = 1; c < kColumns; ++c)
            cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                cells_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)];
    }
    for (int c = 2; c < kColumns; ++c)
        cells_[static_cast<std::size_t>(row_ + 1)][static_cast<std::size_t>(c)].clear();
    editing_ = false;
}

void CModelInfoDlg::DeleteRow() {
    if (DataRows() <= 1) return;
    // Copies from the top down, the reverse of InsertRow: with four rows and row 2 current, row 3
    // goes to 2 and row 4 to 3, then the spare last row is dropped. The numbers stay in place and
    // remain without gaps.
    for (int r = row_; r < RowCount() - 1; ++r) {
        for (int c = 1; c < kColumns; ++c)
            cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                cells_[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)];
    }
    cells_.pop_back();
    // Deleting the last row leaves the remembered row on the new last one.
    if (row_ > DataRows()) row_ = DataRows();
    // The top row must not lie below the current one after the list has shrunk.
    if (topRow_ > row_) topRow_ = row_;
    editing_ = false;
}

// A minus sign anywhere gives -1. Otherwise reading stops at the first character that is no hex
// digit, so "0x36D8" and "36D8" both give 14040, and an empty cell gives 0.
int CModelInfoDlg::ParseHexCell(const std::string& text) {
    if (text.find('-') != std::string::npos) return -1;
    std::size_t i = 0;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) i = 2;
    std::uint32_t value = 0;  // wraps like the 32-bit field it fills
    for (; i < text.size() && IsHexDigit(text[i]); ++i)
        value = value * 16 + static_cast<std::uint32_t>(HexValue(text[i]));
    return static_cast<int>(value);
}

// Skips leading blanks, takes one sign and stops at the first other character: " 12ab" gives 12,
// and text without digits gives 0.
int CModelInfoDlg::ParseDecimalCell(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Limiting the value after each digit also keeps the next multiplication by 10 well inside
        // 64 bits.
        if (value > INT32_MAX) value = INT32_MAX;  // bounded: a cell never overflows the field
    }
    return static_cast<int>(negative ? -value : value);
}

bool CModelInfoDlg::SaveAndExit() {
    // The save numbers the records and trims their remarks.
    std::vector<ModelInfoRecord> records;
    // Starts at 1 to pass over the header. Blank rows are not skipped; they become records with
    // zeros and an empty remark.
    for (int r = 1; r < RowCount(); ++r) {
        const auto& row = cells_[static_cast<std::size_t>(r)];
        ModelInfoRecord record;
        record.manufacturerId = ParseHexCell(row[1]);
        record.productCode = ParseHexCell(row[2]);
        record.saveIn = ParseDecimalCell(row[3]);
        record.mcuSaveAddress = ParseHexCell(row[4]);
        record.remark = row[5];
        records.push_back(std::move(record));
    }
    table_.records = std::move(records);
    // The constructor shows records only when this is set, so a table that had not been loaded
    // before needs it for its new rows to appear next time.
    table_.loaded = true;
    if (!SaveModelInfo(table_, path_)) {
        // The table is replaced in memory all the same; the operator must know the file is not.
        ui_.MessageBox(kCantSave.In(language_), kTitle, MsgButtons::Ok);
        return false;
    }
    return true;
}

// Gives the grid as text, one field per row: the row number as the name, and the other columns
// joined, such as "0x36D8 | 0x5050 | 1 | 0x80 | L_DELAY".
std::vector<DialogField> CModelInfoDlg::Fields() const {
    std::vector<DialogField> fields;
    auto joined = [this](int row) {
        std::string line;
        for (int c = 1; c < kColumns; ++c) {
            if (c > 1) line += " | ";
            line += Cell(row, c);
        }
        return line;
    };
    fields.push_back({Cell(0, 0), joined(0)});
    for (int r = 1; r < RowCount(); ++r) fields.push_back({Cell(r, 0), joined(r)});
    fields.push_back({"Current", Format("row %d column %d", row_, col_)});
    fields.push_back({"Message", message_});
    return fields;
}

ActionOutcome CModelInfoDlg::Act(const DialogAction& action) {
    switch (action.kind) {
        case DialogActionKind::Click:
            switch (action.control) {
                case kGridId:
                    ClickCell(action.value, action.column);
                    return ActionOutcome::Taken();
                case kInsertRowId:
                    InsertRow();
                    return ActionOutcome::Taken();
                case kDeleteRowId:
                    DeleteRow();
                    return ActionOutcome::Taken();
                case kSaveAndExitId:
                    SaveAndExit();
                    return ActionOutcome::Closed(DialogResult::Ok);
                case kCancelId:
                    return ActionOutcome::Closed(DialogResult::Cancel);
                default:
                    return ActionOutcome::Refused();
            }
        case DialogActionKind::DoubleClick:
            if (action.control != kGridId) return ActionOutcome::Refused();
            DoubleClickCell(action.value, action.column);
            return ActionOutcome::Taken();
        case DialogActionKind::Key:
            if (IsCancelKey(action.text)) return ActionOutcome::Closed(DialogResult::Cancel);
            // The key arrives by name and is handled before the length test below, which refuses
            // names longer than one character.
            if (action.text == "Backspace") {
                KeyPress(kBackspace);
                return ActionOutcome::Taken();
            }
            if (action.text.size() != 1) return ActionOutcome::Refused();
            // A character the cell does not accept still counts as taken; the result of KeyPress
            // is not passed on.
            KeyPress(action.text[0]);
            return ActionOutcome::Taken();
        case DialogActionKind::Text:
            // Each character passes the same rule as a typed key and refused ones are skipped:
            // "36-D8" in the Mfr column leaves "36D8".
            for (char c : action.text) KeyPress(c);
            return ActionOutcome::Taken();
        case DialogActionKind::Scroll:
            if (action.control != kGridId || action.value == 0) return ActionOutcome::Refused();
            // The sign gives the direction: a negative value moves down the list.
            MouseWheel(action.value < 0);
            return ActionOutcome::Taken();
        default:
            return ActionOutcome::Refused();
    }
}

// True means the edited rows have replaced the table in memory. It does not tell whether the file
// was written; a failure there is reported to the operator by SaveAndExit's message box.
bool RunModelInfoEditor(OperatorSurface& ui, ModelInfoTable& table, const std::string& path,
                        MenuLanguage language) {
    CModelInfoDlg dialog(table, path, ui, language);
    return ui.RunDialog(dialog) == DialogResult::Ok;
}

}  // namespace orvane
