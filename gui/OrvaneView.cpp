/*
 * Creates the main screen's widgets from the table FormControls() returns, scales them with the
 * window and shows what the station gives it. Build() runs once and files the widgets by id;
 * Place() computes positions and fonts anew at each resize. Content comes two ways: PaintField(),
 * ShowVerdict() and AppendLog() are handed new values, while SyncFromModel() reads the TOLVA
 * panel, check boxes, grid and verdict from station_.screen. A double-click on a grid entry goes
 * back to the station, which is held by reference and must outlive the view.
 */
#include "gui/OrvaneView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "gui/FormLayout.h"
#include "gui/PaintedField.h"
#include "station/Commands.h"
#include "station/Station.h"

namespace orvane::gui {

namespace {

// Eight boxes are made per group, but a group's height is divided into only this many rows;
// Place() puts the remaining boxes on the last row.
constexpr int kBoxRows = 5;  // visible check boxes per group on the form

QString FromStd(const std::string& s) {
    return QString::fromStdString(s);
}

// The edit box keeps "\r\n" as one break.
QString LogText(const std::string& s) {
    QString t = FromStd(s);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

}  // namespace

// Build() comes first because SyncFromModel() uses the widgets it creates without checking for
// null. Positions follow with the first resize event.
COrvaneView::COrvaneView(Station& station, QWidget* parent) : QWidget(parent), station_(station) {
    setObjectName(QStringLiteral("form111"));
    setAutoFillBackground(true);
    Build();
    SyncFromModel();
}

// At this size both scale factors in Place() are 1, and form coordinates are pixels.
QSize COrvaneView::sizeHint() const {
    return QSize(kBaseWidth, kBaseHeight);
}

// Makes one widget per layout entry, or eight for a check box group. The widgets are children of
// the view and deleted by Qt; the maps and placed_ only point to them. placed_ keeps each entry's
// index so that Place() can look up its coordinates again.
void COrvaneView::Build() {
    const auto controls = FormControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlPlace& c = controls[i];
        QWidget* w = nullptr;
        switch (c.kind) {
            case ControlKind::Field: {
                auto* f = new PaintedField(c.id, this);
                fields_[c.id] = f;
                w = f;
                break;
            }
            case ControlKind::Verdict:
                verdict_ = new VerdictBox(this);
                w = verdict_;
                break;
            case ControlKind::Log:
                log_ = new QPlainTextEdit(this);
                log_->setReadOnly(true);
                log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                log_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                log_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                w = log_;
                break;
            case ControlKind::Grid: {
                grid_ = new QTableWidget(MainScreen::kGridRows, MainScreen::kGridColumns, this);
                grid_->horizontalHeader()->hide();
                grid_->verticalHeader()->hide();
                // The rows are as high as the grid's height gives them, not the style's least.
                grid_->verticalHeader()->setMinimumSectionSize(1);
                grid_->horizontalHeader()->setMinimumSectionSize(1);
                grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
                grid_->setSelectionMode(QAbstractItemView::SingleSelection);
                grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
                grid_->horizontalHeader()->setStretchLastSection(true);
                grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                // An entry wider than its column keeps its start and its last file name.
                grid_->setWordWrap(false);
                grid_->setTextElideMode(Qt::ElideMiddle);
                for (int r = 0; r < MainScreen::kGridRows; ++r) {
                    for (int col = 0; col < MainScreen::kGridColumns; ++col) {
                        auto* item = new QTableWidgetItem;
                        // Row 0 and column 0 are the grid's fixed cells.
                        if (r == 0 || col == 0) {
                            item->setBackground(QColor(212, 208, 200));
                            // Without the selectable flag a fixed cell cannot be selected, yet it
                            // is still drawn as enabled.
                            item->setFlags(Qt::ItemIsEnabled);
                            item->setTextAlignment(Qt::AlignCenter);
                        }
                        grid_->setItem(r, col, item);
                    }
                }
                connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
                    // Row 0 is the heading and opens nothing. The other rows are passed on
                    // unchanged, so the first entry is row 1.
                    if (row >= 1) OpenRecentRow(station_, row);
                });
                w = grid_;
                break;
            }
            case ControlKind::Group: {
                auto* g = new QGroupBox(QString::fromUtf8(c.text), this);
                // Kept apart so that SyncFromModel() can show or hide the frame with its panel.
                if (c.id == field::kTolvaFrame) tolvaFrame_ = g;
                w = g;
                break;
            }
            case ControlKind::Label: {
                auto* l = new QLabel(QString::fromUtf8(c.text), this);
                l->setWordWrap(true);
                l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                if (c.id == field::kTolvaTitle) tolvaTitle_ = l;
                w = l;
                break;
            }
            case ControlKind::Counter:
                tolvaCounter_ = new QLabel(this);
                tolvaCounter_->setAlignment(Qt::AlignCenter);
                w = tolvaCounter_;
                break;
            case ControlKind::InputBox:
            case ControlKind::OutputBox:
                // One layout entry stands for eight boxes with consecutive ids: an entry with id n
                // gives n to n + 7.
                for (int b = 0; b < 8; ++b) {
                    auto* box = new QCheckBox(this);
                    // The boxes mirror the board; the operator does not set them here.
                    box->setAttribute(Qt::WA_TransparentForMouseEvents);
                    box->setFocusPolicy(Qt::NoFocus);
                    boxes_[c.id + b] = box;
                    controls_[c.id + b] = box;
                }
                // The null widget tells that this entry's boxes are found through boxes_. The
                // continue skips the shared registration below, which would replace the first box
                // in controls_ with null.
                placed_.emplace_back(nullptr, static_cast<int>(i));
                continue;
        }
        // An entry with id 0 is placed like the others but cannot be found through Control().
        if (c.id) controls_[c.id] = w;
        placed_.emplace_back(w, static_cast<int>(i));
    }
    // Statics stack under the fields that sit on them (1092 and 1098 on 1099).
    for (int id : {field::kDetTimingLabel, field::kSnLabel}) fields_[id]->raise();
    // Widgets created later lie above earlier ones, so the frames go to the bottom, where they
    // cannot cover the controls inside them.
    if (tolvaFrame_) tolvaFrame_->lower();
    for (QObject* child : children()) {
        if (auto* g = qobject_cast<QGroupBox*>(child)) g->lower();
    }
}

