/*
 * Builds check boxes and buttons from the logic's control table and mirrors the logic's state in
 * the boxes. An operator's click goes to the logic, and Refresh() then sets each box from what the
 * logic reports. The logic can also ask for a redraw through onChanged, which this view occupies
 * for as long as it lives.
 */
#include "gui/IoTestDlgView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

IoTestDlgView::IoTestDlgView(IoTestDlg& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
    setWindowTitle(QString::fromStdString(logic.Title()));
    setObjectName("dialog146");
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    for (const IoTestDlg::Control& control : IoTestDlg::Controls()) {
        const QString text = QString::fromUtf8(control.text);
        const QString name = QString("control%1").arg(control.id);
        if (control.id == IoTestDlg::kAllClearId || control.id == IoTestDlg::kExitId) {
            auto* button = new QPushButton(text, this);
            button->setObjectName(name);
            button->setAutoDefault(false);
            buttons->addWidget(button);
            if (control.id == IoTestDlg::kAllClearId) {
                // Shares reject() with Escape and the close box, so all three clear the outputs
                // and leave the dialog open.
                connect(button, &QPushButton::clicked, this, &IoTestDlgView::reject);
            } else {
                button->setDefault(true);  // Enter sends the OK id, as Exit
                connect(button, &QPushButton::clicked, this, [this] {
                    // Closes with accept(), as reject() is overridden and would not close the
                    // window.
                    logic_.Exit();
                    accept();
                });
            }
            continue;
        }
        auto* box = new QCheckBox(text, this);
        box->setObjectName(name);
        boxes_[control.id] = box;
        layout->addWidget(box);
        if (control.id == IoTestDlg::kStartBoxId) {
            // It shows the switch; a click must not pretend to press it.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            box->setFocusPolicy(Qt::NoFocus);
        } else {
            const int id = control.id;
            // Uses clicked, which setChecked() does not emit, so Refresh() cannot send outputs
            // back to the logic.
            connect(box, &QCheckBox::clicked, this, [this, id](bool on) {
                logic_.SetOutput(id, on);
                Refresh();
            });
        }
    }
    layout->addLayout(buttons);
    logic_.onChanged = [this] { Refresh(); };
    Refresh();
}

IoTestDlgView::~IoTestDlgView() {
    // The callback holds a pointer to this view, so it must go before the view does. The logic
    // therefore has to outlive the view.
    logic_.onChanged = nullptr;
}

// Only check boxes are kept in the map; the ids of the two buttons give null.
QCheckBox* IoTestDlgView::Box(int id) const {
    auto it = boxes_.find(id);
    return it == boxes_.end() ? nullptr : it->second;
}

void IoTestDlgView::reject() {
    logic_.AllClear();
    Refresh();
}

void IoTestDlgView::Refresh() {
    for (auto& [id, box] : boxes_) box->setChecked(logic_.Checked(id));
}

}  // namespace orvane
