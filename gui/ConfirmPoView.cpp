/*
 * Lays out a fixed-size confirmation dialog from painted fields and fills them from the logic's
 * paint table. The constructor first creates the fields, which register themselves by control id
 * in a shared map, and then applies the table through that map. Closing goes through the two
 * overrides, which tell the logic the outcome before Qt ends the dialog.
 */
#include "gui/ConfirmPoView.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogParts.h"
#include "gui/PaintedField.h"

namespace orvane::gui {

namespace {

using Dlg = CConfirmPoDlg;

}  // namespace

ConfirmPoView::ConfirmPoView(CConfirmPoDlg& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(QString::fromStdString(logic.Title()));
    setObjectName(QStringLiteral("dialog%1").arg(logic.TemplateId()));

    auto field = [this](int id, QWidget* parent) { return AddPaintedField(id, parent, &fields_); };
    // A framed box: the box's own field fills it, its two captions stand one above the other.
    auto box = [&](int boxId, int caption1, int caption2) {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setLineWidth(1);
        frame->setFixedSize(DluX(Dlg::kBoxWidthDlu), DluY(Dlg::kBoxHeightDlu));
        // The captions become children of this fill field, so they are drawn on top of it and move
        // with it.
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
        f->setFixedSize(DluX(Dlg::kValueWidthDlu), DluY(Dlg::kValueHeightDlu));
        return f;
    };

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->addWidget(box(Dlg::kPoBoxId, Dlg::kPoCaption1Id, Dlg::kPoCaption2Id), 0, 0);
    grid->addWidget(value(Dlg::kPoNumberId), 0, 1);
    grid->addWidget(box(Dlg::kModelBoxId, Dlg::kModelCaption1Id, Dlg::kModelCaption2Id), 1, 0);
    grid->addWidget(value(Dlg::kModelCodeId), 1, 1);

    QPushButton* ok = nullptr;
    auto* buttons = OkCancelRow(this, Dlg::kOkText, Dlg::kCancelText, &ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so the operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // This must follow the building of the grid: an id without a field would make operator[]
    // insert a null pointer, which is then dereferenced.
    for (const Dlg::Paint& p : logic_.Paints())
        fields_[p.id]->Set(p.text, p.height, p.textColour, p.background);
    ok->setFocus();
}

// Uses find rather than operator[], so asking for an unknown id gives null and leaves no empty
// entry in the map.
PaintedField* ConfirmPoView::Field(int id) const {
    auto it = fields_.find(id);
    return it == fields_.end() ? nullptr : it->second;
}

// The logic may already have been closed from its own side; the check keeps it from getting a
// second outcome, while the Qt dialog still ends.
void ConfirmPoView::accept() {
    if (!logic_.Closed()) logic_.Ok();
    QDialog::accept();
}

// Mirrors accept: the logic is cancelled first, unless it is closed already, and then the dialog
// ends as rejected.
void ConfirmPoView::reject() {
    if (!logic_.Closed()) logic_.Cancel();
    QDialog::reject();
}

}  // namespace orvane::gui
