/*
 * Shows two images of EDID bytes in two stacked grids and keeps no data of its own. Tab changes,
 * cell clicks, wheel turns and saving each call the logic first and then Refresh(), which redraws
 * tab, cells, scroll position and status from the logic's content. Because both grids take their
 * scroll position from that content, they move together. The constructor has to create the tabs,
 * both grids and the status line before its closing Refresh(), which uses them all.
 */
#include "gui/HexViewDlgView.h"

#include <QBrush>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace orvane {

namespace {

// An inch has 1440 twips, so 1440 / 96 = 15.
constexpr int kTwipsPerPixel = 15;  // at 96 dots per inch
constexpr int kCellPadding = 10;
// The logic's grid counts its heading row and column; the Qt grid keeps headings apart, so it has
// one row and one column less.
constexpr int kDataCells = hex_view::kGridSize - 1;
// Rows in view at once: the wheel brings rows 1..9 to the top, so eight show.
constexpr int kRowsInView = kDataCells - hex_view::kLastTopRow + 1;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The template's width, widened only where the screen font needs it ("0xFF" is never cut).
int Width(const QFontMetrics& metrics, int twips) {
    // The padding is the total for both sides. For example, 600 twips give 40 pixels, but if
    // "0xFF" is 34 pixels wide in the font, 34 + 10 = 44 is used.
    return std::max(twips / kTwipsPerPixel, metrics.horizontalAdvance("0xFF") + kCellPadding);
}

}  // namespace

HexViewDlgView::HexViewDlgView(CHexViewDlg& logic, QWidget* parent)
    : QDialog(parent), logic_(logic) {
    setWindowTitle(Q(logic.Title()));
    setObjectName(QString("dialog%1").arg(logic.TemplateId()));

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QString("control%1").arg(hex_view::kTabs));
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    for (const std::string& text : logic.Content().tabTexts) tabs_->addTab(Q(text));
    // Connected only after the tabs are added: the first addTab() makes that tab current and emits
    // this signal, and Refresh() would then reach grids that do not exist yet.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        // Refresh() sets the current tab itself, and without the flag that would select the tab
        // and refresh again from within. An index of -1 means that no tab is current.
        if (refreshing_ || index < 0) return;
        logic_.SelectTab(index);
        Refresh();
    });

    original_ = MakeGrid(hex_view::kOriginalGrid);
    read_ = MakeGrid(hex_view::kReadGrid);
    // One grid above the other: at the template's widths two side by side would not fit a
    // 1280-pixel screen, and stacked the same byte of both images stays in the same column.
    auto* grids = new QVBoxLayout;
    grids->addWidget(new QLabel(QString::fromUtf8(hex_view::kOriginalCaption), this));
    grids->addWidget(original_);
    grids->addWidget(new QLabel(QString::fromUtf8(hex_view::kReadCaption), this));
    grids->addWidget(read_);

    status_ = new QLabel(this);
    status_->setObjectName(QString("control%1").arg(hex_view::kStatus));
    status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() + 8);

    auto* save = new QPushButton(QString::fromUtf8(hex_view::kSaveCaption), this);
    save->setObjectName(QString("control%1").arg(hex_view::kSave));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] {
        logic_.Save();
        Refresh();
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    bottom->addWidget(save);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(grids);
    layout->addLayout(bottom);

    Refresh();
}

