#pragma once
// The sequence dialog's window (template 150, 413 x 206 dialog units): the title across the
// top, the two caption and value rows, "&Yes" and "&No". The fields are painted the station's
// way from the logic's Fields() on every paint; clicks and keys go to the logic. No button is
// the default: a scanner's trailing Enter presses nothing.
#include <QDialog>
#include <map>

#include "serials/SequenceDlgLogic.h"

class QPushButton;

namespace orvane::gui {

class PaintedField;

// Dialog units of the station's dialog font (8-point MS Sans Serif: 6 x 13 base units).
inline constexpr int DluX(int dlu) {
    return dlu * 6 / 4;
}
inline constexpr int DluY(int dlu) {
    return dlu * 13 / 8;
}

class SequenceDlgView : public QDialog {
    Q_OBJECT
  public:
    SequenceDlgView(SequenceDlgLogic& logic, QWidget* parent);

    PaintedField* Field(int id) const;
    QPushButton* Button(int id) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;  // the title bar's close: "&No"

  private:
    void Act(const DialogAction& action);
    void Repaint();

    SequenceDlgLogic& logic_;
    std::map<int, PaintedField*> fields_;
    std::map<int, QPushButton*> buttons_;
};

}  // namespace orvane::gui
