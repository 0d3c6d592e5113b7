// The week input dialog's logic: opening on today, selection, OK and Cancel, console actions.
#include <gtest/gtest.h>

#include "edid/Checksums.h"
#include "edid/WeekInputDlg.h"
#include "tests/support/ScriptedSurface.h"

namespace orvane {
namespace {

// Drives the week dialog without a window: it opens on a fixed day, takes selections by direct
// call or console action, and closes by OK or Cancel. A selection goes straight to the shared
// state's production date, while the images change only on OK, which stamps week and year and
// renews the checksums. The tests therefore look at the state, the images, the log and the message
// boxes separately.
class WeekInputDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (EdidSlot& slot : state.slots) {
            // Week 7 of 2000 (10 + 1990) differs from what the tests stamp, so an untouched image
            // can be told from a stamped one.
            slot.workingImage[16] = 7;
            slot.workingImage[17] = 10;
        }
        state.Slot(1).workingImage[131] = 0xC0;
        // Must follow the byte changes above, so that each image starts with matching checksums.
        FixChecksums(state, 3);
    }
    EdidContext Ctx() { return EdidContext(state, ui, language); }

    EdidState state;
    test::ScriptedSurface ui;
    MenuLanguage language = MenuLanguage::English;
    // A fixed day keeps the expected week and texts independent of the clock.
    const CalendarDate today{2003, 6, 11};
};

TEST_F(WeekInputDlgTest, OpensOnTodayAndCancelLeavesTheImages) {
    // A full copy of the state, taken before the constructor runs, because opening the dialog
    // already writes the production date.
    const EdidState before = state;
    WeekInputDlg dialog(Ctx(), today);
    EXPECT_EQ(dialog.Title(), "Week Input");
    EXPECT_EQ(dialog.TemplateId(), 133);
    EXPECT_EQ(state.productionDate.year, 2003);
    EXPECT_EQ(state.productionDate.month, 6);
    EXPECT_EQ(state.productionDate.day, 11);
    EXPECT_EQ(state.productionDate.dayOfWeek, 3);  // Wednesday
    EXPECT_EQ(dialog.Week(), 24);
    EXPECT_EQ(dialog.WeekFieldText(), " 24th of 2003 (06/11)");

    dialog.Cancel();
    EXPECT_TRUE(dialog.Closed());
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"[Week Input] Canceled....!!!"});
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(state.Slot(slot).workingImage, before.Slot(slot).workingImage);
    EXPECT_TRUE(ui.paints.empty());

    dialog.Finish(DialogResult::Ok);  // closed: the front end's late result changes nothing
    EXPECT_EQ(ui.LogLines().size(), 1u);
}

TEST_F(WeekInputDlgTest, CancelInKoreanKeepsTheLastDateRead) {
    language = MenuLanguage::Korean;
    WeekInputDlg dialog(Ctx(), today);
    ASSERT_TRUE(dialog.Select({2004, 2, 29}));
    dialog.Finish(DialogResult::Cancel);
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"[주차 입력] 주차입력 취소 되었음.."});
    // Cancel does not put the date back: the state keeps 29 February although the image below
    // still holds week 7.
    EXPECT_EQ(state.productionDate.month, 2);
    EXPECT_EQ(state.productionDate.day, 29);
    EXPECT_EQ(state.Slot(1).workingImage[16], 7);
}

TEST_F(WeekInputDlgTest, SelectionShowsTheWeekOfTheChosenDay) {
    WeekInputDlg dialog(Ctx(), today);
    // The year in the text belongs to the week, not to the day: 31 December stays in 2007 in the
    // first row but counts to 2009 in the second.
    const std::pair<CalendarDate, const char*> cases[] = {
        {{2007, 12, 31}, " 53rd of 2007 (12/31)"},
        {{2008, 12, 31}, " 1st of 2009 (12/31)"},
        {{2006, 1, 1}, " 0th of 2006 (01/01)"},
        {{2004, 3, 15}, " 12nd of 2004 (03/15)"},
    };
    for (const auto& [date, text] : cases) {
        ASSERT_TRUE(dialog.Select(date));
        EXPECT_EQ(dialog.WeekFieldText(), text);
    }
    // Holds the text of the last row, which the refused dates and the refresh must leave standing.
    const std::string shown = dialog.WeekFieldText();
    EXPECT_FALSE(dialog.Select({2003, 2, 29}));  // no such day: nothing changes
    EXPECT_FALSE(dialog.Select({2003, 13, 1}));
    EXPECT_EQ(dialog.WeekFieldText(), shown);
    dialog.Refresh();
    EXPECT_EQ(dialog.WeekFieldText(), shown);
}