// Positions stretch separately in each direction, but fonts follow the smaller factor so that text
// does not outgrow the tighter one. At double width and unchanged height sx is 2, sy is 1 and s is
// 1: the boxes widen and the text keeps its size.
void COrvaneView::Place() {
    const double sx = double(width()) / kBaseWidth;
    const double sy = double(height()) / kBaseHeight;
    const double s = std::min(sx, sy);
    auto rect = [&](int x, int y, int w, int h) {
        // Edges are rounded, not widths, so neighbours that share an edge on the form still share
        // it on screen. With sx = 1.5, x = 1 and w = 1 give 2 to 3, and the next, x = 2 and w = 1,
        // gives 3 to 5. A rounded width of 2 would make the first overlap the second.
        const int l = int(std::lround(x * sx)), t = int(std::lround(y * sy));
        const int r = int(std::lround((x + w) * sx)), b = int(std::lround((y + h) * sy));
        return QRect(l, t, r - l, b - t);
    };
    QFont small = font();
    // The minimum keeps text legible in a small window: at s = 0.5 the result would be 7 pixels,
    // so 9 is used.
    small.setPixelSize(std::max(9, int(std::lround(13 * s))));
    // The statics beside the fields: a caption of two lines stays inside its row.
    QFont label = font();
    label.setPixelSize(std::max(9, int(std::lround(12 * s))));
    const auto controls = FormControls();
    for (const auto& [w, index] : placed_) {
        const ControlPlace& c = controls[index];
        if (c.kind == ControlKind::InputBox || c.kind == ControlKind::OutputBox) {
            const int rowH = c.h / kBoxRows;
            for (int b = 0; b < 8; ++b) {
                QCheckBox* box = boxes_[c.id + b];
                // Boxes 0 to 4 get a row each; 5, 6 and 7 lie on top of each other in the last
                // one. With a row height of 20, box 6 starts at c.y + 80, the same as box 4.
                box->setGeometry(rect(c.x, c.y + std::min(b, kBoxRows - 1) * rowH, c.w, rowH));
                box->setFont(small);
            }
            // w is null for these entries, so nothing below may run for them.
            continue;
        }
        const QRect placed = rect(c.x, c.y, c.w, c.h);
        w->setGeometry(placed);
        if (c.kind == ControlKind::Group) w->setFont(small);
        if (c.kind == ControlKind::Label) w->setFont(label);
        if (c.kind == ControlKind::Log) {
            // Read all day from a step away: the form's own size, not a fine print. A long
            // line (the separator too) wraps.
            QFont logFont = font();
            logFont.setPixelSize(std::max(11, int(std::lround(13 * s))));
            w->setFont(logFont);
        }
        if (c.kind == ControlKind::Grid) {
            QFont gridFont = font();
            gridFont.setPixelSize(std::max(9, int(std::lround(12 * s))));
            w->setFont(gridFont);
            // The row numbers' column: its 270 twips, or what "15" needs in this font; the
            // file column takes the rest, its 5100 twips.
            const int numbers = std::max(int(std::lround(kGridNumberWidth * sx)),
                                         QFontMetrics(gridFont).horizontalAdvance("15") + 8);
            grid_->setColumnWidth(0, numbers);
            grid_->setColumnWidth(1, int(std::lround(kGridFileWidth * sx)));
            // Every row in view: the heading and the 15 entries share the grid's height.
            const int inner = placed.height() - 2 * grid_->frameWidth();
            // The division leaves spare pixels at the bottom: 338 pixels over 16 rows give 21 each
            // and 2 over. A very low window still gets rows of 1 pixel.
            const int rowHeight = std::max(1, inner / MainScreen::kGridRows);
            for (int r = 0; r < MainScreen::kGridRows; ++r) grid_->setRowHeight(r, rowHeight);
        }
        if (c.kind == ControlKind::Counter) {
            QFont big = font();
            big.setBold(true);
            big.setPixelSize(std::max(10, int(std::lround(22 * s))));
            w->setFont(big);
        }
    }
    // The fields keep the heights the station gave them and multiply by this factor when they
    // paint, so a resize needs no new PaintField() calls.
    for (auto& [id, f] : fields_) f->SetFontScale(kFontScale * s);
}

