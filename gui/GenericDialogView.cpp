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
    for (const auto& [label, text] : logic.ConsoleFields()) {
        auto* value = new QLabel(QString::fromStdString(text), this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QString::fromStdString(label), value);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Send("ok"); });
    connect(buttons, &QDialogButtonBox::rejected, this, &GenericDialogView::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void GenericDialogView::reject() {
    Send("cancel");
}

void GenericDialogView::Send(const char* action) {
    bool closed = false;
    DialogResult result = DialogResult::Cancel;
    if (!logic_.ConsoleAction(action, &closed, &result)) {
        // A dialog that knows no such action simply closes as asked.
        closed = true;
        result = std::string(action) == "ok" ? DialogResult::Ok : DialogResult::Cancel;
    }
    if (closed) done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace orvane
