/*
 * Paints the toolbar icons and the two-state DVI indicator at fixed pixel sizes, without image
 * files. A toolbar icon is looked up by command id in a table of captions and colours, then built
 * in layers: coloured face, white glyph, caption. The glyph is chosen by the same id in a separate
 * switch, so a new command needs an entry in both places.
 */
#include "gui/Icons.h"

#include <QPainter>
#include <QPainterPath>

namespace orvane::gui {

namespace {

constexpr int kW = 48, kH = 28;

struct ToolFace {
    int id;
    const char* caption;
    QColor colour;
};

// The ids must match the cases in Glyph(): an entry without a case still gets its face and
// caption, but no glyph.
const ToolFace kFaces[] = {
    {32771, "OPEN", QColor(230, 180, 60)}, {32772, "WEEK", QColor(70, 130, 200)},
    {32775, "INFO", QColor(60, 160, 120)}, {32776, "SYS", QColor(120, 120, 120)},
    {32777, "I/O", QColor(170, 90, 170)},  {32784, "CNT", QColor(40, 160, 40)},
    {32785, "DIS", QColor(200, 60, 60)},
};

// A small glyph on the left of each face, so the buttons differ by shape as well as text.
void Glyph(QPainter& p, int id, const QRect& r) {
    // Saved and restored so that the glyph's pen and brush, such as the lamp's yellow fill, do not
    // carry over to what is painted next.
    p.save();
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    switch (id) {
        case 32771: {  // folder
            QPainterPath path;
            // QRect's right() and bottom() are the last pixel inside. For the rectangle (4, 8, 11,
            // 11) they are 14 and 18, so the outline runs from (4, 18) up to (4, 10), over the tab
            // to (10, 12) and on to (14, 18).
            path.moveTo(r.left(), r.bottom());
            path.lineTo(r.left(), r.top() + 2);
            path.lineTo(r.left() + 4, r.top() + 2);
            path.lineTo(r.left() + 6, r.top() + 4);
            path.lineTo(r.right(), r.top() + 4);
            path.lineTo(r.right(), r.bottom());
            path.closeSubpath();
            p.drawPath(path);
            break;
        }
        case 32772:  // calendar
            p.drawRect(r.adjusted(0, 1, 0, 0));
            p.drawLine(r.left(), r.top() + 4, r.right(), r.top() + 4);
            break;
        case 32775:  // "i"
            p.drawEllipse(r);
            p.drawLine(r.center().x(), r.top() + 4, r.center().x(), r.bottom() - 2);
            break;
        case 32776:  // gear-like
            p.drawEllipse(r.adjusted(2, 2, -2, -2));
            p.drawLine(r.center().x(), r.top(), r.center().x(), r.bottom());
            p.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
            break;
        case 32777:  // lamp
            p.setBrush(QColor(255, 230, 80));
            p.drawEllipse(r.adjusted(1, 0, -1, -3));
            break;
        case 32784:  // linked
            p.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
            p.drawEllipse(QPoint(r.left() + 2, r.center().y()), 2, 2);
            p.drawEllipse(QPoint(r.right() - 2, r.center().y()), 2, 2);
            break;
        case 32785:  // broken link
            // With the centre at x = 9 the line stops at 7 and resumes at 11; the slanted stroke
            // crosses that gap.
            p.drawLine(r.left(), r.center().y(), r.center().x() - 2, r.center().y());
            p.drawLine(r.center().x() + 2, r.center().y(), r.right(), r.center().y());
            p.drawLine(r.center().x() - 2, r.top(), r.center().x() + 2, r.bottom());
            break;
    }
    p.restore();
}

}  // namespace

// Returns a null icon for an id that is not in the table.
QIcon ToolbarIcon(int commandId) {
    for (const ToolFace& face : kFaces) {
        if (face.id != commandId) continue;
        QPixmap pm(kW, kH);
        // A new pixmap's content is undefined, so it is cleared first; otherwise the corners
        // outside the rounded face could show stray pixels.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(face.colour.darker(140));
        p.setBrush(face.colour);
        // The half-pixel inset puts the one-pixel outline on pixel centres, so its straight edges
        // stay sharp under antialiasing.
        p.drawRoundedRect(QRectF(0.5, 0.5, kW - 1, kH - 1), 4, 4);
        Glyph(p, commandId, QRect(4, 8, 11, 11));
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(Qt::white);
        // The caption gets x = 16 to 46, clear of the glyph, which ends at 14.
        p.drawText(QRect(16, 0, kW - 18, kH), Qt::AlignCenter, QString::fromLatin1(face.caption));
        return QIcon(pm);
    }
    return {};
}

QPixmap TwoDviBitmap(bool on) {
    constexpr int w = 150, h = 28;
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = on ? QColor(30, 170, 60) : QColor(150, 150, 150);
    p.setPen(face.darker(150));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
    // Two DVI connectors: lit when the loaded model is a 2 DVI-I pair.
    for (int i = 0; i < 2; ++i) {
        // The plugs start at x = 6 and x = 30 and are 20 wide, so the pair ends at 50. The red
        // stroke of the off state spans the same 6 to 50, and the text starts at 54; moving a plug
        // means adjusting both.
        const QRect plug(6 + i * 24, 7, 20, 14);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(on ? QColor(255, 255, 140) : QColor(110, 110, 110));
        p.drawRoundedRect(plug, 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (int k = 0; k < 3; ++k) p.drawRect(plug.left() + 4 + k * 5, plug.top() + 5, 2, 4);
    }
    if (!on) {
        p.setPen(QPen(QColor(200, 30, 30), 2.5));
        p.drawLine(6, 22, 50, 6);
    }
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(on ? Qt::white : QColor(50, 50, 50));
    p.drawText(QRect(54, 0, w - 58, h), Qt::AlignCenter,
               on ? QStringLiteral("2 DVI-I ON") : QStringLiteral("2 DVI-I OFF"));
    return pm;
}

}  // namespace orvane::gui
