#pragma once
// "Select Model Code ..." (template 165): the painted fields of the entry's files and ports and
// of the chosen model code, the grid of codes, "&OK" and "&Cancel". Clicks, keys, the selection,
// double-clicks and the wheel go to CSelectModelCodeDlg; the fields are drawn from it.
#include <QDialog>
#include <map>

#include "models/SelectModelCodeDlg.h"

class QTableWidget;

namespace orvane::gui {

class PaintedField;

class SelectModelCodeView : public QDialog {
    Q_OBJECT
  public:
    SelectModelCodeView(CSelectModelCodeDlg& logic, QWidget* parent);

    QTableWidget* Grid() const { return grid_; }
    PaintedField* Field(int id) const;

  public:
    void accept() override;  // "&OK", Enter and a double-click
    void reject() override;  // "&Cancel", Escape and the close box

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void PaintFields();
    void ShowChoice();  // the grid's current row and field 1160 from the logic

    CSelectModelCodeDlg& logic_;
    QTableWidget* grid_;
    std::map<int, PaintedField*> fields_;
    bool syncing_ = false;  // the view moves the grid itself: no selection event back
};

}  // namespace orvane::gui
