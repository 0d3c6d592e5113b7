// The week rule against ISO 8601 over every date the station supports, the worked examples,
// the week text and stamping.
#include <gtest/gtest.h>

#include <chrono>

#include "edid/Checksums.h"
#include "edid/Week.h"
#include "tests/support/ScriptedSurface.h"

namespace orvane {
namespace {

using namespace std::chrono;

// Checks the station's week rule against a separate ISO 8601 calculation, then checks what
// ApplyWeek does with the result in the slot images, on the screen and in the log. IsoWeekOf works
// from calendar types alone, while StationWeekOf sends the same date through WeekOfYear. That call
// also changes its state: it writes the year that owns the week back into the production date and
// leaves its wording in weekText. A second call on the same state can therefore give another
// answer, which is why ApplyWeek can be handed a week already worked out.
struct IsoWeek {
    int year, week;
};

// ISO 8601: week 1 holds the year's first Thursday; weeks start on Monday.
IsoWeek IsoWeekOf(sys_days day) {
    const weekday wd{day};
    const int isoDay = static_cast<int>(wd.iso_encoding());  // Monday 1 .. Sunday 7
    // The Thursday of the same week decides both year and week. 1 January 2005 is a Saturday (6),
    // so it moves back two days to 30 December 2004, 364 days after 1 January; 364 / 7 + 1 gives
    // week 53 of 2004.
    const sys_days thursday = day + days{4 - isoDay};
    const year_month_day t{thursday};
    const sys_days jan1{t.year() / January / 1};
    return {static_cast<int>(t.year()), static_cast<int>((thursday - jan1).count() / 7 + 1)};
}

std::string Name(const year_month_day& ymd) {
    return std::to_string(static_cast<int>(ymd.year())) + "-" +
           std::to_string(static_cast<unsigned>(ymd.month())) + "-" +
           std::to_string(static_cast<unsigned>(ymd.day()));
}

struct StationWeek {
    int year, week;
};

StationWeek StationWeekOf(const year_month_day& ymd) {
    // Each date needs a new state, because WeekOfYear may overwrite the year it finds there.
    EdidState state;
    state.productionDate.year = static_cast<std::uint16_t>(static_cast<int>(ymd.year()));
    state.productionDate.month = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month()));
    state.productionDate.day = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()));
    const int week = WeekOfYear(state, state.productionDate.year, state.productionDate.month,
                                state.productionDate.day);
    return {state.productionDate.year, week};
}

TEST(WeekOfYear, MatchesIsoOverEveryDateExceptTheTwoKnownKinds) {
    int sundayNewYears = 0, lateDecembers = 0;
    // The range stops before 2100, which DaysInMonth treats as a leap year; up to 2099 the plain
    // four-year rule agrees with the calendar.
    for (sys_days day = sys_days{1993y / January / 1}; day <= sys_days{2099y / December / 31};
         day += days{1}) {
        const year_month_day ymd{day};
        const StationWeek got = StationWeekOf(ymd);
        const weekday wd{day};
        const unsigned m = static_cast<unsigned>(ymd.month()), d = static_cast<unsigned>(ymd.day());
        const int y = static_cast<int>(ymd.year());
        // The weekday of the next New Year keeps out 30 December on a Tuesday. That year is
        // followed by a Thursday New Year, as in 2008, and there the station agrees with ISO on
        // week 1 of the next year.
        const weekday nextJan1{sys_days{year{y + 1} / January / 1}};
        // Every date of the two kinds differs from ISO in the documented way; every other
        // date is ISO.
        if (m == 1 && d == 1 && wd == Sunday) {
            // ISO counts this Sunday in the last week of the year before; the station keeps it in
            // its own year as week 0.
            EXPECT_EQ(got.week, 0) << Name(ymd);
            EXPECT_EQ(got.year, y) << Name(ymd);
            ++sundayNewYears;
        } else if (m == 12 && (d == 30 || d == 31) && (wd == Monday || wd == Tuesday) &&
                   (nextJan1 == Tuesday || nextJan1 == Wednesday)) {
            // ISO already calls these days week 1 of the next year. 31 December 2007 is a Monday
            // before a Tuesday New Year: the station says 53 of 2007, ISO says 1 of 2008.
            EXPECT_EQ(got.week, 53) << Name(ymd);
            EXPECT_EQ(got.year, y) << Name(ymd);
            ++lateDecembers;
        } else {
            const IsoWeek iso = IsoWeekOf(day);
            if (got.year != iso.year || got.week != iso.week)
                ADD_FAILURE() << Name(ymd) << ": station week " << got.week << " of " << got.year
                              << ", ISO week " << iso.week << " of " << iso.year;
        }
    }
    // Both kinds really occur in the range (1995, 2006, 2012 ... start on a Sunday).
    EXPECT_EQ(sundayNewYears, 15);
    EXPECT_GT(lateDecembers, 0);
}

