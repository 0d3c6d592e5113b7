#pragma once
// The sequence dialog (template 150) as the front ends run dialogs: its painted fields as
// fields a person reads, and the operator's typed actions forwarded to its logic.
#include <string>
#include <vector>

#include "platform/DialogLogic.h"
#include "serials/SequenceDlg.h"

namespace orvane {

class SequenceDlgLogic final : public DialogLogic {
  public:
    explicit SequenceDlgLogic(SequenceDlg& dialog) : dialog_(dialog) {}

    int TemplateId() const override { return dialog_.TemplateId(); }
    std::string Title() const override { return dialog_.Title(); }
    // The title, the two captioned values, then the buttons.
    std::vector<DialogField> Fields() const override;
    // Click on kIdOk ("&Yes") or kIdCancel ("&No"); the keys Escape, Y, N and Return (which
    // presses nothing).
    ActionOutcome Act(const DialogAction& action) override;

    SequenceDlg& Dialog() { return dialog_; }
    const SequenceDlg& Dialog() const { return dialog_; }

  private:
    SequenceDlg& dialog_;
};

// The station's runner of the dialog: the operator surface's modal dialog.
SequenceDialogRunner SequenceDialogOn(OperatorSurface& ui);

}  // namespace orvane
