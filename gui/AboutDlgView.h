#pragma once
// The about box: icon, program name, version history, "E&xit".
#include <QDialog>

#include "station/AboutDlg.h"

class QPlainTextEdit;

namespace orvane::gui {

class AboutDlgView : public QDialog {
    Q_OBJECT
  public:
    AboutDlgView(CAboutDlg& logic, QWidget* parent);
    QPlainTextEdit* History() const { return history_; }

  private:
    QPlainTextEdit* history_;
};

// The station's icon (icon 128), drawn in code.
QIcon StationIcon();

}  // namespace orvane::gui
