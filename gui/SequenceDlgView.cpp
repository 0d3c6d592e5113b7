/*
 * Lays out a fixed-size window from a table of places and lets a SequenceDlgLogic decide
 * everything that happens in it. Clicks and keys become actions for the logic, and the window
 * closes when the outcome says the logic has closed. In the other direction, Repaint copies the
 * logic's fields into the painted widgets, once at construction and again on every paint.
 */
#include "gui/SequenceDlgView.h"

#include <QKeyEvent>
#include <QPushButton>

#include "gui/PaintedField.h"

namespace orvane::gui {

namespace {

// Where each control sits, in dialog units: the title across the top, then two rows of a
// caption and its value, the buttons below.
struct Place {
    int id, x, y, w, h;
};
constexpr Place kPlaces[] = {
    {kSeqTitle, 7, 7, 399, 52},           {kSeqFirstCaption, 7, 66, 120, 40},
    {kSeqFirstValue, 131, 66, 275, 40},   {kSeqSecondCaption, 7, 112, 120, 40},
    {kSeqSecondValue, 131, 112, 275, 40}, {kIdOk, 128, 168, 70, 24},
    {kIdCancel, 215, 168, 70, 24},
};

// The Ok place (128, 168, 70, 24) becomes 192, 273, 105 and 39 pixels; fractions are cut off.
QRect Rect(const Place& p) {
    return QRect(DluX(p.x), DluY(p.y), DluX(p.w), DluY(p.h));
}

}  // namespace

SequenceDlgView::SequenceDlgView(SequenceDlgLogic& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(QString::fromStdString(logic.Title()));
    setFixedSize(DluX(kSequenceDlgWidthDlu), DluY(kSequenceDlgHeightDlu));
    for (const Place& p : kPlaces) {
        // The buttons share the table for their places but are made below, from the logic's own
        // list with its captions.
        if (p.id == kIdOk || p.id == kIdCancel) continue;
        auto* field = new PaintedField(p.id, this);
        field->setGeometry(Rect(p));
        fields_[p.id] = field;
    }
    for (const SequenceDlg::Button& b : logic.Dialog().Buttons()) {
        auto* button = new QPushButton(QString::fromStdString(b.caption), this);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one.
        button->setAutoDefault(false);
        button->setDefault(false);
        for (const Place& p : kPlaces)
            if (p.id == b.id) button->setGeometry(Rect(p));
        // Copied because b ends with the loop, while the click handler lives as long as the
        // button.
        const int id = b.id;
        connect(button, &QPushButton::clicked, this, [this, id] { Act(action::Click(id)); });
        buttons_[id] = button;
    }
    Repaint();
}

PaintedField* SequenceDlgView::Field(int id) const {
    auto it = fields_.find(id);
    return it == fields_.end() ? nullptr : it->second;
}

QPushButton* SequenceDlgView::Button(int id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

// An id without a widget here is skipped.
void SequenceDlgView::Repaint() {
    for (const SequenceDlg::Field& f : logic_.Dialog().Fields())
        if (PaintedField* field = Field(f.id))
            field->Set(f.text, f.height, f.textColour, f.background);
}

void SequenceDlgView::paintEvent(QPaintEvent* event) {
    Repaint();  // every paint draws the fields from the logic
    QDialog::paintEvent(event);
}

// An outcome that is not closed leaves the window open; done() ends exec() without passing through
// reject().
void SequenceDlgView::Act(const DialogAction& action) {
    const ActionOutcome outcome = logic_.Act(action);
    if (outcome.closed) done(outcome.result == DialogResult::Ok ? Accepted : Rejected);
}

// Enter and Escape return here without reaching QDialog, whose own handling would press a default
// button or reject.
void SequenceDlgView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Act(action::Key("Return"));  // taken, and nothing pressed
            return;
        case Qt::Key_Escape:
            Act(action::Key("Escape"));
            return;
        default:
            break;
    }
    // Y and N are the buttons' mnemonics, with Alt or without.
    const QString text = event->text();
    // Keys without text, such as Shift, and characters outside ASCII go straight to QDialog, as
    // does a character the logic does not take.
    if (text.size() == 1 && text[0].unicode() < 0x80) {
        const ActionOutcome outcome = logic_.Act(action::Key(text.toStdString()));
        if (outcome.closed) done(outcome.result == DialogResult::Ok ? Accepted : Rejected);
        if (outcome.taken) return;
    }
    QDialog::keyPressEvent(event);
}

// The logic gets its Cancel click unless it has closed already; the outcome is not needed, as the
// window is rejected either way.
void SequenceDlgView::reject() {
    if (!logic_.Dialog().Closed()) logic_.Act(action::Click(kIdCancel));
    QDialog::reject();
}

}  // namespace orvane::gui
