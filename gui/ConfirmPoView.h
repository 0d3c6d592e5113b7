#pragma once
// "Confirm P/O Number & Model Code..." (template 162): two framed boxes with their captions at
// the left, the P/O number and the model code to their right in letters readable from the
// line, "&OK" and "&Cancel". The fields are drawn from CConfirmPoDlg's paint table.
#include <QDialog>
#include <map>

#include "models/ConfirmPoDlg.h"

namespace orvane::gui {

class PaintedField;

class ConfirmPoView : public QDialog {
    Q_OBJECT
  public:
    ConfirmPoView(CConfirmPoDlg& logic, QWidget* parent);

    PaintedField* Field(int id) const;

    void accept() override;  // "&OK" and Enter
    void reject() override;  // "&Cancel", Escape and the close box

  private:
    CConfirmPoDlg& logic_;
    std::map<int, PaintedField*> fields_;
};

}  // namespace orvane::gui
