/*
 * Checks three dialog views against their logic by sending them real mouse, key and wheel events
 * offscreen. The model table test edits a grid and follows the changes into the ModelInfoTable and
 * its file. The input/output test ties check boxes to a simulated board whose model the test can
 * also read and drive directly. The last test gives CreateDialogView a template without a special
 * view and records which actions its logic receives. In all of them the logic is built first and
 * outlives the view made over it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "gui/DialogViews.h"
#include "gui/IoTestDlgView.h"
#include "gui/ModelInfoDlgView.h"
#include "links/DioBoard.h"
#include "models/ModelInfoTable.h"
#include "sim/SimDioBoard.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"
#include "tests/support/qt/QtApp.h"

namespace orvane {
namespace {

// visualRect answers in viewport coordinates, so the events go to grid->viewport() and not to the
// grid itself. The grid should be shown and the cell in sight, or the point may miss it.
void ClickCell(QTableWidget* grid, int row, int col, bool twice = false) {
    const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
    if (twice) {
        // The view pairs the double-click with its press, as a real one comes.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
}

TEST(ModelInfoDlgView, TypingAndButtonsReachTheTable) {
    // Comes before any widget is made, because Qt widgets need a living QApplication.
    test::App();
    test::TempDir dir;
    test::ScriptedSurface ui;
    ModelInfoTable table;
    ModelInfoRecord record;
    record.number = 1;
    record.manufacturerId = 0x36D8;
    record.productCode = 0x5050;
    record.remark = "SN_OSD";
    // One record only, so row 0 is also the last row when Insert Row is pressed further down.
    table.records = {record};
    table.loaded = true;
    CModelInfoDlg logic(table, dir / kModelInfoFileName, ui, MenuLanguage::English);

    std::unique_ptr<QDialog> dialog = CreateDialogView(logic, nullptr);
    auto* view = dynamic_cast<ModelInfoDlgView*>(dialog.get());
    ASSERT_NE(view, nullptr);
    view->show();
    QTableWidget* grid = view->Grid();
    EXPECT_EQ(view->windowTitle(), "Model Information");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->horizontalHeaderItem(5)->text(), "Remark");
    // The template's widths, widened only where the screen font needs it ("0001" is never cut).
    EXPECT_EQ(grid->columnWidth(5), 7000 / 15);
    // The divisions are in whole numbers: 850 / 15 is 56 and the 7000 / 15 above is 466. Column 1
    // may grow past its 56, hence GE and not EQ.
    EXPECT_GE(grid->columnWidth(1), 850 / 15);
    EXPECT_GT(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance("0001"));
    EXPECT_EQ(grid->item(0, 1)->text(), "0x36D8");

    // A click shows the hint; the first keys replace the cell; 'G' and a fifth digit are refused.
    ClickCell(grid, 0, 2);
    EXPECT_EQ(view->findChild<QLineEdit*>("control1104")->text().toStdString(),
              CModelInfoDlg::Columns()[2].hint);
    // Traced key by key: a starts the cell afresh as "A", b makes "AB", g is dropped, c and d give
    // "ABCD", and e finds the cell full. Accepted letters are turned to capitals.
    QTest::keyClicks(grid, "abgcde");
    EXPECT_EQ(grid->item(0, 2)->text(), "ABCD");
    // The three digits left here are what gets saved, so productCode is expected to be 0xABC
    // below.
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(grid->item(0, 2)->text(), "ABC");

    // Double-click empties the remark; Enter does not end the dialog.
    ClickCell(grid, 0, 5, true);
    EXPECT_EQ(grid->item(0, 5)->text(), "");
    QTest::keyClicks(grid, "l_delay");
    // Return must be swallowed by the view; if it reached the dialog's default button the window
    // could close in the middle of typing.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(view->isVisible());

    view->findChild<QPushButton*>("control1073")->click();  // Insert Row on the last row
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 0)->text(), "0002");
    // The wheel turned towards the operator moves the current row down.
    QWheelEvent wheel(QPointF(10, 10), grid->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the rows can be checked at once with no event loop
    // running.
    QApplication::sendEvent(grid->viewport(), &wheel);
    // The logic's row number is one more than the grid's: its row 2 is the grid's row 1, the one
    // just inserted.
    EXPECT_EQ(logic.CurrentRow(), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    view->findChild<QPushButton*>("control1")->click();  // Save and Exit
    EXPECT_EQ(view->result(), QDialog::Accepted);
    ASSERT_EQ(table.records.size(), 2u);
    EXPECT_EQ(table.records[0].productCode, 0xABC);
    EXPECT_EQ(table.records[0].remark, "L_DELAY");
    // Reading the file into a second table shows that Save and Exit wrote it, and that the records
    // survive the round trip unchanged.
    ModelInfoTable reread;
    EXPECT_TRUE(LoadModelInfo(reread, dir / kModelInfoFileName).ok());
    EXPECT_EQ(reread.records, table.records);
}

TEST(IoTestDlgView, BoxesMirrorTheBoardAndEscapeClearsWithoutClosing) {
    test::App();
    test::ScriptedSurface ui;
    // Shared between the simulated library and the test: the board writes its outputs through the
    // library, and the test presses the switch and reads the outputs on the same model.
    auto model = std::make_shared<sim::DioBoardModel>();
    sim::SimDioLibrary library(model);
    DioBoard board;
    board.SetLibrary(&library);
    // Library and configuration are in place before Open, which must succeed for the rest of the
    // test to mean anything.
    board.Configure(StartMethod::PCI1761, 0x2A8, true);
    ASSERT_TRUE(board.Open(ui, MenuLanguage::English));

    IoTestDlg logic(board, ui);
    logic.Open();
    std::unique_ptr<QDialog> dialog = CreateDialogView(logic, nullptr);
    auto* view = dynamic_cast<IoTestDlgView*>(dialog.get());
    ASSERT_NE(view, nullptr);
    view->show();
    EXPECT_EQ(view->windowTitle(), "Input/Output Test");
    EXPECT_EQ(view->Box(IoTestDlg::kOutput2Id)->text(), "Output &2 ( OK Signal )");

    // The timer carries the switch to box 620.
    model->PressStart();
    // Pressing the switch changes the model only; the box follows when the timer is fired, which
    // the test does by hand instead of waiting.
    ui.FireTimer(IoTestDlg::kTimerId);
    EXPECT_TRUE(view->Box(IoTestDlg::kStartBoxId)->isChecked());

    QTest::mouseClick(view->Box(IoTestDlg::kOutput2Id), Qt::LeftButton);
    EXPECT_TRUE(model->Output(kDioOkLamp));
    QTest::mouseClick(view->Box(IoTestDlg::kOutput3Id), Qt::LeftButton);
    // Output 2 is bit 1 (0x02) and output 3 is bit 2 (0x04), together 0x06. The second click must
    // add its bit and keep the first.
    EXPECT_EQ(model->Outputs(), 0x06);

    // Escape would normally reject a QDialog. Here it switches the outputs off and clears the
    // boxes, and the window stays open.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(model->Outputs(), 0x00);
    EXPECT_FALSE(view->Box(IoTestDlg::kOutput2Id)->isChecked());

    QTest::mouseClick(view->Box(IoTestDlg::kOutput1Id), Qt::LeftButton);
    view->findChild<QPushButton*>("control1")->click();  // Exit
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->result(), QDialog::Accepted);
    EXPECT_TRUE(model->Output(kDioScannerTrigger));  // outputs stay as they are
    // The timer has to be gone once the dialog is closed, or it could still fire for a dialog that
    // has ended.
    EXPECT_TRUE(ui.timers.empty());
}

// A dialog whose template has no view of its own still shows its fields and closes.
class PlainDialog final : public DialogLogic {
  public:
    int TemplateId() const override { return 9999; }
    std::string Title() const override { return "Plain"; }
    std::vector<DialogField> Fields() const override { return {{"Model", "L1919S"}}; }
    // Notes the action before answering, so refused ones are recorded too. Only the OK click
    // closes; Cancel is refused on purpose, to show that the view closes regardless.
    ActionOutcome Act(const DialogAction& action) override {
        actions.push_back(action);
        return action == action::Click(kIdOk) ? ActionOutcome::Closed(DialogResult::Ok)
                                              : ActionOutcome::Refused();
    }
    std::vector<DialogAction> actions;
};

TEST(GenericDialogView, ShowsTheFieldsAndSendsOkAndCancel) {
    test::App();
    PlainDialog logic;
    std::unique_ptr<QDialog> view = CreateDialogView(logic, nullptr);
    ASSERT_NE(view, nullptr);
    view->show();
    EXPECT_EQ(view->windowTitle(), "Plain");
    bool shown = false;
    // The |= keeps a match found on an earlier label, so the order of the labels does not matter.
    for (QLabel* label : view->findChildren<QLabel*>()) shown |= label->text() == "L1919S";
    EXPECT_TRUE(shown);
    auto* buttons = view->findChild<QDialogButtonBox*>();
    buttons->button(QDialogButtonBox::Cancel)->click();  // unknown to the logic: closes anyway
    EXPECT_EQ(view->result(), QDialog::Rejected);
    view->show();
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(view->result(), QDialog::Accepted);
    // Escape cancels through the logic as the button does, never behind its back.
    view->show();
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->result(), QDialog::Rejected);
    // Three entries in this order mean that each way of closing was sent to the logic exactly
    // once, Escape arriving as a Cancel click.
    EXPECT_EQ(logic.actions,
              (std::vector<DialogAction>{action::Click(kIdCancel), action::Click(kIdOk),
                                         action::Click(kIdCancel)}));
}

}  // namespace
}  // namespace orvane
