#pragma once
// "Load File... by Modelcode" (template 158): the Service station's load dialog. The operator
// picks a model code of "ddc_modelcode.txt", picks the model's files for jig ports 1 to 3 from
// the names the table lists for it (or types them), and "&OK" commits the load.
//
// Qt-free: a view draws the four combo boxes from Combo() and forwards their events here; the
// console and the tests act through Act(). The commit itself (CommitLoad) belongs to the
// station and comes in as a hook.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "models/ModelCodeList.h"
#include "platform/OperatorSurface.h"

namespace orvane {

class CLoadByModelCodeDlg final : public DialogLogic {
  public:
    static constexpr int kTemplateId = 158;
    static constexpr const char* kTitle = "Load File... by Modelcode";
    // Control ids: the model code combo and the three port combos.
    static constexpr int kModelCodeComboId = 554;
    static constexpr int kPortComboIds[3] = {555, 556, 557};
    static constexpr int kPictureBitmap = 168;
    static constexpr const char* kModelCodeCaption = "Model Code";
    static constexpr const char* kGroupCaption = " DDC File ";
    static constexpr const char* kPortCaptions[3] = {"Port #1", "Port #2", "Port #3"};
    static constexpr const char* kOkText = "&OK";
    static constexpr const char* kCancelText = "&Cancel";

    struct Hooks {
        // CommitLoad with the names in this order, the port set and week option 0, through a
        // load dialog that is never shown. False: the commit has told the operator why.
        std::function<bool(const ByModelCodeCommit& commit)> commitLoad;
        // After a successful commit: the next label starts a new sequence.
        std::function<void()> loaded;
    };

    // An editable drop-down list, items in the order they were added.
    struct Combo {
        std::vector<std::string> items;
        std::string text;   // what its edit box shows
        int selected = -1;  // -1: no item selected
        bool enabled = true;
    };

    // tableDirectory: where "ddc_modelcode.txt" is; ui: the missing table's box and the log.
    CLoadByModelCodeDlg(OperatorSurface& ui, MenuLanguage language, InterfaceType interface,
                        std::string tableDirectory, Hooks hooks);

    // The opening: the model code list read afresh into combo 554, port 3 disabled at the
    // 2-port jig.
    void OnInitDialog();

    int TemplateId() const override { return kTemplateId; }
    std::string Title() const override { return kTitle; }
    // Each combo's text and items, the model code the dialog holds.
    std::vector<DialogField> Fields() const override;
    // Select on a combo (its item's index, or the item's text); Text on a combo (its edit box
    // then holds the text; control 0 means the combo that has the focus); Click on a combo
    // gives it the focus; Key: Enter and Return are OK, Escape Cancel, Backspace and a single
    // character edit the focused combo's text; Click on OK and Cancel.
    ActionOutcome Act(const DialogAction& action) override;

    // State for the views.
    const Combo& ComboOf(int id) const;  // 554..557
    const std::string& ModelCode() const { return modelCode_; }
    const std::array<std::string, 3>& PortNames() const { return portNames_; }
    int FocusedCombo() const { return focus_; }
    InterfaceType Jig() const { return interface_; }
    bool Closed() const { return closed_; }
    DialogResult Result() const { return result_; }

    // Operator events. port is 0..2 for ports 1..3; an index is a list index (-1: none).
    void SelectModelCode(int index);
    void TypeModelCode(const std::string& text);
    void SelectPort(int port, int index);
    void TypePort(int port, const std::string& text);
    void Focus(int comboId);
    // True when the load was committed and the dialog closed; false: it stays open.
    bool Ok();
    void Cancel();

  private:
    Combo& ComboAt(int id);
    int PortOf(int comboId) const;  // 0..2, or -1 for another id
    void FillPortLists(const ModelCodeEntry& entry, bool withPort3);
    ActionOutcome Edit(int comboId, const std::string& text);

    OperatorSurface& ui_;
    MenuLanguage language_;
    InterfaceType interface_;
    std::string tableDirectory_;
    Hooks hooks_;

    ModelCodeList list_;
    Combo modelCombo_;
    std::array<Combo, 3> portCombos_;
    std::string modelCode_;
    std::array<std::string, 3> portNames_;
    int focus_ = kModelCodeComboId;
    bool closed_ = false;
    DialogResult result_ = DialogResult::Cancel;
};

}  // namespace orvane
