#pragma once
// The EDID hex view's window (template 136): one tab per loaded port, the written image
// ("Orginal Data", grid 611) beside the one read back ("Read Data", grid 612) with every
// differing byte in red, the status line and "&Save to Text File". The wheel over either grid
// scrolls both together; a click on a cell names its EDID field in the status line.
#include <QDialog>

#include "edid/HexViewDlg.h"

class QLabel;
class QTabBar;
class QTableWidget;

namespace orvane {

class HexViewDlgView : public QDialog {
    Q_OBJECT
  public:
    HexViewDlgView(CHexViewDlg& logic, QWidget* parent);

    QTabBar* Tabs() const { return tabs_; }
    QTableWidget* OriginalGrid() const { return original_; }
    QTableWidget* ReadGrid() const { return read_; }
    QLabel* Status() const { return status_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableWidget* MakeGrid(int id);
    void FillGrid(QTableWidget* grid, const HexGrid& cells);
    void Refresh();

    CHexViewDlg& logic_;
    QTabBar* tabs_ = nullptr;
    QTableWidget* original_ = nullptr;
    QTableWidget* read_ = nullptr;
    QLabel* status_ = nullptr;
    bool refreshing_ = false;  // the view is being set from the logic, not by the operator
};

}  // namespace orvane
