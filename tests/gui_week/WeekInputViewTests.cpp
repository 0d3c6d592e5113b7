// The week dialog's window under the offscreen platform: what it shows, the calendar feeding
// the logic, OK and Cancel, and a screenshot of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "gui/WeekInputView.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/qt/QtApp.h"

namespace orvane {
namespace {

// Runs the week dialog's view over its real logic, with a scripted surface that keeps the log
// lines. A date picked in the calendar goes to the logic, which updates the week text and the
// shared EdidState; OK then stamps the image and logs the week, while Escape logs the cancel and
// leaves the image alone. The context is built from the state and the surface, so it has to stay
// declared after them.
class WeekInputViewTest : public ::testing::Test {
  protected:
    EdidState state;
    test::ScriptedSurface ui;
    EdidContext ctx{state, ui};
};

TEST_F(WeekInputViewTest, ShowsTheLogicAndForwardsTheCalendar) {
    WeekInputDlg logic(ctx, {2003, 6, 11});
    WeekInputView view(logic, nullptr);
    EXPECT_EQ(view.windowTitle(), "Week Input");
    EXPECT_EQ(view.Calendar()->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(view.Calendar()->selectedDate(), QDate(2003, 6, 11));
    EXPECT_EQ(view.OkButton()->text(), "&OK[Save]");
    EXPECT_EQ(view.CancelButton()->text(), "&Cancel");

    // ISO 8601 puts this Monday in week 1 of 2008. The dialog keeps the calendar year instead: 52
    // weeks cover 364 days, and day 365 opens a 53rd.
    view.Calendar()->setSelectedDate(QDate(2007, 12, 31));
    EXPECT_EQ(logic.WeekFieldText(), " 53rd of 2007 (12/31)");
    EXPECT_EQ(state.productionDate.month, 12);
}

TEST_F(WeekInputViewTest, OkButtonStampsAndCloses) {
    WeekInputDlg logic(ctx, {2003, 6, 11});
    WeekInputView view(logic, nullptr);
    view.show();
    view.Calendar()->setSelectedDate(QDate(2004, 2, 29));
    QTest::mouseClick(view.OkButton(), Qt::LeftButton);
    EXPECT_EQ(view.result(), QDialog::Accepted);
    EXPECT_TRUE(logic.Closed());
    // Byte 16 of an EDID holds the week of manufacture. It starts at 0 here, so 9 can only come
    // from OK.
    EXPECT_EQ(state.Slot(1).workingImage[16], 9);
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"[Week Input] 9th of 2004 (02/29)"});
}

TEST_F(WeekInputViewTest, EscapeCancels) {
    WeekInputDlg logic(ctx, {2003, 6, 11});
    WeekInputView view(logic, nullptr);
    view.show();
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_EQ(view.result(), QDialog::Rejected);
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"[Week Input] Canceled....!!!"});
    EXPECT_EQ(state.Slot(1).workingImage[16], 0);
}

TEST_F(WeekInputViewTest, Screenshot) {
    WeekInputDlg logic(ctx, {2003, 6, 11});
    WeekInputView view(logic, nullptr);
    view.show();
    // grab() renders the widget into a pixmap itself, so no real screen is needed.
    const QPixmap shot = view.grab();
    ASSERT_FALSE(shot.isNull());
    // The field's light blue is there, painted by the view.
    const QImage field = view.WeekField()->grab().toImage();
    EXPECT_EQ(field.pixelColor(2, 2), QColor(200, 230, 255));
    // Height 32 is the text's cell height, as the main screen paints its fields.
    const QFont font = WeekFieldWidget::FieldFont();
    EXPECT_TRUE(font.bold() && font.italic());
    // One pixel of tolerance, as font metrics are rounded.
    EXPECT_NEAR(QFontMetrics(font).height(), WeekInputDlg::kWeekFieldHeight, 1);
    // save() does not create missing folders, so the path must exist first.
    QDir().mkpath(ORVANE_SCREENSHOT_DIR);
    EXPECT_TRUE(shot.save(QString(ORVANE_SCREENSHOT_DIR) + "/week_input.png"));
}

}  // namespace
}  // namespace orvane
