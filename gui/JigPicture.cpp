/*
 * Paints a schematic of the interface board in use: its PC connector, its name and a row of
 * numbered video ports, with the chosen ports framed. The interface type picks the board's name,
 * port count and role table, and turns the jig's look into that of the infrared adapter. All
 * drawing uses fixed canvas units that paintEvent() maps onto the widget, and later shapes cover
 * earlier ones, so the drawing order matters. SetChosen() only stores the selection and requests a
 * repaint.
 */
#include "gui/JigPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace orvane::gui {

namespace {

// The picture is drawn on this canvas and scaled to the widget, keeping its proportions.
constexpr int kCanvasWidth = 430;
// The board, port and lens positions in paintEvent() are worked out from this canvas, so a change
// here moves them too.
constexpr int kCanvasHeight = 190;

enum class Connector { Analog, Dvi, Hdmi, Image };

struct PortRole {
    Connector connector;
    const char* role;
};

// What each port takes, by jig: port 3 is DVI-2 or HDMI where no HDMI port exists.
constexpr PortRole kFivePort[] = {{Connector::Analog, "Analog"},
                                  {Connector::Dvi, "DVI-1"},
                                  {Connector::Dvi, "DVI-2"},
                                  {Connector::Hdmi, "HDMI-1"},
                                  {Connector::Hdmi, "HDMI-2"}};
constexpr PortRole kThreePort[] = {
    {Connector::Analog, "Analog"}, {Connector::Dvi, "DVI-1"}, {Connector::Dvi, "DVI-2/HDMI"}};
// Each role table needs at least as many entries as PortCount() returns for its type, because the
// drawing loop indexes it by that count.
constexpr PortRole kTwoPort[] = {{Connector::Analog, "Analog"}, {Connector::Dvi, "DVI-1"}};
// The infrared adapter has no video ports: the images it sends take their places.
constexpr PortRole kInfrared[] = {{Connector::Image, "Analog"}, {Connector::Image, "DVI-1"}};

const QColor kBoard(31, 104, 58);
const QColor kBoardEdge(18, 66, 36);
const QColor kSilk(235, 240, 230);
const QColor kChosen(255, 205, 0);

// Puts each dot in the middle of an equal cell, hence the 0.5: 5 columns over a width of 100 land
// at 10, 30, 50, 70 and 90. The painter's pen and brush are left changed, so a caller that draws
// on must set its own.
void DrawDots(QPainter& p, QRectF area, int rows, int columns, qreal radius, QColor colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const qreal x = area.left() + area.width() * (c + 0.5) / columns;
            const qreal y = area.top() + area.height() * (r + 0.5) / rows;
            p.drawEllipse(QPointF(x, y), radius, radius);
        }
    }
}

// One video connector, centred in box.
void DrawConnector(QPainter& p, Connector kind, const QRectF& box) {
    p.save();
    switch (kind) {
        case Connector::Analog: {  // 15-pin D-sub: blue shell, three rows of pins
            QPolygonF shell;
            shell << box.topLeft() << box.topRight()
                  << QPointF(box.right() - box.width() * 0.12, box.bottom())
                  << QPointF(box.left() + box.width() * 0.12, box.bottom());
            p.setPen(QPen(QColor(20, 40, 110), 1.5));
            p.setBrush(QColor(52, 92, 190));
            p.drawPolygon(shell);
            // 3 rows of 5 make the 15 pins. The 18 % side inset keeps them inside the slanted
            // sides, which come in by 12 % at the bottom.
            DrawDots(p, box.adjusted(box.width() * 0.18, 3, -box.width() * 0.18, -3), 3, 5, 1.4,
                     QColor(230, 230, 240));
            break;
        }
        case Connector::Dvi: {  // DVI: white body, pin grid and the flat blade
            p.setPen(QPen(QColor(120, 120, 120), 1.5));
            p.setBrush(QColor(248, 248, 244));
            p.drawRoundedRect(box, 2, 2);
            // The pins take the left 68 % to leave room for the blade. In a box 48 wide the pin
            // area ends at about 35.6 and the blade runs from 36.8 to 44.8.
            DrawDots(p, QRectF(box.left() + 3, box.top() + 3, box.width() * 0.68, box.height() - 6),
                     3, 8, 1.1, QColor(90, 90, 90));
            p.setPen(QPen(QColor(90, 90, 90), 2));
            const qreal x = box.right() - box.width() * 0.15;
            p.drawLine(QPointF(x - 4, box.center().y()), QPointF(x + 4, box.center().y()));
            break;
        }
        case Connector::Image: {  // an image the adapter keeps: a memory chip
            const QRectF chip = box.adjusted(box.width() * 0.15, 2, -box.width() * 0.15, -2);
            p.setPen(QPen(QColor(200, 200, 200), 1.5));
            // The legs are drawn as full lines before the body, which then hides their middle and
            // leaves 3 units showing above and below.
            for (int i = 0; i < 4; ++i) {
                const qreal x = chip.left() + chip.width() * (i + 0.5) / 4;
                p.drawLine(QPointF(x, chip.top() - 3), QPointF(x, chip.bottom() + 3));
            }
            p.setPen(QPen(QColor(90, 90, 90), 1));
            p.setBrush(QColor(20, 20, 24));
            p.drawRoundedRect(chip, 2, 2);
            break;
        }
        case Connector::Hdmi: {  // HDMI: black shell, its lower corners cut away
            const QRectF body = box.adjusted(box.width() * 0.08, box.height() * 0.18,
                                             -box.width() * 0.08, -box.height() * 0.18);
            // Each lower corner is cut by the same amount across and up, giving 45-degree edges. A
            // box 28 high has a body of 17.92 and a cut of about 8.
            const qreal cut = body.height() * 0.45;
            QPolygonF shell;
            shell << body.topLeft() << body.topRight() << QPointF(body.right(), body.bottom() - cut)
                  << QPointF(body.right() - cut, body.bottom())
                  << QPointF(body.left() + cut, body.bottom())
                  << QPointF(body.left(), body.bottom() - cut);
            p.setPen(QPen(QColor(60, 60, 60), 1.5));
            p.setBrush(QColor(25, 25, 25));
            p.drawPolygon(shell);
            p.setPen(QPen(QColor(200, 170, 60), 1.2));
            p.drawLine(QPointF(body.left() + 5, body.center().y()),
                       QPointF(body.right() - 5, body.center().y()));
            break;
        }
    }
    p.restore();
}

