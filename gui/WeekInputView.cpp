/*
 * Lets the operator pick a day in a calendar and shows the week text that the WeekInputDlg logic
 * gives for it. A new selection goes to the logic first, which may refuse it; the field is then
 * asked to repaint and reads its text from the logic. Ok and Cancel are likewise reported to the
 * logic before the dialog closes.
 */
#include "gui/WeekInputView.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orvane {

namespace {

QColor ToQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QDate ToQDate(const CalendarDate& d) {
    return QDate(d.year, d.month, d.day);
}

}  // namespace

WeekFieldWidget::WeekFieldWidget(WeekInputDlg& logic, QWidget* parent)
    : QWidget(parent), logic_(logic) {
    setObjectName(QString("control%1").arg(WeekInputDlg::kWeekFieldId));
    // Qt does not clear the background of such a widget, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QFont WeekFieldWidget::FieldFont() {
    QFont font("Arial");
    font.setBold(true);
    font.setItalic(true);
    const int cell = WeekInputDlg::kWeekFieldHeight;
    font.setPixelSize(cell);
    // The height is the font's cell height, as on the main screen; Qt's pixel size is the em.
    const int measured = QFontMetrics(font).height();
    // Scales the em so that the full height comes near the cell: a cell of 40 measured at 46 gives
    // 40 * 40 / 46 = 34. The floor of 1 keeps the size valid for setPixelSize.
    if (measured > 0) font.setPixelSize(std::max(1, cell * cell / measured));
    return font;
}

QSize WeekFieldWidget::sizeHint() const {
    return QSize(320, WeekInputDlg::kWeekFieldHeight + 12);
}

void WeekFieldWidget::paintEvent(QPaintEvent*) {
    // Every repaint reads the calendar's selection again, as the dialog always has.
    logic_.Refresh();
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(WeekInputDlg::kWeekFieldBackground));
    painter.setFont(FieldFont());
    painter.setPen(ToQColor(WeekInputDlg::kWeekFieldText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(logic_.WeekFieldText()));
}

WeekInputView::WeekInputView(WeekInputDlg& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(QString::fromStdString(logic.Title()));
    setObjectName(QString("dialog%1").arg(WeekInputDlg::kTemplateId));

    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QString("control%1").arg(WeekInputDlg::kCalendarId));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    // The calendar's own week numbers are ISO ones; the station's week is the field below.
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Set before selectionChanged is connected, so the starting day is not sent back to the logic
    // as a choice.
    calendar_->setSelectedDate(ToQDate(logic.Selection()));

    field_ = new WeekFieldWidget(logic, this);
    ok_ = new QPushButton(QString::fromUtf8(WeekInputDlg::kOkText), this);
    ok_->setObjectName(QString("control%1").arg(WeekInputDlg::kOkId));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QString::fromUtf8(WeekInputDlg::kCancelText), this);
    cancel_->setObjectName(QString("control%1").arg(WeekInputDlg::kCancelId));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_);
    layout->addWidget(field_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    // Putting the old day back emits selectionChanged again, so this handler runs once more inside
    // itself, now with the day the logic holds. It goes no deeper, because setting the day already
    // selected emits nothing.
    connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate d = calendar_->selectedDate();
        if (!logic_.Select({d.year(), d.month(), d.day()}))
            calendar_->setSelectedDate(ToQDate(logic_.Selection()));  // a day the logic refuses
        field_->update();
    });
    connect(ok_, &QPushButton::clicked, this, &WeekInputView::accept);
    connect(cancel_, &QPushButton::clicked, this, &WeekInputView::reject);
}

// The logic is told first, so it has its answer by the time exec() returns.
void WeekInputView::accept() {
    logic_.Ok();
    QDialog::accept();
}

// Escape and the title bar's close also arrive here, since QDialog sends both to reject().
void WeekInputView::reject() {
    logic_.Cancel();
    QDialog::reject();
}

}  // namespace orvane
