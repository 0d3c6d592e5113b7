// The WeekInput command (F6) on a whole station: the dialog through the operator surface, the
// stamp in the station's slots, the main screen repaint.
#include <gtest/gtest.h>

#include "edid/DdcFile.h"
#include "station/Commands.h"
#include "station/EdidRoutines.h"
#include "station/Station.h"
#include "tests/station/StationFixture.h"

namespace orvane {
namespace {

// The rig comes first because station and ui are references into it and are set up in the order
// declared.
class WeekCommandTest : public ::testing::Test {
  protected:
    test::StationRig rig;
    Station& station = rig.S();
    test::ScriptedSurface& ui = rig.ui;
};

TEST_F(WeekCommandTest, F6OpensTheDialogAndOkStampsTheSlots) {
    // Fixes the date the dialog takes as today, so the text for 11 June 2003, week 24, can be
    // compared exactly.
    ASSERT_EQ(setenv("ORVANE_TODAY", "2003-06-11", 1), 0);
    ui.dialogs[WeekInputDlg::kTemplateId] = [](DialogLogic& d) {
        EXPECT_EQ(d.Fields()[1].text, " 24th of 2003 (06/11)");
        // 1 January 2005 is a Saturday that still belongs to week 53 of 2004, so both the week and
        // the year must come from the week and not from the calendar date.
        EXPECT_TRUE(d.Act(action::Select(WeekInputDlg::kCalendarId, "2005-01-01")).taken);
        const ActionOutcome ok = d.Act(action::Click(kIdOk));
        EXPECT_TRUE(ok.closed);
        return ok.result;
    };
    EXPECT_EQ(ExecuteCommand(station, CommandId::WeekInput), CommandResult::Done);
    unsetenv("ORVANE_TODAY");

    EXPECT_EQ(ui.dialogsShown, std::vector<int>{WeekInputDlg::kTemplateId});
    // EDID byte 16 holds the week and byte 17 the year counted from 1990: 2004 - 1990 = 14. Slot 3
    // shows that the stamp reaches a slot into which no file was loaded.
    EXPECT_EQ(station.edid.Slot(3).workingImage[16], 53);
    EXPECT_EQ(station.edid.Slot(3).workingImage[17], 14);
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"[Week Input] 53rd of 2004 (01/01)"});
    EXPECT_NE(ui.LastPaint(1204), nullptr);  // week field, then the whole screen
    EXPECT_NE(ui.LastPaint(1109), nullptr);
}

TEST_F(WeekCommandTest, ClosedWithoutAButtonCountsAsCancel) {
    station.typed.language = MenuLanguage::Korean;
    RunWeekInput(station, {2006, 1, 1});  // no script: the surface answers Cancel
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"[주차 입력] 주차입력 취소 되었음.."});
    // The date passed in stays as the production date after a cancel, but the week byte of the
    // slot is not stamped.
    EXPECT_EQ(station.edid.productionDate.year, 2006);
    EXPECT_EQ(station.edid.productionDate.day, 1);
    EXPECT_EQ(station.edid.Slot(1).workingImage[16], 0);
}

TEST_F(WeekCommandTest, AGoodFileReadEmptiesTheStationsSerialInput) {
    station.inputBuffer = "AB12\r";
    EdidContext ctx = MakeEdidContext(station);
    // A failed read must leave a half-typed serial alone; only the successful read below empties
    // it.
    EXPECT_FALSE(ReadDdcFile(ctx, rig.dir / "none.ddc", 1));
    EXPECT_EQ(station.inputBuffer, "AB12\r");
    ASSERT_TRUE(ReadDdcFile(ctx, std::string(ORVANE_SAMPLES_DIR) + "/LHWDELA0D814DC.ddc", 1));
    EXPECT_EQ(station.inputBuffer, "");
}

}  // namespace
}  // namespace orvane