TEST_F(WeekInputDlgTest, OkStampsTheWeekAndLogsIt) {
    WeekInputDlg dialog(Ctx(), today);
    dialog.Ok();
    EXPECT_TRUE(dialog.Closed());
    for (int slot = 1; slot <= 3; ++slot) {
        const EdidImage& image = state.Slot(slot).workingImage;
        EXPECT_EQ(image[16], 24);
        // 2003 - 1990 = 13.
        EXPECT_EQ(image[17], 13);
        EXPECT_EQ(image[127], BlockChecksum(image, 0));
        EXPECT_EQ(image[255], BlockChecksum(image, 128));
    }
    const EdidImage& dated = state.Slot(1).workingImage;
    // Slot 1 is the one SetUp gave 0xC0 at byte 131. The three bytes behind it now carry the date
    // as year minus 1990, month and day.
    EXPECT_EQ((std::array{dated[132], dated[133], dated[134]}), (std::array{13, 6, 11}));
    // The state keeps the text without the leading blank and the date in brackets that the
    // dialog's own field shows.
    EXPECT_EQ(state.weekFieldText, "24th of 2003");
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"[Week Input] 24th of 2003 (06/11)"});
}

TEST_F(WeekInputDlgTest, OkStampsTheWeekBasedYearOfADayAtTheTurnOfTheYear) {
    // The week shown is "53rd of 2004" / "1st of 2009": the year byte must say the same. The
    // production date is the chosen day again afterwards (the colour record file is named
    // after it).
    const std::tuple<CalendarDate, int, int> cases[] = {
        {{2005, 1, 1}, 53, 2004 - 1990},
        {{2008, 12, 29}, 1, 2009 - 1990},
    };
    // Taking the year from the day itself would give 15 and 18 here instead of 14 and 19. The
    // state is shared by both rounds, which works because each OK overwrites bytes 16 and 17.
    for (const auto& [date, week, yearByte] : cases) {
        WeekInputDlg dialog(Ctx(), date);
        dialog.Ok();
        EXPECT_EQ(state.Slot(2).workingImage[16], week);
        EXPECT_EQ(state.Slot(2).workingImage[17], yearByte);
        EXPECT_EQ(state.productionDate.year, date.year);
        EXPECT_EQ(state.productionDate.month, date.month);
        EXPECT_EQ(state.productionDate.day, date.day);
    }
}

TEST_F(WeekInputDlgTest, FieldsAndActions) {
    WeekInputDlg dialog(Ctx(), today);
    constexpr int kCalendar = WeekInputDlg::kCalendarId;
    EXPECT_EQ(dialog.Fields(), (std::vector<DialogField>{{"Date", "2003-06-11"},
                                                         {"Week", " 24th of 2003 (06/11)"}}));

    // Covers a day that does not exist, incomplete text, words, trailing characters, a number in
    // place of text, and a click and a key without a meaning here. The dialog must stay open after
    // each, since the selections below use the same one.
    for (const DialogAction& refused :
         {action::Select(kCalendar, "2003-02-30"), action::Select(kCalendar, "2003-6"),
          action::Select(kCalendar, "tomorrow"), action::Select(kCalendar, "2003-06-11x"),
          action::Select(kCalendar, 3), action::Click(kCalendar), action::Key("F1")}) {
        const ActionOutcome outcome = dialog.Act(refused);
        EXPECT_FALSE(outcome.taken) << refused.text;
        EXPECT_FALSE(outcome.closed);
    }

    EXPECT_TRUE(dialog.Act(action::Select(kCalendar, "2004-01-05")).taken);
    EXPECT_TRUE(dialog.Act(action::Select(kCalendar, "2004/01/06")).taken);
    EXPECT_EQ(dialog.Fields()[0].text, "2004-01-06");
    const ActionOutcome ok = dialog.Act(action::Key("Enter"));
    EXPECT_TRUE(ok.closed);
    EXPECT_EQ(ok.result, DialogResult::Ok);
    // The whole log is compared, so this also shows that the refused actions and the selections
    // wrote nothing to it.
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"[Week Input] 2nd of 2004 (01/06)"});

    // A closed dialog ignores further results, so each way of cancelling gets its own. The log is
    // shared with the dialog above, hence the look at its last line only.
    for (const DialogAction& cancel : {action::Key("Escape"), action::Click(kIdCancel)}) {
        WeekInputDlg second(Ctx(), today);
        const ActionOutcome outcome = second.Act(cancel);
        EXPECT_TRUE(outcome.closed);
        EXPECT_EQ(outcome.result, DialogResult::Cancel);
        EXPECT_EQ(ui.LogLines().back(), "[Week Input] Canceled....!!!");
    }
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

