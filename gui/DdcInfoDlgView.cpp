/*
 * Shows the decoded DDC data of the selected model file and lets the operator switch file slot and
 * descriptor tab. The constructor builds the groups and records their widgets by control id, then
 * a single refresh copies the logic's content into them. A click on a radio or tab changes the
 * logic first and then runs the same refresh, so the widgets hold no state of their own. A flag
 * marks the time of a refresh, so that a tab change made by the code is not taken for the
 * operator's.
 */
#include "gui/DdcInfoDlgView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvane {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// Object names are built from the control id, so a widget can be found by the number the logic
// uses for it.
QString ControlName(int id) {
    return QString("control%1").arg(id);
}

// The widest lines the two lists show: a detailed timing's second line and a padded
// standard timing, in the lists' fixed-pitch font.
constexpr int kDescriptorColumns = 56;
constexpr int kStandardColumns = 18;
constexpr int kStandardRows = 8;
constexpr int kDescriptorRows = 7;
// The widest values of the basic-parameter statics: every DPMS bit, a signal with its
// colour type.
constexpr const char* kWidestValue = "Stand-by, Suspend, Active Off, Std Color, PTM. , GTF.";

// Sets a minimum size for the given number of characters and lines, using the list's current font,
// so the font must be set before the call. With 18 columns, 8 rows and a frame width of 1, the
// width is 18 times that of 'M' plus 10 pixels, and the height 8 line spacings plus 10.
void SetListSize(QListWidget* list, int columns, int rows) {
    const QFontMetrics m(list->font());
    const int frame = 2 * list->frameWidth() + 8;
    list->setMinimumSize(m.horizontalAdvance(QString(columns, 'M')) + frame,
                         rows * m.lineSpacing() + frame);
}

// Replaces the whole content, so a selection in the list is lost with each call.
void Fill(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    for (const std::string& line : lines) list->addItem(Q(line));
}

}  // namespace

DdcInfoDlgView::DdcInfoDlgView(CDdcInfoDlg& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(Q(logic.Title()));
    setObjectName(QString("dialog%1").arg(logic.TemplateId()));

    auto* left = new QVBoxLayout;
    left->addWidget(BuildGroup(ddc_info::kModelFiles));
    left->addWidget(BuildGroup(ddc_info::kVendor));
    left->addWidget(BuildGroup(ddc_info::kBasic));
    left->addWidget(BuildGroup(ddc_info::kColour));
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(BuildGroup(ddc_info::kEstablished));
    right->addWidget(BuildGroup(ddc_info::kStandard));

    // The checksum stands alone, beside the tabs' heading.
    auto* checksumRow = new QHBoxLayout;
    checksumRow->addWidget(new QLabel(Q("Checksum"), this));
    auto* checksum = new QLabel(this);
    checksum->setObjectName(ControlName(ddc_info::kChecksum));
    checksum->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    checksum->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for two hex digits after the prefix, measured with the wide letter W so that the box
    // need not grow with the value.
    checksum->setMinimumWidth(checksum->fontMetrics().horizontalAdvance("0xWW") + 8);
    // Entered in the same map as the group values, so Refresh fills it without a special case.
    values_[ddc_info::kChecksum] = checksum;
    checksumRow->addWidget(checksum);
    checksumRow->addStretch();
    right->addLayout(checksumRow);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(ControlName(ddc_info::kDescriptorTabs));
    tabs_->setExpanding(false);
    tabs_->setDrawBase(true);
    // All four tabs in view, never behind scroll buttons or cut short.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    for (const char* text : ddc_info::kTabTexts) tabs_->addTab(Q(text));
    descriptor_ = new QListWidget(this);
    descriptor_->setObjectName(ControlName(ddc_info::kDescriptorList));
    descriptor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    descriptor_->setSelectionMode(QAbstractItemView::SingleSelection);
    SetListSize(descriptor_, kDescriptorColumns, kDescriptorRows);
    right->addWidget(tabs_);
    right->addWidget(descriptor_, 1);
    // Connected after the tabs are added, because the first tab added to an empty bar becomes
    // current and emits this signal, at a time when the descriptor list does not exist yet.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        // Refresh sets the current tab itself, which emits this signal again; without the flag the
        // handler would call back into the logic and nest a second refresh. An index of -1 means
        // that no tab is current.
        if (refreshing_ || index < 0) return;
        logic_.SelectTab(index);
        Refresh();
    });

    auto* exit = new QPushButton(Q(ddc_info::kExitCaption), this);
    exit->setObjectName(ControlName(ddc_info::kExit));
    exit->setDefault(true);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit);
    right->addLayout(buttons);

    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addLayout(right, 1);

    // Comes last because Refresh uses the lists, the tabs and the radios without null checks.
    Refresh();
}