TEST(WeekOfYear, ExamplesOfTheWeekRule) {
    struct Case {
        int y, m, d, week, storedYear;
        const char* text;
    };
    const Case cases[] = {
        {2003, 1, 1, 1, 2003, "1st of 2003"},   {2003, 1, 6, 2, 2003, "2nd of 2003"},
        {2005, 1, 1, 53, 2004, "53rd of 2004"}, {2006, 1, 1, 0, 2006, "0th of 2006"},
        {2006, 1, 2, 1, 2006, "1st of 2006"},   {2007, 12, 31, 53, 2007, "53rd of 2007"},
        {2008, 12, 29, 1, 2009, "1st of 2009"}, {2002, 12, 30, 53, 2002, "53rd of 2002"},
        {2003, 12, 29, 1, 2004, "1st of 2004"}, {2004, 2, 29, 9, 2004, "9th of 2004"},
    };
    for (const Case& c : cases) {
        EdidState state;
        // Only the year is preset, since it is the part the call may replace; month and day go in
        // as arguments.
        state.productionDate.year = static_cast<std::uint16_t>(c.y);
        EXPECT_EQ(WeekOfYear(state, c.y, c.m, c.d), c.week) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(state.productionDate.year, c.storedYear) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(state.weekText, c.text);
    }
}

TEST(WeekOfYear, SecondCallOnTheWrittenBackYearDiffers) {
    EdidState state;
    state.productionDate = {2005, 1, 0, 1};
    EXPECT_EQ(WeekOfYear(state, 2005, 1, 1), 53);
    // The first call left 2004 in the state, so this one asks about 1 January 2004, a Thursday in
    // week 1. A caller must keep the original year if it needs the week again.
    EXPECT_EQ(WeekOfYear(state, state.productionDate.year, 1, 1), 1);
    EXPECT_EQ(state.weekText, "1st of 2004");
}

TEST(WeekText, SuffixFollowsTheLastDigitOnly) {
    const std::pair<int, const char*> cases[] = {
        {1, "1st of 2004"},   {2, "2nd of 2004"},   {3, "3rd of 2004"},   {4, "4th of 2004"},
        {11, "11st of 2004"}, {12, "12nd of 2004"}, {13, "13rd of 2004"}, {21, "21st of 2004"},
        {22, "22nd of 2004"}, {33, "33rd of 2004"}, {40, "40th of 2004"},
    };
    for (const auto& [week, text] : cases) EXPECT_EQ(WeekText(week, 2004), text);
}