// Byte 17 holds the year minus 1990: a date whose week falls outside 1990..2245 is refused
// with a box, never stamped as the year the byte would wrap round to.
TEST_F(WeekInputDlgTest, AYearAnEdidCannotHoldIsRefusedWithABox) {
    // In the table, weekYear is the year the date's week belongs to, and 0 marks text that names
    // no real day. Accepted rows use dates whose own year equals the week's year, because the
    // production date is compared with it.
    WeekInputDlg dialog(Ctx(), today);
    const struct {
        const char* date;
        bool taken;
        int weekYear;
    } cases[] = {
        {"1989-12-31", false, 1989}, {"1990-01-08", true, 1990}, {"2245-06-15", true, 2245},
        {"2246-03-01", false, 2246}, {"2003-02-30", false, 0},  // no such day: no box, the dialog
                                                                // does not take it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        ui.boxes.clear();
        // Taken anew for each row, as accepted rows move the selection: the 2246 row must fall
        // back to 2245-06-15, not to the opening day.
        const CalendarDate before = dialog.Selection();
        const auto outcome = dialog.Act(action::Select(WeekInputDlg::kCalendarId, c.date));
        if (c.taken) {
            EXPECT_TRUE(outcome.taken);
            EXPECT_TRUE(ui.boxes.empty());
            EXPECT_EQ(state.productionDate.year, c.weekYear);
            continue;
        }
        EXPECT_EQ(dialog.Selection(), before);
        if (c.weekYear == 0) {
            EXPECT_FALSE(outcome.taken);
            EXPECT_TRUE(ui.boxes.empty());
            continue;
        }
        // An outcome of taken does not mean that the date was accepted. A caller who needs to know
        // that has to look at the selection or use the result of Select().
        EXPECT_TRUE(outcome.taken);  // answered, with its box
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].title, "Week Input");
        EXPECT_EQ(ui.boxes[0].text, std::string(c.date) + " belongs to a week of " +
                                        std::to_string(c.weekYear) +
                                        ": an EDID records only the years 1990 to 2245.");
    }
    // At the turn of a year the week decides: a day of 2245 whose week is one of 2246 is
    // refused, a day of 2246 whose week is one of 2245 is taken.
    for (int day = 25; day <= 31; ++day) {
        // The expectation comes from WeekYearOf, so the test need not spell out on which day the
        // week changes.
        const CalendarDate date{2245, 12, day};
        EXPECT_EQ(dialog.Select(date), WeekYearOf(date) == 2245) << day;
    }
    for (int day = 1; day <= 7; ++day) {
        const CalendarDate date{2246, 1, day};
        EXPECT_EQ(dialog.Select(date), WeekYearOf(date) == 2245) << day;
    }
    // The loops leave the selection on whichever day was accepted last. Going back to mid-year
    // makes the stamped year certain: 2245 - 1990 = 255.
    ASSERT_TRUE(dialog.Select({2245, 6, 15}));
    dialog.Ok();
    EXPECT_EQ(state.Slot(1).workingImage[17], 255);  // 2245, the last year byte 17 holds
}

}  // namespace
}  // namespace orvane
