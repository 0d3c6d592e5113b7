#pragma once
// The model information editor's window: a grid, four buttons and the message line.
// Every click, key and wheel turn goes to CModelInfoDlg; the grid is redrawn from it.
#include <QDialog>

#include "models/ModelInfoDlg.h"

class QLineEdit;
class QTableWidget;

namespace orvane {

class ModelInfoDlgView : public QDialog {
    Q_OBJECT
  public:
    ModelInfoDlgView(CModelInfoDlg& logic, QWidget* parent);

    QTableWidget* Grid() const { return grid_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Refresh();

    CModelInfoDlg& logic_;
    QTableWidget* grid_;
    QLineEdit* message_;
};

}  // namespace orvane
