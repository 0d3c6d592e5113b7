#pragma once
// The input/output test dialog's window: the start-switch box, the three output boxes and the
// two buttons. Clicks go to IoTestDlg; the boxes are redrawn from it.
#include <QDialog>
#include <map>

#include "station/IoTestDlg.h"

class QCheckBox;

namespace orvane {

class IoTestDlgView : public QDialog {
    Q_OBJECT
  public:
    IoTestDlgView(IoTestDlg& logic, QWidget* parent);
    ~IoTestDlgView() override;

    QCheckBox* Box(int id) const;

    // Escape and the close box send the cancel id, which is "All &Clear" here: the dialog stays.
    void reject() override;

  private:
    void Refresh();

    IoTestDlg& logic_;
    std::map<int, QCheckBox*> boxes_;
};

}  // namespace orvane
