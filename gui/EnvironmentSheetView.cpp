/*
 * Builds a tabbed settings sheet from the control descriptions that the logic's pages supply. An
 * operator's action is passed to the page's logic, and then a refresh writes the resulting state
 * back to the widgets of all pages, so one control can change others. Widgets are kept in a map by
 * page and control id, which serves both the refresh and the moving of focus. OK and Cancel just
 * end the dialog; changes have already reached the logic by then.
 */
#include "gui/EnvironmentSheetView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvane {

namespace {
QString Text(const std::string& s) {
    return QString::fromStdString(s);
}
}  // namespace

EnvironmentSheetView::EnvironmentSheetView(CEnvironment& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(Text(logic.Title()));
    setObjectName("dialog141");
    tabs_ = new QTabWidget(this);
    logic_.Show();  // the first page opens with the sheet
    for (int page = 0; page < logic_.PageCount(); ++page)
        tabs_->addTab(BuildPage(page), Text(logic_.Page(page).Caption()));
    // Set before the signal is connected, so neither adding the tabs nor this call activates a
    // page in the logic a second time.
    tabs_->setCurrentIndex(logic_.ActivePage());
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        logic_.ActivatePage(index);
        Refresh();
    });

    // A property sheet without Apply: OK and Cancel only close it.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    Refresh();
}

// Turns one page's control list into widgets, in order, and wires them to that page. The handlers
// hold a reference to the page's logic, so it must outlive this sheet.
QWidget* EnvironmentSheetView::BuildPage(int page) {
    SettingsPage& logic = logic_.Page(page);
    auto* widget = new QWidget;
    widget->setObjectName(QString("dialog%1").arg(logic.TemplateId()));
    auto* layout = new QVBoxLayout(widget);
    // Controls keep their reading order: each run of controls in one group box (or in none)
    // is one section of the page.
    QFormLayout* form = nullptr;
    // Points at the group name inside the control list, so that list must stay in place while the
    // loop runs.
    const std::string* section = nullptr;

    for (const PageControl& control : logic.Controls()) {
        // A new section starts when the group name differs from the previous control's. Groups A,
        // A, B, A give three boxes, since the last A is not joined to the first. The null test on
        // form comes first and guards the section pointer, which is null on the first pass.
        if (!form || *section != control.group) {
            if (control.group.empty()) {
                form = new QFormLayout;
                layout->addLayout(form);
            } else {
                auto* box = new QGroupBox(Text(control.group), widget);
                form = new QFormLayout(box);
                layout->addWidget(box);
            }
            section = &control.group;
        }
        const int id = control.id;
        QWidget* w = nullptr;
        switch (control.kind) {
            case ControlKind::DropList: {
                auto* list = new QComboBox(widget);
                for (const std::string& entry : control.entries) list->addItem(Text(entry));
                // activated: the operator's choice only, not our own redraws
                connect(list, &QComboBox::activated, this, [this, &logic, id](int index) {
                    logic.Select(id, index);
                    Refresh();
                });
                auto* label = new QLabel(Text(control.label), widget);
                // Makes a mnemonic in the label move the focus to the list.
                label->setBuddy(list);
                form->addRow(label, list);
                w = list;
                break;
            }
            case ControlKind::CheckBox: {
                auto* box = new QCheckBox(Text(control.label), widget);
                // Like activated above, clicked is not emitted by setChecked, so Refresh can set
                // the box without calling the logic again.
                connect(box, &QCheckBox::clicked, this, [this, &logic, id](bool on) {
                    logic.SetCheck(id, on);
                    Refresh();
                });
                form->addRow(box);
                w = box;
                break;
            }
            case ControlKind::Button: {
                auto* button = new QPushButton(Text(control.label), widget);
                // Keeps Enter from pressing a page button that happens to have the focus.
                button->setAutoDefault(false);
                connect(button, &QPushButton::clicked, this, [this, &logic, page, id] {
                    logic.Click(id);
                    Refresh();
                    // A refused Save names the list to fix.
                    if (QWidget* focus = ControlWidget(page, logic.Focus())) focus->setFocus();
                });
                form->addRow(button);
                w = button;
                break;
            }
            case ControlKind::FixedText: {
                auto* text = new QLabel(Text(control.label), widget);
                form->addRow(text);
                w = text;
                break;
            }
        }
        w->setObjectName(QString("control%1").arg(id));
        // The page is part of the key, so two pages may use the same control id.
        widgets_[{page, id}] = w;
    }
    layout->addStretch();
    return widget;
}

QWidget* EnvironmentSheetView::ControlWidget(int page, int id) const {
    auto it = widgets_.find({page, id});
    return it == widgets_.end() ? nullptr : it->second;
}

// Writes enabled state, selection and check marks from the logic to the widgets of every page, not
// just the open one. Buttons and fixed texts get the enabled state alone.
void EnvironmentSheetView::Refresh() {
    for (auto& [key, w] : widgets_) {
        const SettingsPage& page = logic_.Page(key.first);
        const int id = key.second;
        w->setEnabled(page.Enabled(id));
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            const int selection = page.Selection(id);
            // A selection outside the list shows as no choice: with 5 entries, 0 to 4 are kept and
            // 5 becomes -1.
            list->setCurrentIndex(selection >= 0 && selection < list->count() ? selection : -1);
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            box->setChecked(page.Checked(id));
        }
    }
}

}  // namespace orvane
