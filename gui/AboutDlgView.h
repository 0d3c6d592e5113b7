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

// The fixed-pitch face with Hangul that the about box's Korean header is drawn in.
inline constexpr const char* kKoreanMonoFont = "NanumGothicCoding";

// The station's icon (icon 128), drawn in code.
QIcon StationIcon();

}  // namespace orvane::gui
