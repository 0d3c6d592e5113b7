/*
 * Shows the rows of a CSelectModelCodeDlg as a two-column grid under painted fields, and sends the
 * operator's clicks, keys, scrolling and wheel turns to that logic. The logic holds the chosen row
 * and the top row; ShowChoice copies both back into the grid and redraws the model code. That
 * copying moves the grid by program, so syncing_ is raised meanwhile to keep the grid's signals
 * from coming back as new choices. The logic counts the heading as row 0, so grid row r is logic
 * row r + 1.
 */
#include "gui/SelectModelCodeView.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "gui/DialogParts.h"
#include "gui/PaintedField.h"

namespace orvane::gui {

namespace {

using Dlg = CSelectModelCodeDlg;

// Twips in pixels at 96 dots per inch.
constexpr int kTwipsPerPixel = 15;

const QColor kFixedCells(212, 208, 200);

}  // namespace

// The rows are filled before the signals are connected, so filling chooses nothing, and the fields
// exist before PaintFields and ShowChoice look them up.
SelectModelCodeView::SelectModelCodeView(CSelectModelCodeDlg& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(QString::fromStdString(logic.Title()));
    setObjectName(QStringLiteral("dialog%1").arg(logic.TemplateId()));

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("control%1").arg(Dlg::kGridId));
    grid_->setColumnCount(2);
    grid_->setHorizontalHeaderLabels(
        {QString::fromUtf8(Dlg::kNumberHeading), QString::fromUtf8(Dlg::kCodeHeading)});
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(Dlg::kRowTwips / kTwipsPerPixel);
    grid_->setColumnWidth(0, Dlg::kNumberColumnTwips / kTwipsPerPixel);
    grid_->setColumnWidth(1, Dlg::kCodeColumnTwips / kTwipsPerPixel);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown even for a short list, so the room reserved for the bar in the width below is always
    // used.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Both columns in view; at least the template's size.
    const int gridWidth =
        std::max(DluX(Dlg::kGridWidthDlu),
                 (Dlg::kNumberColumnTwips + Dlg::kCodeColumnTwips) / kTwipsPerPixel +
                     grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth());
    grid_->setFixedSize(gridWidth, DluY(Dlg::kGridHeightDlu));

    // Five rows in use give four grid rows, the first showing number 1 and CodeAt(1).
    const int rows = logic_.RowsInUse() - 1;  // the heading is the grid's header
    grid_->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignCenter);
        number->setBackground(kFixedCells);
        number->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(r, 0, number);
        auto* code = new QTableWidgetItem(QString::fromStdString(logic_.CodeAt(r + 1)));
        code->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        code->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid_->setItem(r, 1, code);
    }
    // Wheel events arrive at the viewport and key presses at the grid itself, so eventFilter has
    // to watch both.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);

    // Covers a click on the cell that is already current, for which currentCellChanged sends
    // nothing.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) {
        logic_.ChooseRow(row + 1);
        ShowChoice();
    });
    // Arrow keys come this way. The row is -1 when the grid has no current cell, which is no
    // choice.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (syncing_ || row < 0) return;
        logic_.ChooseRow(row + 1);
        ShowChoice();
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        logic_.ChooseRow(row + 1);
        accept();
    });
    // Scrolling is per item, so the bar's value is the index of the top grid row: value 4 is logic
    // row 5.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncing_) logic_.SetTopRow(value + 1);
    });

    // The painted fields: three port captions over three file paths, then the model code.
    const int columnWidth = (gridWidth - 2 * 6) / 3;
    auto field = [this](int id, int width, int height) {
        auto* f = AddPaintedField(id, this, &fields_);
        f->setFixedSize(width, height);
        return f;
    };
    auto* files = new QGridLayout;
    files->setHorizontalSpacing(6);
    files->setVerticalSpacing(2);
    for (int i = 0; i < 3; ++i) {
        files->addWidget(field(Dlg::kPortCaptionIds[i], columnWidth, DluY(Dlg::kCaptionHeightDlu)),
                         0, i);
        files->addWidget(field(Dlg::kFilePathIds[i], columnWidth, DluY(Dlg::kPathHeightDlu)), 1, i);
    }
    auto* code = new QHBoxLayout;
    code->setSpacing(6);
    code->addWidget(field(Dlg::kModelCodeCaptionId, columnWidth, DluY(28)));
    // Takes what the caption and gap leave, to end level with the three columns above: in a grid
    // 312 wide the columns are (312 - 12) / 3 = 100 and this field 312 - 100 - 6 = 206.
    code->addWidget(field(Dlg::kModelCodeId, gridWidth - columnWidth - 6, DluY(28)));

    auto* buttons = OkCancelRow(this, Dlg::kOkText, Dlg::kCancelText);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(files);
    layout->addSpacing(6);
    layout->addLayout(code);
    layout->addSpacing(6);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    PaintFields();
    ShowChoice();
    grid_->setFocus();
}

PaintedField* SelectModelCodeView::Field(int id) const {
    auto it = fields_.find(id);
    return it == fields_.end() ? nullptr : it->second;
}

void SelectModelCodeView::PaintFields() {
    // A caption without a port is not drawn: its place shows the dialog's face.
    const QColor face = palette().window().color();
    const Rgb faceRgb{static_cast<std::uint8_t>(face.red()),
                      static_cast<std::uint8_t>(face.green()),
                      static_cast<std::uint8_t>(face.blue())};
    // Blanked first, so that the loop over Paints() then overwrites the captions it lists.
    for (int id : Dlg::kPortCaptionIds) fields_[id]->Set("", 20, {}, faceRgb);
    // Each id must belong to a field built in the constructor: for another, operator[] would add a
    // null pointer.
    for (const Dlg::Paint& p : logic_.Paints())
        fields_[p.id]->Set(p.text, p.height, p.textColour, p.background);
}

void SelectModelCodeView::ShowChoice() {
    const Dlg::Paint code = logic_.ModelCodePaint();
    fields_[code.id]->Set(code.text, code.height, code.textColour, code.background);
    // With the heading alone there is no row to select, though the code field is already redrawn.
    if (logic_.RowsInUse() <= 1) return;
    syncing_ = true;
    // Comes before the scroll bar, because making a cell current can itself scroll the grid; the
    // logic's top row has the last word.
    grid_->setCurrentCell(logic_.CurrentRow() - 1, 1);
    grid_->verticalScrollBar()->setValue(logic_.TopRow() - 1);
    syncing_ = false;
}

// The logic hears of the choice before the dialog closes, unless it has closed already.
void SelectModelCodeView::accept() {
    if (!logic_.Closed()) logic_.Ok();
    QDialog::accept();
}

void SelectModelCodeView::reject() {
    if (!logic_.Closed()) logic_.Cancel();
    QDialog::reject();
}

bool SelectModelCodeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {  // the grid keeps no Enter
            accept();
            return true;
        }
    }
    if (watched == grid_->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        // A purely sideways turn is left to the grid.
        if (delta == 0) return false;
        logic_.MouseWheel(delta > 0);  // one row per turn, the grid follows the logic's top row
        ShowChoice();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane::gui
