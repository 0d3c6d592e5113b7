/*
 * Shows a dialog's fields as labels filled once in the constructor and turns OK, Cancel, Escape
 * and the close box into clicks on the logic. The logic's answer decides whether the window
 * closes.
 */
#include "gui/GenericDialogView.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

GenericDialogView::GenericDialogView(DialogLogic& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(QString::fromStdString(logic.Title()));
    setObjectName(QString("dialog%1").arg(logic.TemplateId()));
    auto* form = new QFormLayout;
    for (const DialogField& field : logic.Fields()) {
        auto* value = new QLabel(QString::fromStdString(field.text), this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QString::fromStdString(field.label), value);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Press(kIdOk); });
    connect(buttons, &QDialogButtonBox::rejected, this, &GenericDialogView::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void GenericDialogView::reject() {
    Press(kIdCancel);
}

// A click the logic takes without closing leaves the window open, with its labels as they were.
// Closing goes straight to done(), since reject() is overridden to come back here and would call
// itself without end.
void GenericDialogView::Press(int button) {
    ActionOutcome outcome = logic_.Act(action::Click(button));
    if (!outcome.taken) {
        // A dialog that knows no such button simply closes as asked.
        outcome = ActionOutcome::Closed(button == kIdOk ? DialogResult::Ok : DialogResult::Cancel);
    }
    if (outcome.closed)
        done(outcome.result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace orvane