// Saves the painter because it changes the font, and the caller goes on drawing with the smaller
// one.
void DrawPortNumber(QPainter& p, int number, QPointF centre) {
    p.save();
    p.setPen(QPen(kBoardEdge, 1));
    p.setBrush(kSilk);
    p.drawEllipse(centre, 10, 10);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(kBoardEdge);
    p.drawText(QRectF(centre.x() - 10, centre.y() - 10, 20, 20), Qt::AlignCenter,
               QString::number(number));
    p.restore();
}

// The connector on the board's left edge and its cable to the PC: the parallel port's 25 pins
// for a jig, a serial port's 9 for the infrared adapter.
void DrawPcConnector(QPainter& p, const QRectF& board, bool serial) {
    p.save();
    const int pinsPerRow = serial ? 5 : 13;
    // 5 units per pin and 2 at each end: 13 * 5 + 4 = 69 for the parallel port, 5 * 5 + 4 = 29 for
    // the serial one.
    const qreal length = pinsPerRow * 5.0 + 4;
    const QRectF shell(board.left() - 10, board.center().y() - length / 2, 22, length);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    // The cable runs from the canvas's left edge to the shell, 0 to 30 with the board's edge at
    // 40.
    p.drawRect(QRectF(0, shell.center().y() - 4, shell.left(), 8));  // the cable
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(175, 175, 180));
    p.drawRoundedRect(shell, 3, 3);
    // The pins run down the board's edge, so pinsPerRow is passed as DrawDots()'s rows and 2 as
    // its columns.
    DrawDots(p, shell.adjusted(4, 4, -4, -4), pinsPerRow, 2, 1.3, QColor(60, 60, 60));
    p.restore();
}

}  // namespace

