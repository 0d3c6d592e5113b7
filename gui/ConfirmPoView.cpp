#include "gui/ConfirmPoView.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "gui/PaintedField.h"

namespace orvane::gui {

namespace {

using Dlg = CConfirmPoDlg;

// Dialog units in pixels (the template's font at 96 dots per inch, a little roomier).
constexpr double kDluX = 1.75, kDluY = 1.75;

int X(int dlu) {
    return static_cast<int>(std::lround(dlu * kDluX));
}
int Y(int dlu) {
    return static_cast<int>(std::lround(dlu * kDluY));
}

}  // namespace

ConfirmPoView::ConfirmPoView(CConfirmPoDlg& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(QString::fromStdString(logic.Title()));
    setObjectName(QStringLiteral("dialog%1").arg(logic.TemplateId()));

    auto field = [this](int id, QWidget* parent) {
        auto* f = new PaintedField(id, parent);
        f->setObjectName(QStringLiteral("control%1").arg(id));
        fields_[id] = f;
        return f;
    };
    // A framed box: the box's own field fills it, its two captions stand one above the other.
    auto box = [&](int boxId, int caption1, int caption2) {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setLineWidth(1);
        frame->setFixedSize(X(Dlg::kBoxWidthDlu), Y(Dlg::kBoxHeightDlu));
        auto* fill = field(boxId, frame);
        auto* inFill = new QVBoxLayout(fill);
        inFill->setContentsMargins(2, 2, 2, 2);
        inFill->setSpacing(0);
        inFill->addWidget(field(caption1, fill));
        inFill->addWidget(field(caption2, fill));
        auto* inFrame = new QVBoxLayout(frame);
        inFrame->setContentsMargins(1, 1, 1, 1);
        inFrame->addWidget(fill);
        return frame;
    };
    auto value = [&](int id) {
        auto* f = field(id, this);
        f->setFixedSize(X(Dlg::kValueWidthDlu), Y(Dlg::kValueHeightDlu));
        return f;
    };

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->addWidget(box(Dlg::kPoBoxId, Dlg::kPoCaption1Id, Dlg::kPoCaption2Id), 0, 0);
    grid->addWidget(value(Dlg::kPoNumberId), 0, 1);
    grid->addWidget(box(Dlg::kModelBoxId, Dlg::kModelCaption1Id, Dlg::kModelCaption2Id), 1, 0);
    grid->addWidget(value(Dlg::kModelCodeId), 1, 1);

    auto* ok = new QPushButton(QString::fromUtf8(Dlg::kOkText), this);
    ok->setObjectName(QStringLiteral("control%1").arg(kIdOk));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8(Dlg::kCancelText), this);
    cancel->setObjectName(QStringLiteral("control%1").arg(kIdCancel));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &ConfirmPoView::accept);
    connect(cancel, &QPushButton::clicked, this, &ConfirmPoView::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (const Dlg::Paint& p : logic_.Paints())
        fields_[p.id]->Set(p.text, p.height, p.textColour, p.background);
    ok->setFocus();
}

PaintedField* ConfirmPoView::Field(int id) const {
    auto it = fields_.find(id);
    return it == fields_.end() ? nullptr : it->second;
}

void ConfirmPoView::accept() {
    if (!logic_.Closed()) logic_.Ok();
    QDialog::accept();
}

void ConfirmPoView::reject() {
    if (!logic_.Closed()) logic_.Cancel();
    QDialog::reject();
}

}  // namespace orvane::gui