// The children are in no Qt layout, so nothing else moves them when the size changes.
void COrvaneView::resizeEvent(QResizeEvent*) {
    Place();
}

// Coming into view is a paint message of its own: every field from its source.
void COrvaneView::showEvent(QShowEvent*) {
    RepaintMainScreen(station_);
}

// Set() compares with what the field already holds and redraws only on a difference, so repeating
// a value costs little.
void COrvaneView::PaintField(int fieldId, const std::string& text, int height, Rgb textColour,
                             Rgb background) {
    // Fields that are not on the form (a dialog's own) are not ours to draw.
    if (PaintedField* f = Field(fieldId)) f->Set(text, height, textColour, background);
}

void COrvaneView::ShowVerdict(int code) {
    // Storing the code first keeps model and box in step, so a later SyncFromModel() finds them
    // equal and does not draw the verdict again.
    station_.screen.SetLastVerdict(code);
    verdict_->Show(code, station_.Language());
}

void COrvaneView::AppendLog(const std::string& text, bool newline) {
    // When the log model returns true the box is emptied before the insertion, so the new text is
    // the first to stand in it.
    if (logModel_.Append(text, newline)) log_->clear();
    QTextCursor cursor = log_->textCursor();
    // Text is inserted at the caret and replaces a selection. Without this move, a click or a
    // marked passage in the log would send the new text to the wrong place or overwrite old lines.
    cursor.movePosition(QTextCursor::End);  // caret at the end, nothing selected
    log_->setTextCursor(cursor);
    // The added break passes through LogText() too: "OK" with newline becomes "OK\r\n" and is
    // inserted as "OK\n".
    log_->insertPlainText(LogText(newline ? text + "\r\n" : text));
    // Done after the insertion, because the new text can raise the bar's maximum.
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void COrvaneView::SyncBoxes(const std::vector<CheckBoxState>& states) {
    for (const CheckBoxState& s : states) {
        QCheckBox* box = Box(s.id);
        // A state whose id has no box on the form is passed over.
        if (!box) continue;
        box->setText(FromStd(s.label));
        box->setVisible(s.visible);
        box->setEnabled(s.enabled);
        box->setChecked(s.checked);
    }
}

// Fields and log text are not touched here; they change only through PaintField() and AppendLog().
// It can be called repeatedly, since it copies the present state and adds nothing.
void COrvaneView::SyncFromModel() {
    const MainScreen& m = station_.screen;
    tolvaTitle_->setText(FromStd(m.TolvaTitle()));
    for (int id : {field::kTolvaCounter, field::kTolvaValue1, field::kTolvaValue2}) {
        // The lookup is not checked for null, so the layout table must contain all three ids.
        Control(id)->setVisible(m.TolvaPanelVisible());
    }
    tolvaFrame_->setVisible(m.TolvaPanelVisible());
    tolvaCounter_->setText(FromStd(m.TolvaCounter()));
    SyncBoxes(m.InputBoxes());
    SyncBoxes(m.OutputBoxes());
    for (int r = 0; r < MainScreen::kGridRows; ++r) {
        for (int col = 0; col < MainScreen::kGridColumns; ++col) {
            QTableWidgetItem* item = grid_->item(r, col);
            const QString text = FromStd(m.GridCell(r, col));
            // Unchanged cells are left alone, which spares the table needless redraws. Text and
            // tooltip are set together and so stay equal.
            if (item->text() != text) {
                item->setText(text);
                item->setToolTip(text);  // an entry longer than the column reads in full here
            }
        }
    }
    // Show() repaints at once, so it is called only when the code differs.
    if (verdict_->Code() != m.LastVerdict()) verdict_->Show(m.LastVerdict(), station_.Language());
}

// Uses find() because operator[] would add a null entry for an unknown id. Callers get null for an
// id that is not a painted field.
PaintedField* COrvaneView::Field(int fieldId) const {
    auto it = fields_.find(fieldId);
    return it == fields_.end() ? nullptr : it->second;
}

// Finds any control with an id, painted fields and single check boxes included; null when there is
// none.
QWidget* COrvaneView::Control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// Takes the id of a single box, from the group's id n up to n + 7.
QCheckBox* COrvaneView::Box(int id) const {
    auto it = boxes_.find(id);
    return it == boxes_.end() ? nullptr : it->second;
}

}  // namespace orvane::gui
