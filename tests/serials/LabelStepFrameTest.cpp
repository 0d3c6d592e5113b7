// The label step around the families: when it stamps nothing, the dates a label may move,
// the range text of a checked 15-character label, and what a refused unit leaves behind.
#include <gtest/gtest.h>

#include "serials/LabelAlphabets.h"
#include "tests/serials/LabelRig.h"

namespace orvane::test {
namespace {

using namespace label_result;

constexpr const char* kOwn = "LHWELS021592DB.ddc";
constexpr const char* kDel = "LHWDELA0D814DC.ddc";
constexpr const char* kWeekChanged = "Warning\nChanged Week by Barcode in AutoModelChange System";

void Mvx(EdidImage& image) { SetMaker(image, "MVX"); }

TEST(LabelStepFrame, StampsNothingWhereTheStationWritesNoSerial) {
    struct Case {
        const char* name;
        const char* file;
        bool snWeekFix;
        StationType station;
    };
    for (const Case& c : {Case{"no serial descriptor", "LHWELS24008EF1.ddc", false,
                               StationType::Write},
                          Case{"S/N & week fix", kOwn, true, StationType::Write},
                          Case{"QC station", kOwn, false, StationType::QC}}) {
        SCOPED_TRACE(c.name);
        LabelRig rig;
        rig.Load(c.file, Mvx);
        rig.edidContext.snWeekFix = c.snWeekFix;
        rig.ctx.stationType = c.station;
        rig.edid.Slot(1).savedImage.fill(0);

        EXPECT_EQ(rig.Scan("AB12H0CY300101"), Accepted);
        EXPECT_EQ(rig.Working(), rig.loaded);
        EXPECT_EQ(rig.edid.Slot(1).savedImage[8], rig.loaded[8]);  // the copy is still taken
        EXPECT_EQ(rig.ui.log, "");
    }
}

TEST(LabelStepFrame, OwnFormatMonthLetterOneMonthOffMovesTheDateWithinTheWeek) {
    struct Case {
        const char* name;
        SystemTime station;
        AutoModelChangeMode mode;
        const char* label;
        int result;
        SystemTime after;
    };
    const Case cases[] = {
        // 1 March 2005 (Tuesday) and 28 February (Monday) share week 9.
        {"previous month", {2005, 3, 0, 1}, AutoModelChangeMode::ModelAndWeek,
         "AB12H0CY200101", Accepted, {2005, 2, 0, 28}},
        // 31 March (Thursday) and 1 April (Friday) share week 13.
        {"next month", {2005, 3, 0, 31}, AutoModelChangeMode::ModelAndWeek, "AB12H0CY400101",
         Accepted, {2005, 4, 0, 1}},
        // 7 March is a Monday: 28 February lies in the week before.
        {"other week", {2005, 3, 0, 7}, AutoModelChangeMode::ModelAndWeek, "AB12H0CY200101",
         DateMismatch, {2005, 3, 0, 7}},
        {"model change only", {2005, 3, 0, 1}, AutoModelChangeMode::ModelOnly,
         "AB12H0CY200101", DateMismatch, {2005, 3, 0, 1}},
        // A month character that is no month letter names no month the week rule takes.
        {"no month letter", {2005, 3, 0, 1}, AutoModelChangeMode::ModelAndWeek,
         "AB12H0CYD00101", DateMismatch, {2005, 3, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelRig rig;
        rig.Load(kOwn, Mvx, c.station);
        rig.ctx.autoModelChange = c.mode;
        const int week = rig.Working()[16];
        const std::string weekText = rig.edid.weekText;

        EXPECT_EQ(rig.Scan(c.label), c.result);
        const SystemTime& date = rig.edid.productionDate;
        EXPECT_EQ(date.year, c.after.year);
        EXPECT_EQ(date.month, c.after.month);
        EXPECT_EQ(date.day, c.after.day);
        EXPECT_EQ(rig.Working()[16], week);  // the week is the same by the rule
        EXPECT_EQ(rig.edid.weekText, weekText);
        EXPECT_TRUE(rig.ui.boxes.empty());
    }
}

TEST(LabelStepFrame, Dell20LabelDateReplacesTheStationDateUnderModelAndWeekChange) {
    LabelRig rig;
    rig.Load(kDel);
    rig.ctx.autoModelChange = AutoModelChangeMode::ModelAndWeek;

    // Year digit '5', month letter '4', day letter '5': 5 April 2005, week 14.
    EXPECT_EQ(rig.Scan("CN0FX4F7A87655450A12"), Accepted);
    EXPECT_EQ(rig.edid.productionDate.month, 4);
    EXPECT_EQ(rig.edid.productionDate.day, 5);
    EXPECT_EQ(rig.edid.productionDate.year, 2005);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(rig.Working(slot)[16], 14);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, kWeekChanged);
    EXPECT_EQ(SerialText(rig.Working()), "FX4F75450A12\n");
    EXPECT_TRUE(rig.ui.LogContains("[Week Input] 14th of 2005 (04/05)"));
}

TEST(LabelStepFrame, Dell20LabelWithoutAMonthLetterChangesNothing) {
    for (const char* label : {"CN0FX4F7A87655D30A12" /* no month */,
                              "CN0FX4F7A876553W0A12" /* no day */}) {
        SCOPED_TRACE(label);
        LabelRig rig;
        rig.Load(kDel);
        rig.ctx.autoModelChange = AutoModelChangeMode::ModelAndWeek;
        EXPECT_EQ(rig.Scan(label), DateMismatch);
        EXPECT_EQ(rig.edid.productionDate.month, 3);
        EXPECT_EQ(rig.edid.productionDate.day, 3);
        EXPECT_EQ(rig.Working(), rig.loaded);
        EXPECT_TRUE(rig.ui.boxes.empty());
    }
}

TEST(LabelStepFrame, WeekFromSerialTextFollowsTheMonitorsDellText) {
    struct Case {
        const char* text;  // text bytes 5, 6, 7: year digit, month letter, day letter
        int month, day, week;
        bool box;
    };
    for (const Case& c : {Case{"FX4F7545", 4, 5, 14, true}, Case{"FX4F7533", 3, 3, 9, false},
                          Case{"FX4F75D5", 3, 3, 9, false}}) {
        SCOPED_TRACE(c.text);
        LabelRig rig;
        rig.Load(kDel);
        rig.edidContext.language = MenuLanguage::Korean;
        EdidImage& read = rig.edid.Slot(1).readBackImage;
        read = rig.Working();
        for (int i = 0; i < 8; ++i) read[72 + 5 + i] = c.text[i];

        WeekFromSerialText(rig.ctx);
        EXPECT_EQ(rig.edid.productionDate.month, c.month);
        EXPECT_EQ(rig.edid.productionDate.day, c.day);
        EXPECT_EQ(rig.Working()[16], c.week);
        ASSERT_EQ(rig.ui.boxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(rig.ui.boxes[0].text,
                      "주의!!!\n자동모델변경시 주차가 바코드 기준으로 변경되었습니다.");
        }
    }
}

TEST(LabelStepFrame, RangeCheckSeesAChecked15CharacterLabelAs14) {
    LabelRig rig;
    rig.Load(kOwn, Mvx);
    rig.ctx.autoModelChange = AutoModelChangeMode::ModelAndWeek;
    rig.ctx.rangeCheckOn = true;
    rig.serial.range = {"AB12H0CY300100", "AB12H0CY300101"};

    EXPECT_EQ(rig.Scan("AB12H0CY300101L"), Accepted);
    EXPECT_EQ(rig.Scan("AB12H0CY300102A"), OutOfRange);  // wrong check character: all 15
    EXPECT_EQ(rig.ui.LogLines().back(), std::string(122, '-'));
}

TEST(LabelStepFrame, NewCompaqKeepsTheLabelForTheReportAndPacksByte23) {
    LabelRig rig;
    rig.Load("LHWCPQ28262635.ddc", [](EdidImage& image) {
        image[72 + 3] = 0x0D;
        image[23] = 0xFF;
    });
    ASSERT_EQ(rig.serial.buyerIndex, 3);
    EXPECT_EQ(rig.Scan("509XY12KA123"), Accepted);
    EXPECT_EQ(rig.serial.unitSerialText, "509XY12KA123");
    EXPECT_EQ(rig.colourLabel, "509XY12KA123");
    EXPECT_EQ(rig.colourChecks, 1);
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(rig.Working(slot)[23], 0xE0 | 24);  // 'X'
}

// The colour check carries the monitor's bytes into the images before it judges them. A
// refused monitor's bytes must not reach the next unit, also when the next label's family
// (HP's two-digit week labels) runs no colour check of its own.
TEST(LabelStepFrame, ARefusedMonitorsColourBytesNeverReachTheNextUnit) {
    LabelRig rig;
    rig.Load("LHWHWP30130619.ddc", [](EdidImage& image) { image[72 + 3] = 0x0E; });
    rig.ctx.colour.check = [&rig] {
        for (EdidSlot& slot : rig.edid.slots)
            for (int i = 25; i <= 32; ++i) slot.workingImage[i] = 0x77;
        return -2;
    };
    EXPECT_EQ(rig.Scan("KRAKI0C567"), ColourData);
    EXPECT_EQ(rig.Scan("KRA509B234"), Accepted);
    for (int slot = 1; slot <= 3; ++slot)
        for (int i = 25; i <= 32; ++i)
            EXPECT_EQ(rig.Working(slot)[i], rig.loaded[i]) << "slot " << slot << " cell " << i;
}

TEST(LabelStepFrame, CheckCharacterOfTheOwnFormatLabel) {
    // S = 6 v13 + v12 + v11 + v10 + v9 + m, m the value of position 8 ('A' counts 10), and
    // the letter at S mod 19 of "EDYBVJFXAKLMRNPZTWH".
    EXPECT_EQ(LabelCheckCharacter("AB12H0CY300101"), 'L');  // 6 + 1 + 3 = 10
    EXPECT_EQ(LabelCheckCharacter("AB12H0CYA00000"), 'L');  // 'A' = 10
    EXPECT_EQ(LabelCheckCharacter("AB12H0CY399999"), 'W');  // 54 + 36 + 3 = 93, 93 mod 19 = 17
    // Any scanned text is asked before its characters are checked; it never reads outside
    // the check letters (-33 counts as 5).
    EXPECT_EQ(LabelCheckCharacter("--------------"), 'J');
}

}  // namespace
}  // namespace orvane::test
