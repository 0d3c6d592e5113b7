/*
 * Builds the about box in one pass: a top row with icon, program name and exit button, and the
 * read-only version history below it. The texts are read from the logic object during construction
 * and no reference to it is kept, so later changes there do not reach an open dialog. The icon is
 * painted by a free function, which the constructor calls for its own label.
 */
#include "gui/AboutDlgView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "station/AboutDlg.h"

namespace orvane::gui {

QIcon StationIcon() {
    QPixmap pm(32, 32);
    // A new pixmap starts with undefined pixels, so it is cleared first; the area around the
    // monitor then stays see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A monitor with the letters DDC on its screen.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(60, 60, 70));
    // The one-pixel pen is centred on the edge, so the half-pixel offsets make outlines fill whole
    // pixels: the left edge at 1.5 covers 1 to 2.
    p.drawRoundedRect(QRectF(1.5, 2.5, 29, 21), 2, 2);
    p.setBrush(QColor(170, 220, 220));
    p.drawRect(QRectF(4.5, 5.5, 23, 15));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(12.5, 24.5, 7, 3));
    p.drawRect(QRectF(8.5, 27.5, 15, 3));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(9);
    p.setFont(f);
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRect(4, 5, 24, 16), Qt::AlignCenter, QStringLiteral("DDC"));
    return QIcon(pm);
}

AboutDlgView::AboutDlgView(CAboutDlg& logic, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromStdString(logic.Title()));
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(StationIcon().pixmap(32, 32));
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* name = new QLabel(QString::fromStdString(logic.ProgramName()), this);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    name->setFont(bold);
    top->addWidget(name, 1);
    auto* exit = new QPushButton(QString::fromStdString(logic.ExitText()), this);
    exit->setDefault(true);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    top->addWidget(exit, 0, Qt::AlignTop);

    history_ = new QPlainTextEdit(this);
    history_->setObjectName(QStringLiteral("edit1139"));
    history_->setReadOnly(true);
    QString text = QString::fromStdString(logic.HistoryText());
    // Reduces CR LF pairs to the single newline that Qt's text widgets use between lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    history_->setPlainText(text);
    // A fixed pitch for the history's columns; the Korean header in a fixed-pitch Korean face
    // rather than whatever face the system falls back to.
    QFont mono;
    mono.setFamilies({QStringLiteral("Liberation Mono"), QString::fromLatin1(kKoreanMonoFont)});
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(9);
    history_->setFont(mono);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(history_);
    resize(560, 320);
}

}  // namespace orvane::gui
