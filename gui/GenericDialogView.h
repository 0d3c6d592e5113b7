#pragma once
// The fallback view for a dialog whose template has no view of its own: its fields as read-only
// lines, and OK / Cancel sent to the logic as clicks on its OK and Cancel ids, as the console
// sends them. It keeps a dialog usable while its proper view is still to come.
#include <QDialog>

#include "platform/OperatorSurface.h"

namespace orvane {

class GenericDialogView : public QDialog {
    Q_OBJECT
  public:
    GenericDialogView(DialogLogic& logic, QWidget* parent);

    // Escape and the close box cancel through the logic too, as the Cancel button does.
    void reject() override;

  private:
    // A click on the logic's OK or Cancel button.
    void Press(int button);

    DialogLogic& logic_;
};

}  // namespace orvane
