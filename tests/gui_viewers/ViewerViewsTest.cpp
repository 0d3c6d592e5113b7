// The two viewers' windows under the offscreen platform: every group's field present and
// filled, the radios and tabs reaching the logic, the red cells, the wheel moving both grids.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "gui/DdcInfoDlgView.h"
#include "gui/DialogViews.h"
#include "gui/HexViewDlgView.h"
#include "tests/edid_viewers/Samples.h"
#include "tests/support/TempDir.h"
#include "tests/support/qt/QtApp.h"

namespace orvane {
namespace {

// Builds the DDC information and hex view dialogs through CreateDialogView over real logic
// objects, then checks the widgets against the logic in both directions. The fixture puts a sample
// image in slots 1 and 2 and copies each working image to its read-back, so a test starts without
// differences. ViewOf leaves the dialog owned by the caller's holder and returns a typed pointer,
// null for another class, which the caller must assert before use. The logic is declared before
// the holder, so the dialog is destroyed first. Steps within a test build on each other: selected
// tab, radio and scroll position carry over.
template <class View, class Logic>
View* ViewOf(Logic& logic, std::unique_ptr<QDialog>& holder) {
    holder = CreateDialogView(logic, nullptr);
    auto* view = dynamic_cast<View*>(holder.get());
    EXPECT_NE(view, nullptr);
    if (view) view->show();
    return view;
}

class ViewerViews : public ::testing::Test {
  protected:
    void SetUp() override {
        test::App();
        // Only slots 1 and 2 are filled, and the tests rely on that: two models counted, the third
        // radio disabled, two tabs in the hex view.
        test::LoadSample(state.Slot(1), "LHWDEL41F43D6C.ddc");
        test::LoadSample(state.Slot(2), "LHWCPQ28262635.ddc");
        // With both images equal in every slot, the only differences the hex view can find are
        // those a test makes itself.
        for (EdidSlot& slot : state.slots) slot.readBackImage = slot.workingImage;
        state.weekFieldText = "24th of 2003";
    }
    EdidState state;
};

TEST_F(ViewerViews, DdcInformationShowsEveryGroupAndFollowsRadiosAndTabs) {
    // Counts from 0, unlike state.Slot(): 0 is the model in Slot(1). The dialog writes the chosen
    // radio back here, so it must outlive the logic.
    int slot = 0;
    DdcInfoSources sources;
    // The index counts from 0 too, so the first model reads UNIT1 and the second UNIT2, which
    // shows which model the view asked for.
    sources.serialDisplayText = [](int index) { return "UNIT" + std::to_string(index + 1); };
    CDdcInfoDlg logic(state, sources, slot);
    logic.Open();
    std::unique_ptr<QDialog> holder;
    auto* view = ViewOf<DdcInfoDlgView>(logic, holder);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "DDC Inform.");

    EXPECT_EQ(view->findChild<QLabel*>("control1219")->text(), "2 Model(s) loaded :");
    EXPECT_TRUE(view->Radio(0)->isChecked());
    EXPECT_TRUE(view->Radio(1)->isEnabled());
    EXPECT_FALSE(view->Radio(2)->isEnabled());
    EXPECT_EQ(view->Radio(1)->text(), "LHWCPQ28262635.ddc");
    // Every static of the groups, with the decoder's text.
    for (const ddc_info::FieldPlace& place : ddc_info::kFields) {
        QLabel* value = view->Value(place.id);
        ASSERT_NE(value, nullptr) << place.label;
        // Compared with the logic's own text rather than literals, so this loop proves the wiring
        // of each id; the literals below pin a few decoded values.
        EXPECT_EQ(value->text().toStdString(), logic.Content().Field(place.id)) << place.label;
    }
    EXPECT_EQ(view->Value(ddc_info::kUpperNo)->text(), "UNIT1");
    EXPECT_EQ(view->Value(ddc_info::kWeek)->text(), "24th of 2003");
    EXPECT_EQ(view->Value(ddc_info::kGamma)->text(), "2.20");
    // A supported timing checked and enabled, an unsupported one neither.
    EXPECT_TRUE(view->Established(1001)->isChecked());
    EXPECT_TRUE(view->Established(1001)->isEnabled());
    EXPECT_FALSE(view->Established(1002)->isChecked());
    EXPECT_FALSE(view->Established(1002)->isEnabled());
    ASSERT_EQ(view->StandardList()->count(), 4);
    // The trailing blank belongs to the expected text.
    EXPECT_EQ(view->StandardList()->item(1)->text(), "1280x1024 @60Hz ");
    ASSERT_EQ(view->Tabs()->count(), 4);
    EXPECT_EQ(view->Tabs()->tabText(3), "Detail Timing [#4]");
    // The dialog opens on the second tab for this sample, not the first; the descriptor text
    // checked next depends on it.
    EXPECT_EQ(view->Tabs()->currentIndex(), 1);
    EXPECT_EQ(view->DescriptorList()->item(0)->text(), "40R24P3     ");
    // Nothing is cut: all four tabs are in view.
    const QRect last = view->Tabs()->tabRect(3);
    EXPECT_LE(last.right(), view->Tabs()->width());

