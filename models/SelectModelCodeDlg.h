#pragma once
// "Select Model Code ..." (template 165): shown before the files of a load entry are read, by
// the commit step and by the recent-file list. It shows the entry's files with their ports and
// every model code of "ddc_modelcode.txt" whose line names the first file; the code the
// operator accepts becomes the model code the main screen shows.
//
// Qt-free: a view draws Paints() and the grid, and forwards clicks, keys, the wheel and the
// selection here; the console and the tests act through Act().
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/OperatorSurface.h"

namespace orvane {

class CSelectModelCodeDlg final : public DialogLogic {
  public:
    static constexpr int kTemplateId = 165;
    static constexpr const char* kTitle = "Select Model Code ...";
    // Control ids of the template.
    static constexpr int kPortCaptionIds[3] = {1152, 1153, 1154};
    static constexpr int kFilePathIds[3] = {1155, 1156, 1157};
    static constexpr int kModelCodeCaptionId = 1158;
    static constexpr int kModelCodeId = 1160;
    static constexpr int kGridId = 614;
    // The template's sizes (dialog units) and the grid's (twips).
    static constexpr int kCaptionWidthDlu = 88, kCaptionHeightDlu = 14, kPathHeightDlu = 16;
    static constexpr int kGridWidthDlu = 264, kGridHeightDlu = 137;
    static constexpr int kNumberColumnTwips = 800, kCodeColumnTwips = 7000, kRowTwips = 450;
    static constexpr int kGridRows = 129;  // the heading and 128 rows, grown when more match
    static constexpr const char* kNumberHeading = "No";
    static constexpr const char* kCodeHeading = "Model Code";
    static constexpr const char* kOkText = "&OK";
    static constexpr const char* kCancelText = "&Cancel";

    // One painted field, as every paint draws it (bold italic "Arial" of the height, the text
    // centred on the filled rectangle).
    struct Paint {
        int id;
        std::string text;
        int height;
        Rgb textColour;
        Rgb background;
    };

    // entry: the load entry; tableDirectory: where "ddc_modelcode.txt" is; modelCodeText: set
    // by OK; log: the station's log (the missing table is logged). modelCodeText must outlive
    // the dialog.
    CSelectModelCodeDlg(std::string entry, std::string tableDirectory, std::string& modelCodeText,
                        std::function<void(const std::string&)> log);

    // The opening: the entry's files and ports, the codes of the first file, the first choice.
    void OnInitDialog();

    int TemplateId() const override { return kTemplateId; }
    std::string Title() const override { return kTitle; }
    // The model code, the three files with their ports, the grid's codes and its current row.
    std::vector<DialogField> Fields() const override;
    // Click, DoubleClick and Select on grid rows; Key (Up, Down, Home, End move the row; Enter
    // and Return are OK, Escape Cancel; any other key takes the current row); Scroll on the
    // grid; Click on OK and Cancel.
    ActionOutcome Act(const DialogAction& action) override;

    // State for the views.
    std::vector<Paint> Paints() const;  // in paint order, only those drawn
    Paint ModelCodePaint() const;       // field 1160, drawn again at every choice
    int RowsInUse() const { return static_cast<int>(codes_.size()) + 1; }  // heading included
    int GridRowCount() const;  // the rows the grid holds (129, or more when more codes match)
    // Column 1 of a grid row (row 0 is the heading); "" past the codes.
    std::string CodeAt(int row) const;
    int CurrentRow() const { return row_; }
    int TopRow() const { return topRow_; }
    const std::string& ChosenModelCode() const { return chosen_; }
    const std::array<std::string, 3>& FilePaths() const { return paths_; }
    const std::array<std::string, 3>& PortCaptions() const { return captions_; }
    bool Closed() const { return closed_; }
    DialogResult Result() const { return result_; }

    // Operator events; the row is a grid row (1 ..).
    void ChooseRow(int row);  // a click, a key or a change of the selection
    void MouseWheel(bool awayFromUser);
    void SetTopRow(int row);  // the view scrolled the grid itself
    void Ok();
    void Cancel();

  private:
    void ShowEntryFiles();
    void FindCodesForFile();

    std::string entry_;
    std::string tableDirectory_;
    std::string& modelCodeText_;
    std::function<void(const std::string&)> log_;

    std::string chosen_;
    std::array<std::string, 3> paths_;
    std::array<std::string, 3> captions_;
    std::vector<std::string> codes_;  // grid rows 1..
    int row_ = 1;
    int topRow_ = 1;
    bool closed_ = false;
    DialogResult result_ = DialogResult::Cancel;
};

// Shows the dialog modally for an entry. True on OK (modelCodeText has the chosen code).
bool RunSelectModelCode(OperatorSurface& ui, const std::string& entry,
                        const std::string& tableDirectory, std::string& modelCodeText);

}  // namespace orvane
