#pragma once
// The model information editor (dialog 138, "Model Information"): a six-column grid over the
// model information table that a technician types into cell by cell, then saves as a whole.
// Qt-free: gui/ModelInfoDlgView renders the grid and forwards clicks, keys and the wheel here.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "platform/OperatorSurface.h"

namespace orvane {

class ModelInfoTable;

class CModelInfoDlg final : public DialogLogic {
  public:
    static constexpr int kTemplate = 138;
    static constexpr const char* kTitle = "Model Information";
    // Control ids of the template.
    static constexpr int kGridId = 611;
    static constexpr int kInsertRowId = 1073;
    static constexpr int kDeleteRowId = 1074;
    static constexpr int kSaveAndExitId = 1;  // IDOK
    static constexpr int kCancelId = 2;       // IDCANCEL
    static constexpr int kMessageId = 1104;

    static constexpr int kColumns = 6;
    static constexpr char kBackspace = '\b';

    struct GridColumn {
        const char* header;
        int widthTwips;
        const char* hint;  // empty for the number column
    };
    static const std::array<GridColumn, kColumns>& Columns();

    // Button and label texts of the template.
    static constexpr const char* kInsertRowText = "&Insert Row";
    static constexpr const char* kDeleteRowText = "&Delete Row";
    static constexpr const char* kSaveAndExitText = "&Save and Exit";
    static constexpr const char* kCancelText = "&Cancel";
    static constexpr const char* kMessageLabel = "Message:";

    // Fills the grid from the table when it holds data; otherwise the grid keeps one empty row.
    // path is where Save and Exit writes the table ("Model_Inform.mif" in the working directory);
    // the surface shows the one message the editor may raise (the file could not be written).
    CModelInfoDlg(ModelInfoTable& table, std::string path, OperatorSurface& ui,
                  MenuLanguage language);

    int TemplateId() const override { return kTemplate; }
    std::string Title() const override { return kTitle; }
    std::vector<DialogField> Fields() const override;
    // Click and DoubleClick on a grid cell (kGridId, row, column), Key (one character,
    // "Backspace", "Escape"), Text, Scroll on the grid (below 0: towards the user), Click on
    // Insert Row, Delete Row, Save and Exit (the OK id) and Cancel.
    ActionOutcome Act(const DialogAction& action) override;

    // Grid state, row 0 being the header row.
    int RowCount() const { return static_cast<int>(cells_.size()); }
    int DataRows() const { return RowCount() - 1; }
    const std::string& Cell(int row, int col) const;
    int CurrentRow() const { return row_; }  // the remembered row
    int CurrentColumn() const { return col_; }
    int TopRow() const { return topRow_; }     // first data row scrolled into view
    bool Editing() const { return editing_; }  // the current cell is being typed into
    const std::string& Message() const { return message_; }

    // Operator events.
    void ClickCell(int row, int col);
    void DoubleClickCell(int row, int col);
    // One typed character for the current cell; kBackspace removes the last one.
    // Returns false when the key was refused.
    bool KeyPress(char key);
    void MouseWheel(bool towardsUser);
    void InsertRow();
    void DeleteRow();
    // Rebuilds the table from the grid and writes it. The dialog ends either way; false when
    // the file could not be written (the operator has been told).
    bool SaveAndExit();

    // The cell text rules of Save and Exit, shared with the tests.
    static int ParseHexCell(const std::string& text);
    static int ParseDecimalCell(const std::string& text);

  private:
    bool Accepts(int col, const std::string& text, char key) const;
    void MoveTo(int row, int col);
    void RenumberRow(int row);

    ModelInfoTable& table_;
    std::string path_;
    OperatorSurface& ui_;
    MenuLanguage language_;

    std::vector<std::array<std::string, kColumns>> cells_;
    int row_ = 1;
    int col_ = 0;  // the grid starts on the number column, which takes no keys
    int topRow_ = 1;
    bool editing_ = false;
    std::string message_;
};

// Shows the editor modally. True when Save and Exit replaced the table (the caller refreshes
// the version text on the main screen).
bool RunModelInfoEditor(OperatorSurface& ui, ModelInfoTable& table, const std::string& path,
                        MenuLanguage language);

}  // namespace orvane
