/*
 * Builds the load window from the controls its logic object describes, tying each widget to its
 * control by numeric id. The constructor makes the widgets once and files them in maps; Refresh
 * then copies captions, states and texts from the logic into them. A button click goes through
 * Press, which hands the id to the logic, refreshes, and closes the window if the logic has
 * closed. The logic is kept by reference and must outlive the window.
 */
#include "gui/LoadEdidFileView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "gui/JigPicture.h"

namespace orvane::gui {

namespace {

// The groups of the template and the options in each, in reading order.
struct Group {
    const char* caption;
    // The list only refers to its values. They live as long as kGroups because the braces stand in
    // that array's own initializer.
    std::initializer_list<int> options;
};
const Group kGroups[] = {
    {"[ One Data ]", {1021, 1022, 1023}},
    {"[ Two Data ]", {1026, 1027, 1028}},
    {"[ Three Data ]", {1032}},
    {"[ 2 DVI - i ]", {CLoadEdidFileDlg::kTwoDviButton}},
};

// Indexed by port number less one, so the order is the jig's port order: port 1 is the analog
// name, port 5 the second HDMI name. Refresh passes its flags to the picture in the same order.
constexpr int kNameIds[] = {CLoadEdidFileDlg::kAnalogNameId, CLoadEdidFileDlg::kDvi1NameId,
                            CLoadEdidFileDlg::kDvi2NameId, CLoadEdidFileDlg::kHdmi1NameId,
                            CLoadEdidFileDlg::kHdmi2NameId};

constexpr int kOptionWidth = 150, kOptionHeight = 48;
constexpr int kLogLines = 7;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The log box keeps the station's CR LF; the edit wants LF.
QString LogText(const std::string& text) {
    QString t = Q(text);
    // The edit gives its text back with LF alone, so a text with CR LF would never compare equal
    // in Refresh and the box would be reset and scrolled each time.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

}  // namespace

LoadEdidFileView::LoadEdidFileView(CLoadEdidFileDlg& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(Q(logic.Title()));
    setObjectName(QStringLiteral("dialog%1").arg(logic.TemplateId()));

    // The id must be one the logic has a control for, as the result is dereferenced directly. The
    // click handler keeps its own copy of the id.
    const auto makeButton = [this](int id) {
        const auto control = logic_.Control(id);
        auto* b = new QPushButton(Q(control->caption), this);
        b->setObjectName(QStringLiteral("control%1").arg(id));
        b->setAutoDefault(false);  // Enter belongs to "&Next"
        connect(b, &QPushButton::clicked, this, [this, id] { Press(id); });
        buttons_[id] = b;
        return b;
    };

    // The options, group by group; a control the jig hides is not laid out at all.
    auto* options = new QVBoxLayout;
    auto* lastRow = new QHBoxLayout;
    for (const Group& g : kGroups) {
        auto* box = new QGroupBox(QString::fromUtf8(g.caption), this);
        auto* row = new QHBoxLayout(box);
        for (int id : g.options) {
            // No button is made, so buttons_ has no entry: Button() gives null for this id and
            // Refresh passes over it.
            if (!logic_.Control(id)->visible) continue;
            QPushButton* b = makeButton(id);
            // Qt flips a checkable button by itself on a click; Refresh then sets it to what the
            // logic says, so the logic decides which option looks pressed.
            b->setCheckable(true);
            b->setMinimumSize(kOptionWidth, kOptionHeight);
            row->addWidget(b);
        }
        row->addStretch();
        // The three-file and 2 DVI-I groups share a row, as on the template.
        if (g.options.size() == 1) {
            lastRow->addWidget(box);
        } else {
            options->addWidget(box);
        }
    }
    // Added after the loop so that the shared row stands below the larger groups.
    options->addLayout(lastRow);
    options->addStretch();

    // The jig and the file chosen for each of its ports.
    picture_ = new JigPicture(logic_.Jig(), this);
    auto* names = new QGridLayout;
    for (int port = 1; port <= 5; ++port) {
        const int id = kNameIds[port - 1];
        auto* label = new QLabel(QStringLiteral("Port #%1").arg(port), this);
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("control%1").arg(id));
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        // Unlike a hidden option, a hidden name field is still created and entered in names_, so
        // NameField() finds it.
        const bool shown = logic_.Control(id)->visible;
        label->setVisible(shown);
        field->setVisible(shown);
        names->addWidget(label, port - 1, 0);
        names->addWidget(field, port - 1, 1);
        names_[id] = field;
        nameLabels_[id] = label;
    }
    auto* right = new QVBoxLayout;
    right->addWidget(picture_, 1);
    right->addLayout(names);

    auto* top = new QHBoxLayout;
    top->addLayout(options);
    top->addLayout(right, 1);

    log_ = new QPlainTextEdit(this);
    log_->setObjectName(QStringLiteral("control%1").arg(CLoadEdidFileDlg::kLogBoxId));
    log_->setReadOnly(true);
    // Room for seven lines and 12 pixels more: a line spacing of 16 gives 7 * 16 + 12 = 124.
    log_->setFixedHeight(log_->fontMetrics().lineSpacing() * kLogLines + 12);

    QPushButton* next = makeButton(CLoadEdidFileDlg::kNextId);
    next->setDefault(true);
    QPushButton* cancel = makeButton(CLoadEdidFileDlg::kCancelId);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(next);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(log_);
    layout->addLayout(buttons);
    Refresh();
}

QAbstractButton* LoadEdidFileView::Button(int id) const {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

QLineEdit* LoadEdidFileView::NameField(int id) const {
    auto it = names_.find(id);
    return it == names_.end() ? nullptr : it->second;
}

// The refresh comes before the closed test, so the widgets show the final state by the time done()
// ends the dialog. A result other than Ok counts as rejected.
void LoadEdidFileView::Press(int id) {
    logic_.Click(id);  // the file-open boxes and the commit run inside
    Refresh();
    if (logic_.Closed())
        done(logic_.Result() == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

// Tells the logic of the cancel only if it is still open, so a finished result is not overridden
// by a late Escape.
void LoadEdidFileView::reject() {
    if (!logic_.Closed()) logic_.Click(CLoadEdidFileDlg::kCancelId);
    QDialog::reject();
}

// Looks up each control among the buttons, then the name fields, then the log box; a control with
// no widget is ignored. Setting states here cannot loop back into Press, because clicked is not
// emitted by setChecked.
void LoadEdidFileView::Refresh() {
    for (const LoadDialogControl& c : logic_.Controls()) {
        if (auto it = buttons_.find(c.id); it != buttons_.end()) {
            QAbstractButton* b = it->second;
            b->setText(Q(c.caption));
            b->setEnabled(c.enabled);
            if (b->isCheckable()) b->setChecked(c.checked);
        } else if (auto field = names_.find(c.id); field != names_.end()) {
            if (field->second->text() != Q(c.text)) field->second->setText(Q(c.text));
        } else if (c.id == CLoadEdidFileDlg::kLogBoxId) {
            const QString text = LogText(c.text);
            // Rewritten only on a change, so that a refresh does not lose the reader's scroll
            // position; new text scrolls to its end.
            if (log_->toPlainText() != text) {
                log_->setPlainText(text);
                log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
            }
        }
    }
    const PortNames& n = logic_.Names();
    // One flag for each port, true when its name is not empty: with only the first DVI name set,
    // port 2 alone is marked.
    picture_->SetChosen(
        {!n.analog.empty(), !n.dvi1.empty(), !n.dvi2.empty(), !n.hdmi1.empty(), !n.hdmi2.empty()});
}

}  // namespace orvane::gui
