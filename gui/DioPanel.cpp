/*
 * Shows a simulated I/O board as a toolbar with a start switch and lamps. Presses go straight to
 * the front panel, and changes come back through a listener that posts them to the GUI thread,
 * where the lamps are set from the input and output bits. The lamps therefore follow what the
 * board reports, not the button. The listener is registered in the constructor and removed in the
 * destructor, so the front panel must outlive this toolbar.
 */
#include "gui/DioPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "links/DioBoard.h"
#include "platform/FrontPanel.h"

namespace orvane::gui {

// A coloured dot with a name beside it, grey while unlit. It repaints when its state changes and
// ignores a repeated value.
class Lamp : public QWidget {
  public:
    Lamp(const QString& name, QColor colour, QWidget* parent)
        : QWidget(parent), name_(name), colour_(colour) {
        setFixedSize(92, 24);
    }
    void SetLit(bool lit) {
        if (lit == lit_) return;
        lit_ = lit;
        update();
    }
    bool Lit() const { return lit_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(lit_ ? colour_ : QColor(70, 70, 70));
        p.drawEllipse(QRectF(3, 4, 16, 16));
        p.setPen(palette().windowText().color());
        p.drawText(QRect(24, 0, width() - 24, height()), Qt::AlignVCenter | Qt::AlignLeft, name_);
    }

  private:
    QString name_;
    QColor colour_;
    bool lit_ = false;
};

namespace {
const QColor kLampColours[4] = {QColor(80, 160, 255), QColor(0, 220, 0), QColor(255, 40, 40),
                                QColor(80, 160, 255)};
}

DioPanel::DioPanel(FrontPanel& panel, QWidget* parent)
    : QToolBar(QStringLiteral("Simulated digital I/O board"), parent), panel_(panel) {
    setObjectName(QStringLiteral("dioPanel"));
    setMovable(false);
    addWidget(new QLabel(QStringLiteral("  Simulated D-I/O board:  "), this));
    start_ = new QPushButton(QStringLiteral("Start switch"), this);
    start_->setToolTip(QStringLiteral("Hold down to press the start switch"));
    addWidget(start_);
    input_ = new Lamp(QString::fromUtf8(kDioInputLabels[0]), QColor(255, 200, 0), this);
    addWidget(input_);
    addSeparator();
    for (int bit = 0; bit < 4; ++bit) {
        lamps_[bit] = new Lamp(QString::fromUtf8(kDioOutputLabels[bit]), kLampColours[bit], this);
        addWidget(lamps_[bit]);
    }
    // Pressed and released are handled separately rather than as a click, so the switch stays down
    // as long as the mouse button does.
    connect(start_, &QPushButton::pressed, this, [this] { panel_.PressStart(); });
    connect(start_, &QPushButton::released, this, [this] { panel_.ReleaseStart(); });
    // The board reports from whichever thread changed it; the lamps change on ours, and only
    // while the panel still exists (the worker may pulse a lamp while the window goes down).
    const QPointer<DioPanel> self(this);
    listenerId_ = panel_.AddListener([self](std::uint8_t in, std::uint8_t out) {
        // The application object is the context, not the panel, because the panel may be gone by
        // the time the call is delivered. The pointer is tested inside the queued call, on the
        // thread that destroys the panel.
        QMetaObject::invokeMethod(
            qApp,
            [self, in, out] {
                if (self) self->Show(in, out);
            },
            Qt::QueuedConnection);
    });
    // Read after the listener is added: a change before this read is seen here, and a later one
    // arrives through the queue, so none falls between.
    Show(panel_.Inputs(), panel_.Outputs());
}

DioPanel::~DioPanel() {
    panel_.RemoveListener(listenerId_);
}

// The input lamp follows bit 0, and output bit n drives lamp n: outputs of 5 light lamps 0 and 2
// and turn off 1 and 3.
void DioPanel::Show(std::uint8_t inputs, std::uint8_t outputs) {
    input_->SetLit(inputs & 1u);
    for (int bit = 0; bit < 4; ++bit) lamps_[bit]->SetLit((outputs >> bit) & 1u);
}

// The range check comes first, so a bit outside 0 to 3 gives false without touching the array.
bool DioPanel::LampLit(int bit) const {
    return bit >= 0 && bit < 4 && lamps_[bit]->Lit();
}

}  // namespace orvane::gui
