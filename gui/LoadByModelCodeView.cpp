/*
 * Puts a window over the load logic, which owns all the state; the widgets only mirror it. A
 * selection or edit travels from a combo's signal into logic_, and Sync then writes the logic's
 * items, texts and flags back to the widgets. That write-back changes combo indexes and so raises
 * the same signals, which is why the handlers do nothing while syncing_ is set. The logic is held
 * by reference and must outlive the window.
 */
#include "gui/LoadByModelCodeView.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/DialogParts.h"
#include "gui/JigPicture.h"

namespace orvane::gui {

namespace {

using Dlg = CLoadByModelCodeDlg;

QComboBox* MakeCombo(int id, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("control%1").arg(id));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);  // typed text is a name, not a new item
    combo->setCompleter(nullptr);                 // the dialog finds the typed prefix itself
    combo->setMaxVisibleItems(16);
    combo->setMinimumContentsLength(22);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

// The combo shows the logic's items, selection and text; the items are set again only when
// they changed, so that an edit in progress keeps its place.
void Show(QComboBox* combo, const Dlg::Combo& state) {
    QStringList items;
    for (const std::string& item : state.items) items << QString::fromStdString(item);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (shown != items) {
        combo->clear();
        combo->addItems(items);
    }
    // Selecting an index copies that item's text into the edit line, so the logic's own text has
    // to be set afterwards to win, for example when a typed name stands with no item selected.
    combo->setCurrentIndex(state.selected);
    const QString text = QString::fromStdString(state.text);
    if (combo->currentText() != text) combo->setEditText(text);
    combo->setEnabled(state.enabled);
}

}  // namespace

LoadByModelCodeView::LoadByModelCodeView(CLoadByModelCodeDlg& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(QString::fromStdString(logic.Title()));
    setObjectName(QStringLiteral("dialog%1").arg(logic.TemplateId()));

    modelCombo_ = MakeCombo(Dlg::kModelCodeComboId, this);
    // An editable combo is the focus proxy of its line edit, so FocusIn arrives at the combo
    // itself and the filter belongs here, not on the line edit.
    modelCombo_->installEventFilter(this);
    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QString::fromUtf8(Dlg::kModelCodeCaption), this);
    caption->setBuddy(modelCombo_);
    top->addWidget(caption);
    top->addWidget(modelCombo_, 1);

    picture_ = new JigPicture(logic.Jig(), this);
    picture_->setObjectName(QStringLiteral("bitmap%1").arg(Dlg::kPictureBitmap));

    auto* group = new QGroupBox(QString::fromUtf8(Dlg::kGroupCaption), this);
    auto* ports = new QGridLayout(group);
    for (int p = 0; p < 3; ++p) {
        const int id = Dlg::kPortComboIds[p];
        QComboBox* combo = MakeCombo(id, group);
        combo->installEventFilter(this);
        portCombos_[static_cast<std::size_t>(p)] = combo;
        auto* label = new QLabel(QString::fromUtf8(Dlg::kPortCaptions[p]), group);
        label->setBuddy(combo);
        ports->addWidget(label, p, 0);
        ports->addWidget(combo, p, 1);
        // This signal also fires when the program changes the index, hence the syncing_ test. An
        // index of -1 is passed on to the logic here, while the model code handler below drops it.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, p](int index) {
            if (syncing_) return;
            logic_.SelectPort(p, index);
            Sync();
        });
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, p](const QString& text) {
            if (syncing_) return;
            logic_.TypePort(p, text.toStdString());
            Sync();
        });
    }
    ports->setColumnStretch(1, 1);

    connect(modelCombo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (syncing_ || index < 0) return;
        logic_.SelectModelCode(index);
        Sync();
    });
    connect(modelCombo_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (syncing_) return;
        logic_.TypeModelCode(text.toStdString());
        Sync();
    });

    auto* middle = new QHBoxLayout;
    middle->addWidget(picture_);
    middle->addWidget(group, 1);

    auto* buttons = OkCancelRow(this, Dlg::kOkText, Dlg::kCancelText);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    // The signals are already connected at this point; syncing_ keeps this first fill from
    // reaching the logic as user input.
    Sync();
    modelCombo_->setFocus();
}

// Maps a control id to its widget, and gives null for an id that is neither the model code combo
// nor one of the three port combos.
QComboBox* LoadByModelCodeView::Combo(int id) const {
    if (id == Dlg::kModelCodeComboId) return modelCombo_;
    for (int p = 0; p < 3; ++p)
        if (Dlg::kPortComboIds[p] == id) return portCombos_[static_cast<std::size_t>(p)];
    return nullptr;
}

// Safe to repeat: Show leaves the item list alone when it is unchanged. It must run after each
// call that may alter the logic, since one choice can change the other combos too.
void LoadByModelCodeView::Sync() {
    syncing_ = true;
    Show(modelCombo_, logic_.ComboOf(Dlg::kModelCodeComboId));
    // The picture has five flags but this dialog fills only the first three; ports 4 and 5 stay
    // false. Names of "a", "" and "b" give true, false, true, false, false.
    std::array<bool, 5> chosen{};
    for (int p = 0; p < 3; ++p) {
        Show(portCombos_[static_cast<std::size_t>(p)], logic_.ComboOf(Dlg::kPortComboIds[p]));
        chosen[static_cast<std::size_t>(p)] =
            !logic_.PortNames()[static_cast<std::size_t>(p)].empty();
    }
    picture_->SetChosen(chosen);
    syncing_ = false;
}

// Watches focus only and never consumes the event, so the combos still handle it as usual.
bool LoadByModelCodeView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int id : {Dlg::kModelCodeComboId, Dlg::kPortComboIds[0], Dlg::kPortComboIds[1],
                       Dlg::kPortComboIds[2]}) {
            if (watched != Combo(id)) continue;
            logic_.Focus(id);
            // The model code list drops down when its box gains the focus (not when the
            // focus comes back from the list itself).
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Coming back from another window is left out as well, or the list would drop down at
            // each return to the dialog. The zero timer opens it once the focus event has been
            // handled.
            if (id == Dlg::kModelCodeComboId && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason && modelCombo_->count() > 0)
                QTimer::singleShot(0, modelCombo_, [this] { modelCombo_->showPopup(); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Closed() is tested first so that a logic that has already finished is not asked to commit again.
// A false result from Ok() keeps the window open.
void LoadByModelCodeView::accept() {
    if (!logic_.Closed() && !logic_.Ok()) {
        Sync();  // the names moved forward stay shown; the dialog stays open
        return;
    }
    QDialog::accept();
}

void LoadByModelCodeView::reject() {
    if (!logic_.Closed()) logic_.Cancel();
    QDialog::reject();
}

}  // namespace orvane::gui