    view->Tabs()->setCurrentIndex(0);
    // The tab change has to reach the logic first, since the list is then refilled from the newly
    // selected descriptor.
    EXPECT_EQ(logic.Content().tab, 0);
    EXPECT_EQ(view->DescriptorList()->count(), 7);
    EXPECT_EQ(view->DescriptorList()->item(0)->text(),
              "Pixel clock: 148500KHz            Resol.: 1920x1080");

    view->Radio(1)->click();
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(view->Value(ddc_info::kMfrName)->text(), "CPQ");
    EXPECT_EQ(view->Value(ddc_info::kUpperNo)->text(), "UNIT2");
    EXPECT_EQ(view->Tabs()->currentIndex(), 3);  // the second model's serial descriptor
    EXPECT_FALSE(view->Radio(0)->isChecked());

    // A check box shows support only: a click does not change it.
    QTest::mouseClick(view->Established(1002), Qt::LeftButton);
    EXPECT_FALSE(view->Established(1002)->isChecked());

    view->findChild<QPushButton*>("control1")->click();
    EXPECT_EQ(view->result(), QDialog::Accepted);
}

// Each comparison adds 0 or 1. Every cell must hold an item, even an empty one, because item()
// returns null for a cell without one.
int RedCells(QTableWidget* grid) {
    int red = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            red += grid->item(r, c)->foreground().color() == QColor(255, 0, 0);
    return red;
}

TEST_F(ViewerViews, HexViewMarksDifferencesRedAndScrollsBothGrids) {
    test::TempDir dir;
    // Flipping one bit guarantees a difference whatever the sample holds. With 16 bytes to a row,
    // 0x0C is row 0, column 12, and 0x7F is row 7, column 15.
    state.Slot(1).readBackImage[0x0C] ^= 0x01;
    state.Slot(1).readBackImage[0x7F] ^= 0x80;
    CHexViewDlg logic(state, dir.Path().string());
    std::unique_ptr<QDialog> holder;
    auto* view = ViewOf<HexViewDlgView>(logic, holder);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "EDID HEX View");
    ASSERT_EQ(view->Tabs()->count(), 2);
    EXPECT_EQ(view->Tabs()->tabText(1), "LHWCPQ28262635.ddc");

    QTableWidget* original = view->OriginalGrid();
    QTableWidget* read = view->ReadGrid();
    EXPECT_EQ(original->horizontalHeaderItem(15)->text(), "0x0F");
    EXPECT_EQ(original->verticalHeaderItem(15)->text(), "0xF0");
    EXPECT_EQ(original->item(0, 1)->text(), "0xFF");
    // The flipped value: the original byte here is 0x42, and 0x42 ^ 0x01 = 0x43.
    EXPECT_EQ(read->item(0, 12)->text(), "0x43");
    EXPECT_EQ(RedCells(read), 2);
    EXPECT_EQ(read->item(0, 12)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(read->item(7, 15)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(RedCells(original), 0);
    EXPECT_EQ(view->Status()->text(), "[Compared] Result: 2 of different data.  ==> NG");
    // The template's widths at least, every heading readable.
    EXPECT_GE(original->columnWidth(0), hex_view::kCellWidthTwips / 15);
    EXPECT_GE(original->verticalHeader()->width(), hex_view::kHeadingWidthTwips / 15);
    EXPECT_GT(original->columnWidth(0), original->fontMetrics().horizontalAdvance("0xFF"));

    // The wheel over one grid moves both; towards the operator is down.
    QWheelEvent wheel(QPointF(10, 10), read->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // One notch is 120 units of angle, and each moves the grids by one row. The logic counts its
    // top row from 1 and the scroll bars from 0, so three notches give 4 and 3.
    for (int i = 0; i < 3; ++i) QApplication::sendEvent(read->viewport(), &wheel);
    EXPECT_EQ(logic.Content().topRow, 4);
    EXPECT_EQ(original->verticalScrollBar()->value(), 3);
    EXPECT_EQ(read->verticalScrollBar()->value(), 3);

    // A click names the field and brings the top row back.
    const QPoint at = original->visualRect(original->model()->index(7, 14)).center();
    QTest::mouseClick(original->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(view->Status()->text(), "[EDID Info : Extention Flag");
    EXPECT_EQ(read->verticalScrollBar()->value(), 0);

    view->Tabs()->setCurrentIndex(1);
    // The second slot's images were left equal, so the red of the first tab must be gone after the
    // switch.
    EXPECT_EQ(RedCells(read), 0);
    EXPECT_EQ(read->item(8, 0)->text(), "");  // a 128-byte image fills eight rows
    EXPECT_EQ(view->Status()->text(), "[Compared] Result: OK!!!");

    view->findChild<QPushButton*>("control1072")->click();
    // The expected name is the first slot's sample with .txt for .ddc, although the second tab is
    // in front.
    EXPECT_EQ(view->Status()->text().toStdString(),
              "[File Save] " + (dir / "LHWDEL41F43D6C.txt") + " file Save... OK!!!");
    EXPECT_EQ(dir.Read("LHWDEL41F43D6C.txt"), HexDumpText(logic.Content().snapshot));
}

}  // namespace
}  // namespace orvane
