#pragma once
// The week input dialog's window (template 133): a calendar starting on Monday, the week field
// 1204 and the two buttons. The calendar's selection goes to WeekInputDlg; OK and Cancel (and
// Escape, which is Cancel) run its handlers before the dialog closes.
#include <QDialog>

#include "edid/WeekInputDlg.h"

class QCalendarWidget;
class QPushButton;

namespace orvane {

// Field 1204 painted the station's way: bold italic Arial of the field's height, centred, on
// an opaque background.
class WeekFieldWidget : public QWidget {
    Q_OBJECT
  public:
    WeekFieldWidget(WeekInputDlg& logic, QWidget* parent);
    QSize sizeHint() const override;
    // Bold italic Arial whose cell height (ascent + descent) is the field's height.
    static QFont FieldFont();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    WeekInputDlg& logic_;
};

class WeekInputView : public QDialog {
    Q_OBJECT
  public:
    WeekInputView(WeekInputDlg& logic, QWidget* parent);

    QCalendarWidget* Calendar() const { return calendar_; }
    WeekFieldWidget* WeekField() const { return field_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

    void accept() override;
    void reject() override;

  private:
    WeekInputDlg& logic_;
    QCalendarWidget* calendar_;
    WeekFieldWidget* field_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace orvane
