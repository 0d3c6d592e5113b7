#pragma once
// The sequence dialog (template 150) as the operator surface presents it: the serials'
// SequenceDlg logic behind the typed dialog actions, and the runner that shows it modally on
// the station's surface (the label step's sequence questions, the TOLVA link's P/O over- and
// underrun).
#include "platform/DialogLogic.h"
#include "serials/SequenceDlg.h"

namespace orvane {

class Station;

class SequenceDialog final : public DialogLogic {
  public:
    explicit SequenceDialog(SequenceDlg& dialog) : dialog_(dialog) {}

    int TemplateId() const override { return dialog_.TemplateId(); }
    std::string Title() const override { return dialog_.Title(); }
    // The title, then each caption with its value.
    std::vector<DialogField> Fields() const override;
    // Click on "&Yes" (kIdOk) or "&No" (kIdCancel); keys Escape, Return, Y and N.
    ActionOutcome Act(const DialogAction& action) override;

  private:
    SequenceDlg& dialog_;
};

// Shows the dialog modally on the station's surface; the operator's answer.
SequenceDialogRunner StationSequenceRunner(Station& station);

}  // namespace orvane
