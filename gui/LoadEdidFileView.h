#pragma once
// The load dialog's window (template 135): the option buttons in their groups, the jig picture,
// the five name fields, the dialog's log box, "&Next" and Cancel, laid out as the logic's
// controls stand for the jig in use. A click goes to CLoadEdidFileDlg, which asks for the
// files; the window is redrawn from it afterwards.
#include <QDialog>
#include <map>

#include "edid/LoadEdidFileDlg.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace orvane::gui {

class JigPicture;

class LoadEdidFileView : public QDialog {
    Q_OBJECT
  public:
    LoadEdidFileView(CLoadEdidFileDlg& logic, QWidget* parent);

    QAbstractButton* Button(int id) const;
    QLineEdit* NameField(int id) const;
    QPlainTextEdit* LogBox() const { return log_; }
    JigPicture* Picture() const { return picture_; }

  public:
    void reject() override;  // Escape and the close box are Cancel

  private:
    void Press(int id);
    void Refresh();

    CLoadEdidFileDlg& logic_;
    std::map<int, QAbstractButton*> buttons_;
    std::map<int, QLineEdit*> names_;
    std::map<int, QLabel*> nameLabels_;
    QPlainTextEdit* log_ = nullptr;
    JigPicture* picture_ = nullptr;
};

}  // namespace orvane::gui