TEST(DaysInMonth, NoCenturyRule) {
    // The rule is divisibility by four alone, so 2100 gets 29 days where the Gregorian calendar
    // has 28.
    EXPECT_EQ(DaysInMonth(2100, 2), 29);
    EXPECT_EQ(DaysInMonth(2004, 2), 29);
    EXPECT_EQ(DaysInMonth(2003, 2), 28);
    const int expected[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(DaysInMonth(2003, m), expected[m - 1]) << m;
    // A month outside 1 to 12 yields 0 days.
    EXPECT_EQ(DaysInMonth(2003, 0), 0);
    EXPECT_EQ(DaysInMonth(2003, 13), 0);
}

class ApplyWeekTest : public ::testing::Test {
  protected:
    EdidContext Ctx() {
        EdidContext ctx(state, ui, language);
        // The flag is copied here, so a test must set snWeekFix before it calls Ctx.
        ctx.snWeekFix = snWeekFix;
        return ctx;
    }
    void SetDate(int y, int m, int d) {
        state.productionDate.year = static_cast<std::uint16_t>(y);
        state.productionDate.month = static_cast<std::uint16_t>(m);
        state.productionDate.day = static_cast<std::uint16_t>(d);
    }
    bool ChecksumsAgree(int slot) const {
        const EdidImage& image = state.Slot(slot).workingImage;
        // Each 128-byte block ends in its own checksum: byte 127 for the base block, byte 255 for
        // the extension. Both must be refreshed after stamping.
        return image[127] == BlockChecksum(image, 0) && image[255] == BlockChecksum(image, 128);
    }

    EdidState state;
    test::ScriptedSurface ui;
    MenuLanguage language = MenuLanguage::English;
    bool snWeekFix = false;
};

TEST_F(ApplyWeekTest, StampsAllThreeSlotsFromTheProductionDate) {
    // The two marker bytes differ in bit 6 alone, 0xC3 having it set and 0x83 not.
    state.Slot(1).workingImage[131] = 0xC3;  // carries the date in the extension
    state.Slot(2).workingImage[131] = 0x83;  // does not
    state.Slot(3).workingImage[40] = 0x77;
    SetDate(2005, 1, 1);
    auto ctx = Ctx();
    int repaints = 0;
    ctx.repaintMainScreen = [&] { ++repaints; };
    // Passing 0 makes ApplyWeek work out the week itself from the production date.
    ApplyWeek(ctx, 0);

    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(state.Slot(slot).workingImage[16], 53) << slot;
        // The year byte counts from 1990 and uses the written-back year: 2004 - 1990 = 14, not 15
        // for 2005.
        EXPECT_EQ(state.Slot(slot).workingImage[17], 14) << slot;
        EXPECT_TRUE(ChecksumsAgree(slot)) << slot;
    }
    EXPECT_EQ(state.productionDate.year, 2004);
    const EdidImage& marked = state.Slot(1).workingImage;
    EXPECT_EQ((std::array{marked[132], marked[133], marked[134]}), (std::array{14, 1, 1}));
    const EdidImage& unmarked = state.Slot(2).workingImage;
    EXPECT_EQ((std::array{unmarked[132], unmarked[133], unmarked[134]}), (std::array{0, 0, 0}));

    // One repaint covers all three slots.
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(state.weekFieldText, "53rd of 2004");
    ASSERT_NE(ui.LastPaint(1204), nullptr);
    EXPECT_EQ(ui.LastPaint(1204)->text, "53rd of 2004");
    EXPECT_EQ(ui.LastPaint(1204)->height, 28);  // the main screen's week field, black on teal
    EXPECT_EQ(ui.LastPaint(1204)->textColour, (Rgb{0, 0, 0}));
    EXPECT_EQ(ui.LastPaint(1204)->background, (Rgb{170, 220, 220}));
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"[Week Input] 53rd of 2004 (01/01)"});
}

TEST_F(ApplyWeekTest, GivenWeekKeepsTheLastWeekTextAndLogsInKorean) {
    language = MenuLanguage::Korean;
    SetDate(2003, 12, 29);
    auto ctx = Ctx();
    const int week = WeekOfYear(state, 2003, 12, 29);  // as the dialog does: 1 of 2004
    // The week must be handed over here. The state now holds 29 December 2004, and working it out
    // again would give week 53 instead of 1.
    ApplyWeek(ctx, week);
    EXPECT_EQ(state.Slot(1).workingImage[16], 1);
    EXPECT_EQ(state.Slot(1).workingImage[17], 14);
    EXPECT_EQ(ui.LogLines(), std::vector<std::string>{"[주차 입력] 1st of 2004 (12/29)"});
}

TEST_F(ApplyWeekTest, WeekZeroOfASundayNewYear) {
    SetDate(2006, 1, 1);
    auto ctx = Ctx();
    ApplyWeek(ctx, 0);
    // The 0 passed in asks for a calculation, and the calculated week is itself 0, which is
    // stamped like any other.
    EXPECT_EQ(state.Slot(2).workingImage[16], 0);
    EXPECT_EQ(state.Slot(2).workingImage[17], 16);
}

TEST_F(ApplyWeekTest, SnWeekFixOnlyShowsTheFilesWeek) {
    snWeekFix = true;
    state.Slot(1).workingImage[16] = 12;
    state.Slot(1).workingImage[17] = 15;
    state.Slot(1).workingImage[131] = 0xC0;
    const EdidState before = state;
    SetDate(2008, 6, 11);
    auto ctx = Ctx();
    ApplyWeek(ctx, 0);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(state.Slot(slot).workingImage, before.Slot(slot).workingImage) << slot;
    // Shown from slot 1's bytes: week 12, year 1990 + 15 = 2005. The production date's own week
    // would have been 24.
    EXPECT_EQ(state.weekFieldText, "12nd of 2005");
    EXPECT_EQ(state.productionDate.year, 2008);
    EXPECT_TRUE(ui.log.empty());
}

}  // namespace
}  // namespace orvane
