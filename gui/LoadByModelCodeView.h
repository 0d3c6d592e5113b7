#pragma once
// "Load File... by Modelcode" (template 158): the model code combo at the top, the jig's
// picture at the left, the group " DDC File " with the three port combos, "&OK" and "&Cancel".
// Every selection and every edit goes to CLoadByModelCodeDlg; the combos are drawn from it
// again after each one.
#include <QDialog>
#include <array>

#include "models/LoadByModelCodeDlg.h"

class QComboBox;

namespace orvane::gui {

class JigPicture;

class LoadByModelCodeView : public QDialog {
    Q_OBJECT
  public:
    LoadByModelCodeView(CLoadByModelCodeDlg& logic, QWidget* parent);

    QComboBox* Combo(int id) const;  // 554..557

    void accept() override;  // "&OK" and Enter: closes only when the load was committed
    void reject() override;  // "&Cancel", Escape and the close box

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Sync();  // every combo and the picture from the logic

    CLoadByModelCodeDlg& logic_;
    QComboBox* modelCombo_;
    std::array<QComboBox*, 3> portCombos_{};
    JigPicture* picture_;
    bool syncing_ = false;  // the view fills the combos itself: no events back
};

}  // namespace orvane::gui