// Builds one grid with headings, fixed size and an empty item in each cell. FillGrid() relies on
// those items being there and only changes their text and colour.
QTableWidget* HexViewDlgView::MakeGrid(int id) {
    auto* grid = new QTableWidget(kDataCells, kDataCells, this);
    grid->setObjectName(QString("control%1").arg(id));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the wheel scrolls, and it scrolls both grids: no bar of one grid's own.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setWordWrap(false);

    // Row 0 and column 0 of the template are the fixed headings.
    const HexGrid headings = HexHeadings();
    QStringList across, down;
    // Starts at 1 because entry 0 is the corner; heading i ends up on Qt row or column i - 1.
    for (int i = 1; i < hex_view::kGridSize; ++i) {
        across << Q(headings[0][std::size_t(i)].text);
        down << Q(headings[std::size_t(i)][0].text);
    }
    grid->setHorizontalHeaderLabels(across);
    grid->setVerticalHeaderLabels(down);
    QHeaderView* top = grid->horizontalHeader();
    QHeaderView* side = grid->verticalHeader();
    top->setSectionResizeMode(QHeaderView::Fixed);
    side->setSectionResizeMode(QHeaderView::Fixed);
    top->setSectionsClickable(false);
    side->setSectionsClickable(false);
    top->setDefaultAlignment(Qt::AlignCenter);
    side->setDefaultAlignment(Qt::AlignCenter);

    const QFontMetrics metrics = grid->fontMetrics();
    const int cell = Width(metrics, hex_view::kCellWidthTwips);
    const int heading = Width(side->fontMetrics(), hex_view::kHeadingWidthTwips);
    for (int c = 0; c < kDataCells; ++c) grid->setColumnWidth(c, cell);
    side->setFixedWidth(heading);
    const int rowHeight = side->defaultSectionSize();
    // The size leaves room for exactly kRowsInView rows, which the scroll range depends on: more
    // height would lower the last scroll value, and the last top row could not be reached.
    grid->setFixedSize(heading + kDataCells * cell + 2 * grid->frameWidth(),
                       top->sizeHint().height() + kRowsInView * rowHeight + 2 * grid->frameWidth());

    for (int r = 0; r < kDataCells; ++r) {
        for (int c = 0; c < kDataCells; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c, item);
        }
    }
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // The grid's cells start below and right of the fixed headings.
        logic_.ClickCell(row + 1, column + 1);
        Refresh();
    });
    // Installed last, because eventFilter() dereferences original_, which is null until the first
    // call of this function has returned.
    grid->viewport()->installEventFilter(this);
    return grid;
}

bool HexViewDlgView::eventFilter(QObject* watched, QEvent* event) {
    const bool overGrid = watched == original_->viewport() || watched == read_->viewport();
    if (overGrid && event->type() == QEvent::Wheel) {
        // Just the sign counts, so a delta of 240 moves one step as 120 does. A purely sideways
        // turn has 0 here and changes nothing.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0) {
            logic_.Wheel(delta > 0 ? 1 : -1);
            Refresh();
        }
        // The event is swallowed even without a step; passed on, it would let the grid under the
        // pointer scroll by itself and part from the other.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void HexViewDlgView::FillGrid(QTableWidget* grid, const HexGrid& cells) {
    for (int r = 0; r < kDataCells; ++r) {
        for (int c = 0; c < kDataCells; ++c) {
            const HexCell& cell = cells[std::size_t(r + 1)][std::size_t(c + 1)];
            QTableWidgetItem* item = grid->item(r, c);
            item->setText(Q(cell.text));
            // Black is set as explicitly as red, since the items are reused and a cell that
            // differed on the previous tab would otherwise stay red.
            item->setForeground(QBrush(cell.red ? QColor(255, 0, 0) : QColor(0, 0, 0)));
        }
    }
    // With ScrollPerItem the bar's value is the index of the first visible row. Top rows 1 to 9
    // become 0 to 8, and 8 is the last value with 16 rows of which 8 show.
    grid->verticalScrollBar()->setValue(logic_.Content().topRow - hex_view::kFirstTopRow);
}

void HexViewDlgView::Refresh() {
    const HexViewContent& c = logic_.Content();
    // setCurrentIndex() emits currentChanged before it returns, so the flag has to be up around
    // the call.
    refreshing_ = true;
    tabs_->setCurrentIndex(c.tab);
    FillGrid(original_, c.comparison.original);
    FillGrid(read_, c.comparison.readBack);
    status_->setText(Q(c.status));
    refreshing_ = false;
}

}  // namespace orvane