// Creates one captioned group box and stores the widgets that Refresh needs in the members. The
// three special groups have their own cases; the vendor, basic-parameter and chromaticity groups
// share the default case, which picks their fields from the place table.
QWidget* DdcInfoDlgView::BuildGroup(ddc_info::Group group) {
    auto* box = new QGroupBox(Q(ddc_info::kGroupCaptions[std::size_t(group)]), this);
    auto* grid = new QGridLayout(box);
    switch (group) {
        case ddc_info::kModelFiles: {
            modelsLoaded_ = new QLabel(box);
            modelsLoaded_->setObjectName(ControlName(ddc_info::kModelsLoaded));
            grid->addWidget(modelsLoaded_, 0, 0);
            auto* exclusive = new QButtonGroup(box);
            for (std::size_t i = 0; i < radios_.size(); ++i) {
                auto* radio = new QRadioButton(box);
                radio->setObjectName(ControlName(ddc_info::kSlotRadios[i]));
                exclusive->addButton(radio, int(i));
                // Row 0 holds the label with the loaded models, so the radios start at row 1.
                grid->addWidget(radio, int(i) + 1, 0);
                radios_[i] = radio;
                // The clicked signal comes from the operator's action and not from setChecked, so
                // the refresh it starts does not trigger it again.
                connect(radio, &QRadioButton::clicked, this, [this, i] {
                    logic_.SelectSlot(int(i));
                    Refresh();
                });
            }
            break;
        }
        case ddc_info::kEstablished: {
            // Two columns of the 17 boxes; they show support, a click changes nothing.
            for (std::size_t i = 0; i < kEstablishedTimings.size(); ++i) {
                const EstablishedTiming& t = kEstablishedTimings[i];
                auto* check = new QCheckBox(Q(t.label), box);
                check->setObjectName(ControlName(t.controlId));
                // Mouse and keyboard focus are both shut off rather than disabling the box, since
                // the enabled state is set from the logic's content in Refresh.
                check->setAttribute(Qt::WA_TransparentForMouseEvents);
                check->setFocusPolicy(Qt::NoFocus);
                checks_[t.controlId] = check;
                // Rounds up so that the first column takes the odd box: 17 boxes give 9, so index
                // 8 lands in row 8 of column 0, index 9 in row 0 of column 1, and index 16 in row
                // 7.
                const int half = (int(kEstablishedTimings.size()) + 1) / 2;
                grid->addWidget(check, int(i) % half, int(i) / half);
            }
            break;
        }
        case ddc_info::kStandard: {
            standard_ = new QListWidget(box);
            standard_->setObjectName(ControlName(ddc_info::kStandardList));
            standard_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            SetListSize(standard_, kStandardColumns, kStandardRows);
            grid->addWidget(standard_, 0, 0);
            break;
        }
        default: {
            // Value statics with their labels; the chromaticity in pairs (x, y) per colour.
            const bool pairs = group == ddc_info::kColour;
            int n = 0;
            for (const ddc_info::FieldPlace& place : ddc_info::kFields) {
                if (place.group != group) continue;
                auto* value = new QLabel(box);
                value->setObjectName(ControlName(place.id));
                value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                value->setTextInteractionFlags(Qt::TextSelectableByMouse);
                // A field takes two grid columns, label then value, so a second pair member starts
                // at column 2. In the chromaticity group n = 3 gives row 1, column 2, with the
                // value in column 3; elsewhere n is simply the row.
                const int row = pairs ? n / 2 : n, column = pairs ? (n % 2) * 2 : 0;
                if (pairs) {
                    value->setMinimumWidth(value->fontMetrics().horizontalAdvance("00000") + 8);
                } else if (group == ddc_info::kBasic) {
                    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(kWidestValue) +
                                           12);
                }
                grid->addWidget(new QLabel(Q(place.label), box), row, column);
                grid->addWidget(value, row, column + 1);
                grid->setColumnStretch(column + 1, 1);
                values_[place.id] = value;
                // Counts the fields placed in this group, not the table entries passed over, so
                // the rows have no gaps.
                ++n;
            }
            break;
        }
    }
    return box;
}

// Returns null for an id that has no value label; the checksum's label is found here too.
QLabel* DdcInfoDlgView::Value(int id) const {
    const auto it = values_.find(id);
    return it == values_.end() ? nullptr : it->second;
}

QCheckBox* DdcInfoDlgView::Established(int id) const {
    const auto it = checks_.find(id);
    return it == checks_.end() ? nullptr : it->second;
}

// Copies the logic's content into the widgets. It runs at the end of construction and after each
// slot or tab choice, and the flag stays set throughout because changing the current tab emits a
// signal.
void DdcInfoDlgView::Refresh() {
    const DdcInfoContent& c = logic_.Content();
    refreshing_ = true;
    modelsLoaded_->setText(Q(c.modelsLoaded));
    for (std::size_t i = 0; i < radios_.size(); ++i) {
        radios_[i]->setText(Q(c.radios[i].text));
        radios_[i]->setEnabled(c.radios[i].enabled);
        // The radios are exclusive, so Qt ignores unchecking the checked one directly; it is
        // cleared when another is checked.
        radios_[i]->setChecked(c.radios[i].checked);
    }
    for (auto& [id, label] : values_) label->setText(Q(c.Field(id)));
    for (const DdcInfoCheck& check : c.established) {
        // The content may only name check boxes built from the timing table: at() throws for an
        // unknown id instead of adding a null entry.
        QCheckBox* box = checks_.at(check.id);
        box->setChecked(check.checked);
        box->setEnabled(check.enabled);
    }
    Fill(standard_, c.standardTimings);
    tabs_->setCurrentIndex(c.tab);
    Fill(descriptor_, c.descriptorLines);
    refreshing_ = false;
}

}  // namespace orvane
