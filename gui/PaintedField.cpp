#include "gui/PaintedField.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "station/RepaintTable.h"
#include "station/Verdicts.h"

namespace orvane::gui {

namespace {

QColor ToQt(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

}  // namespace

QFont CellFont(const char* family, int cellHeight, const QStringList& lines, int maxWidth) {
    QFont font(QString::fromLatin1(family));
    font.setBold(true);
    font.setItalic(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    const int cell = std::max(1, cellHeight);
    font.setPixelSize(cell);
    // The station's heights are cell heights; Qt's pixel size is the em. Scale to match.
    const int measured = QFontMetrics(font).height();
    if (measured > 0) font.setPixelSize(std::max(1, cell * cell / measured));
    // A text wider than its box is narrowed to fit rather than cut at the box's edges.
    QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
    if (maxWidth > 0 && widest > maxWidth) {
        font.setPixelSize(std::max(1, font.pixelSize() * maxWidth / widest));
    }
    return font;
}

PaintedField::PaintedField(int fieldId, QWidget* parent) : QWidget(parent), fieldId_(fieldId) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool PaintedField::Set(const std::string& text, int height, Rgb textColour, Rgb background) {
    const QString t = QString::fromStdString(text);
    if (painted_ && t == text_ && height == height_ && textColour == textColour_ &&
        background == background_) {
        return false;
    }
    text_ = t;
    height_ = height;
    textColour_ = textColour;
    background_ = background;
    painted_ = true;
    update();
    return true;
}

void PaintedField::SetFontScale(double scale) {
    scale_ = scale;
    update();
}

void PaintedField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQt(background_));
    if (!painted_ || text_.isEmpty()) return;
    const int cell = static_cast<int>(std::lround(height_ * scale_));
    p.setFont(CellFont(kFieldFont, cell, {text_}, width() - 4));
    p.setPen(ToQt(textColour_));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}

VerdictBox::VerdictBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VerdictBox::Show(int code, MenuLanguage language) {
    code_ = code;
    language_ = language;
    repaint();  // at once: the station may be busy on the bus right after showing a verdict
}

void VerdictBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The group box's own face shows around the drawn rectangle.
    p.fillRect(rect(), palette().window());
    const VerdictDrawing d = LayoutVerdict(code_, language_, {0, 0, width(), height()});
    const QRect area(d.area.left, d.area.top, d.area.Width(), d.area.Height());
    p.fillRect(area, Qt::black);
    if (d.text.empty()) return;
    const QString text = QString::fromStdString(d.text);
    const QStringList lines = text.split('\n');
    p.setFont(CellFont(kVerdictFont, d.fontHeight, lines, area.width() - 4));
    p.setPen(ToQt(d.colour));
    if (d.topAligned) {
        p.drawText(area, Qt::AlignHCenter | Qt::AlignTop, text);
    } else {
        p.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

}  // namespace orvane::gui