JigPicture::JigPicture(InterfaceType jig, QWidget* parent) : QWidget(parent), jig_(jig) {
    setObjectName(QStringLiteral("jigPicture"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// Returns string literals, so the pointer stays valid and must not be freed. A value outside the
// listed types gives an empty name.
const char* JigPicture::BoardName(InterfaceType jig) {
    switch (jig) {
        case InterfaceType::ZAR2055:
            return "ZAR-2055";
        case InterfaceType::ZUV2058:
            return "ZUV-2058";
        case InterfaceType::RAD2059:
            return "RAD-2059";
        case InterfaceType::IR:
            return "VUZ-E6100";
    }
    return "";
}

// Bounds the drawing loop. A result above 5 would run past chosen_, and one above the length of
// the type's role table would run past that table.
int JigPicture::PortCount(InterfaceType jig) {
    switch (jig) {
        case InterfaceType::ZUV2058:
            return 3;
        case InterfaceType::RAD2059:
            return 5;
        case InterfaceType::ZAR2055:
        case InterfaceType::IR:
            return 2;
    }
    return 2;
}

void JigPicture::SetChosen(const std::array<bool, 5>& chosen) {
    // An unchanged selection causes no repaint. Entries beyond the jig's port count are stored too
    // but have no port to frame.
    if (chosen == chosen_) return;
    chosen_ = chosen;
    update();
}

void JigPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio wins so that the whole canvas fits, and the rest becomes equal margins. A
    // widget of 860 x 570 gives ratios 2 and 3, so the scale is 2 with margins of 0 at the sides
    // and (570 - 380) / 2 = 95 above and below.
    const qreal scale = std::min(width() / qreal(kCanvasWidth), height() / qreal(kCanvasHeight));
    // Translated before scaling, because the margins are in widget pixels; the other way round
    // they would be scaled as well.
    p.translate((width() - kCanvasWidth * scale) / 2, (height() - kCanvasHeight * scale) / 2);
    p.scale(scale, scale);

    const bool infrared = jig_ == InterfaceType::IR;
    const QRectF board(40, 12, kCanvasWidth - 52, kCanvasHeight - 24);
    // Drawn before the board, which then covers the connector's inner 12 units, so the connector
    // appears to stick out from behind the edge.
    DrawPcConnector(p, board, infrared);

    // The board (or the infrared adapter's case), its name in silk-screen letters.
    p.setPen(QPen(kBoardEdge, 2));
    p.setBrush(infrared ? QColor(58, 58, 64) : kBoard);
    p.drawRoundedRect(board, 8, 8);
    p.setBrush(kBoardEdge);
    p.setPen(Qt::NoPen);
    if (!infrared) {
        for (QPointF hole :
             {board.topLeft() + QPointF(10, 10), board.topRight() + QPointF(-10, 10),
              board.bottomLeft() + QPointF(10, -10), board.bottomRight() + QPointF(-10, -10)})
            p.drawEllipse(hole, 4, 4);
    }
    QFont title = p.font();
    title.setBold(true);
    title.setPixelSize(15);
    p.setFont(title);
    p.setPen(kSilk);
    const QString name =
        QString::fromUtf8(BoardName(jig_)) +
        QString::fromUtf8(infrared ? "  infrared DDC adapter" : "  DDC interface jig");
    p.drawText(QRectF(board.left() + 22, board.top() + 6, board.width() - 44, 22),
               Qt::AlignLeft | Qt::AlignVCenter, name);
    QFont small = p.font();
    small.setBold(false);
    small.setPixelSize(11);
    p.setFont(small);
    p.drawText(QRectF(board.left() + 22, board.bottom() - 24, 120, 16),
               Qt::AlignLeft | Qt::AlignVCenter,
               infrared ? QStringLiteral("COM port to PC") : QStringLiteral("LPT1 to PC"));

    if (infrared) {  // the lens and its beam towards the monitor
        const QPointF lens(board.right() - 34, board.center().y() + 4);
        p.setPen(QPen(QColor(200, 40, 40), 2));
        p.setBrush(QColor(150, 20, 30));
        p.drawEllipse(lens, 13, 13);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(230, 90, 90), 1.5));
        // Three arcs with radii 20, 26 and 32. Qt counts angles in sixteenths of a degree from
        // three o'clock, so they span -40 to +40 degrees and open to the right.
        for (int r = 20; r <= 32; r += 6)
            p.drawArc(QRectF(lens.x() - r, lens.y() - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
    }

    // The ports in a row, each with its number above and what it takes beneath.
    const PortRole* roles = jig_ == InterfaceType::RAD2059   ? kFivePort
                            : jig_ == InterfaceType::ZUV2058 ? kThreePort
                            : infrared                       ? kInfrared
                                                             : kTwoPort;
    const int ports = PortCount(jig_);
    const qreal left = board.left() + 50;
    // The adapter's ports end 70 units before the board's edge, at x = 348, to keep clear of the
    // lens, whose left side is at 371.
    const qreal right = board.right() - (infrared ? 70 : 12);
    const qreal pitch = (right - left) / ports;
    // Five ports share 316 units, a pitch of 63.2, so the width is the full 48. The second limit
    // takes effect only below a pitch of 58 and keeps 10 units between neighbours.
    const qreal connectorWidth = std::min<qreal>(48, pitch - 10);
    for (int i = 0; i < ports; ++i) {
        const qreal cx = left + pitch * (i + 0.5);
        const QRectF box(cx - connectorWidth / 2, board.top() + 66, connectorWidth, 28);
        if (chosen_[static_cast<std::size_t>(i)]) {
            p.setPen(QPen(kChosen, 3));
            p.setBrush(Qt::NoBrush);
            // The frame reaches around the number above and the role text below: with the box from
            // y = 78 to 106 it spans 48 to 140. It is 60 wide, which still fits the five-port
            // pitch of 63.2.
            p.drawRoundedRect(box.adjusted(-6, -30, 6, 34), 6, 6);
        }
        DrawPortNumber(p, i + 1, QPointF(cx, box.top() - 16));
        DrawConnector(p, roles[i].connector, box);
        p.setFont(small);
        // Set for each port, since the frame of a chosen port leaves its own yellow pen on the
        // painter.
        p.setPen(kSilk);
        p.drawText(QRectF(cx - pitch / 2, box.bottom() + 6, pitch, 16), Qt::AlignCenter,
                   QString::fromUtf8(roles[i].role));
    }
}

}  // namespace orvane::gui
