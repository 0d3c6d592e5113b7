/*
 * Puts the state of a CModelInfoDlg on screen and turns clicks, keys and wheel turns into calls on
 * it. The table holds no data of its own: after a call that changes the logic, Refresh() copies
 * rows, current cell and message back into the widgets. Save and Cancel end the dialog instead.
 * The logic counts its header as row 0 and the table does not, so every row number that crosses
 * over goes through TableRow() or GridRow(). The logic is held by reference and must outlive the
 * window.
 */
#include "gui/ModelInfoDlgView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace orvane {

namespace {
// A twip is 1/1440 inch, so 1440 / 96 = 15. Integer division drops the rest: 100 twips give 6
// pixels.
constexpr int kTwipsPerPixel = 15;  // at 96 dots per inch
// The widest text each column shows, so a larger screen font never cuts a cell short.
constexpr const char* kWidestCell[CModelInfoDlg::kColumns] = {"0000", "0x0000", "0x0000",
                                                              "Save", "0x00",   ""};
// Added to the measured text only, not to the width in twips. The last column has an empty sample,
// so its fit is just these 12 pixels.
constexpr int kCellPadding = 12;

// Grid row of the logic (header row 0) <-> table row of the widget (header outside the rows).
int TableRow(int gridRow) {
    // Logic row 1, the first data row, becomes table row 0. The header would become -1, which is
    // no table row.
    return gridRow - 1;
}
int GridRow(int tableRow) {
    return tableRow + 1;
}
}  // namespace

// Builds the grid, buttons and message line, then fills them from the logic. All widgets are
// children of the dialog, so Qt deletes them with it.
ModelInfoDlgView::ModelInfoDlgView(CModelInfoDlg& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(QString::fromStdString(logic.Title()));
    setObjectName("dialog138");

    grid_ = new QTableWidget(this);
    grid_->setObjectName("control611");
    grid_->setColumnCount(CModelInfoDlg::kColumns);
    // Typing must reach the logic through eventFilter(). Text edited in the table itself would
    // bypass it and be overwritten by the next Refresh().
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionsClickable(false);  // the fixed row selects nothing
    QStringList headers;
    int width = 0;
    for (int c = 0; c < CModelInfoDlg::kColumns; ++c) {
        const auto& column = CModelInfoDlg::Columns()[static_cast<std::size_t>(c)];
        headers << QString::fromUtf8(column.header);
        const int fit = grid_->fontMetrics().horizontalAdvance(kWidestCell[c]) + kCellPadding;
        // The larger width wins: 600 twips give 40 pixels, but a sample text of 45 pixels needs 45
        // + 12 = 57, so the column gets 57.
        const int pixels = std::max(column.widthTwips / kTwipsPerPixel, fit);
        grid_->setColumnWidth(c, pixels);
        width += pixels;
    }
    grid_->setHorizontalHeaderLabels(headers);
    // Every column in view, as on the template.
    grid_->setMinimumSize(
        width + grid_->verticalScrollBar()->sizeHint().width() + 2 * grid_->frameWidth(), 320);
    // Key events arrive at the table, wheel events at its viewport, so both need the filter.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    // Only the row is shifted; columns count alike on both sides. The Refresh() afterwards lets
    // the logic's current cell override the one Qt chose.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        logic_.ClickCell(GridRow(row), col);
        Refresh();
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        logic_.DoubleClickCell(GridRow(row), col);
        Refresh();
    });

    auto button = [this](int id, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString("control%1").arg(id));
        b->setAutoDefault(false);  // Enter belongs to the grid, not to Save and Exit
        return b;
    };
    QPushButton* insert = button(CModelInfoDlg::kInsertRowId, CModelInfoDlg::kInsertRowText);
    QPushButton* remove = button(CModelInfoDlg::kDeleteRowId, CModelInfoDlg::kDeleteRowText);
    QPushButton* save = button(CModelInfoDlg::kSaveAndExitId, CModelInfoDlg::kSaveAndExitText);
    QPushButton* cancel = button(CModelInfoDlg::kCancelId, CModelInfoDlg::kCancelText);
    connect(insert, &QPushButton::clicked, this, [this] {
        logic_.InsertRow();
        Refresh();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        logic_.DeleteRow();
        Refresh();
    });
    // The logic saves before accept() closes the window, so no Refresh() is needed.
    connect(save, &QPushButton::clicked, this, [this] {
        logic_.SaveAndExit();
        accept();
    });
    // Cancel closes the dialog as rejected without a call to the logic.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    message_ = new QLineEdit(this);
    message_->setObjectName(QString("control%1").arg(CModelInfoDlg::kMessageId));
    message_->setReadOnly(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(new QLabel(QString::fromUtf8(CModelInfoDlg::kMessageLabel), this));
    messageRow->addWidget(message_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    layout->addLayout(messageRow);

    // Must come after message_ is created, since Refresh() writes to the message line as well as
    // the grid.
    Refresh();
    grid_->setFocus();
}

// New table rows start without items, so these are made on first use; rows cut off by
// setRowCount() take theirs along. The loop relies on DataRows() covering logic rows 1 to
// RowCount() - 1.
void ModelInfoDlgView::Refresh() {
    grid_->setRowCount(logic_.DataRows());
    for (int r = 1; r < logic_.RowCount(); ++r) {
        for (int c = 0; c < CModelInfoDlg::kColumns; ++c) {
            const QString text = QString::fromStdString(logic_.Cell(r, c));
            QTableWidgetItem* item = grid_->item(TableRow(r), c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                grid_->setItem(TableRow(r), c, item);
            }
            if (item->text() != text) item->setText(text);
        }
    }
    // Setting the current cell from code does not emit cellClicked, so this does not loop back
    // into the logic.
    grid_->setCurrentCell(TableRow(logic_.CurrentRow()), logic_.CurrentColumn());
    if (message_->text().toStdString() != logic_.Message()) {
        message_->setText(QString::fromStdString(logic_.Message()));
        message_->setCursorPosition(0);  // a long hint reads from its start
    }
}

// Returning true ends an event here; returning false lets the watched widget handle it.
bool ModelInfoDlgView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Escape is the dialog's Cancel; Tab moves on to the buttons, as it leaves the grid.
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab)
            return false;
        if (key->key() == Qt::Key_Backspace) {
            logic_.KeyPress(CModelInfoDlg::kBackspace);
        } else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                   key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            // The arrows move the current cell as a click would.
            int row = logic_.CurrentRow(), col = logic_.CurrentColumn();
            if (key->key() == Qt::Key_Up) --row;
            if (key->key() == Qt::Key_Down) ++row;
            if (key->key() == Qt::Key_Left) --col;
            if (key->key() == Qt::Key_Right) ++col;
            logic_.ClickCell(row, col);
        } else {
            const QString text = key->text();
            // Only a single ASCII character goes on. Shift alone has no text, and a Korean letter
            // lies above 0x80; both are swallowed without a call.
            if (text.size() == 1 && text[0].unicode() < 0x80)
                logic_.KeyPress(static_cast<char>(text[0].unicode()));
        }
        Refresh();
        return true;  // the grid takes every other key itself
    }
    if (watched == grid_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // A purely sideways turn has y = 0 and is left to the table.
        if (wheel->angleDelta().y() == 0) return false;
        logic_.MouseWheel(wheel->angleDelta().y() < 0);  // negative: turned towards the user
        Refresh();
        // Scrolling is per item, so the bar's value is a row index: top row 4 sets it to 3. This
        // follows Refresh() because setting the current cell there can scroll the table itself.
        grid_->verticalScrollBar()->setValue(TableRow(logic_.TopRow()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orvane
