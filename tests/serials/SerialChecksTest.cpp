// The P/O range check and the duplicate and sequence check.
#include <gtest/gtest.h>

#include "serials/BuyerTable.h"
#include "serials/SerialChecks.h"
#include "tests/serials/LabelRig.h"

namespace orvane::test {
namespace {

TEST(CheckSerialRange, ComparesTheLabelWithTheRunningPo) {
    // The defaults describe a label inside the range at a station that checks it, so each row
    // names only what it changes.
    struct Case {
        const char* name;
        StationType station = StationType::Write;
        AutoModelChangeMode mode = AutoModelChangeMode::ModelAndWeek;
        bool on = true;
        int buyer = 0;
        const char* start = "ABC00100";
        const char* end = "ABC00200";
        // Labels are compared as text, not as numbers. ABC0015 lies inside ABC00100 to ABC00200
        // because its sixth and seventh characters, 1 and 5, put it after ABC00100, and the 1 puts
        // it before ABC00200.
        const char* label = "ABC00150";
        bool inRange = true;
        // False where the check is skipped: the label then passes, even one like ZZZ, and nothing
        // is logged.
        bool logged = true;
    };
    // An empty range does not switch the check off: any label sorts after an empty end, so it is
    // refused. For SUN, X1509PE2150 becomes ABCDEFGX plus 1509PE2150, which lies between ...PE210
    // and ...PE2199, while ...PE2250 sorts past the end. The same short label from another buyer
    // is compared as it stands, and its X sorts after the A of the range.
    const Case cases[] = {
        {.name = "inside"},
        {.name = "shorter label sorts inside", .label = "ABC0015"},
        {.name = "first", .label = "ABC00100"},
        {.name = "last", .label = "ABC00200"},
        {.name = "past the end", .label = "ABC00201", .inRange = false},
        {.name = "before the start", .label = "ABC00099", .inRange = false},
        {.name = "empty range", .start = "", .end = "", .inRange = false},
        {.name = "QC never checks", .station = StationType::QC, .label = "ZZZ", .logged = false},
        {.name = "Service never checks", .station = StationType::Service, .label = "ZZZ",
         .logged = false},
        {.name = "without model change", .mode = AutoModelChangeMode::None, .label = "ZZZ",
         .logged = false},
        {.name = "check off", .on = false, .label = "ZZZ", .logged = false},
        // SUN's 17-character range start: 8 of its characters and the label's last 10.
        {.name = "SUN short label", .buyer = buyer::Sun, .start = "ABCDEFGX1509PE210",
         .end = "ABCDEFGX1509PE2199", .label = "X1509PE2150"},
        {.name = "SUN short label past", .buyer = buyer::Sun, .start = "ABCDEFGX1509PE210",
         .end = "ABCDEFGX1509PE2199", .label = "X1509PE2250", .inRange = false},
        {.name = "SUN long label as it is", .buyer = buyer::Sun, .start = "ABCDEFGX1509PE2100",
         .end = "ABCDEFGX1509PE2199", .label = "ABCDEFGX1509PE2150"},
        {.name = "other buyer, long range", .start = "ABCDEFGX1509PE210",
         .end = "ABCDEFGX1509PE2199", .label = "X1509PE2150", .inRange = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelRig rig;
        rig.ctx.stationType = c.station;
        rig.ctx.autoModelChange = c.mode;
        rig.ctx.rangeCheckOn = c.on;
        rig.serial.buyerIndex = c.buyer;
        rig.serial.range = {c.start, c.end};

        EXPECT_EQ(CheckSerialRange(rig.ctx, c.label), c.inRange);
        // The whole log is compared, in order. The range line is expected for passing labels too,
        // and a skipped check must leave the log empty.
        std::vector<std::string> expected;
        if (c.logged)
            expected.push_back(std::string("[BARCODE] Check Serial No Range...: ") + c.start +
                               " ~ " + c.end);
        // A refusal adds two lines after the range line: the error and a rule of 122 dashes.
        if (!c.inRange) {
            expected.push_back(
                "[BARCODE] Serial No Out of Range... Check P/O No. !!!   ERROR !!!");
            expected.push_back(std::string(122, '-'));
        }
        EXPECT_EQ(rig.ui.LogLines(), expected);
    }
}

TEST(CheckSequence, RepeatAndGapStopForTheOperatorInTheMenuLanguage) {
    struct Case {
        MenuLanguage language;
        const char* previous;
        const char* expected;
        SequenceMode mode;
        const char* firstValue;
        const char* log;
    };
    // The scanned serial is A100 in every row. In the first two it equals the previous serial and
    // also misses the expected A101, so the repeat has to win over the gap. In the last two it
    // differs from both A098 and A099, which makes it out of sequence.
    const Case cases[] = {
        {MenuLanguage::English, "A100", "A101", SequenceMode::Duplicate, "Duplicate!!",
         "[DDC] !! Check : Serial no. Duplicate !!"},
        {MenuLanguage::Korean, "A100", "A101", SequenceMode::Duplicate, "중복",
         "[DDC] !! Check : Serial no. 중복 !!"},
        {MenuLanguage::English, "A098", "A099", SequenceMode::OutOfSequence, "A099",
         "[DDC] !! Check : Serial no. out of sequence !!"},
        {MenuLanguage::Korean, "A098", "A099", SequenceMode::OutOfSequence, "A099",
         "[DDC] !! Check : Serial no. 범위에 벗어남."},
    };
    for (const Case& c : cases) {
        // Both answers run on every row, because the verdict and the log line must be the same
        // whether the operator takes or refuses the unit.
        for (DialogResult answer : {DialogResult::Ok, DialogResult::Cancel}) {
            LabelRig rig;
            rig.edidContext.language = c.language;
            rig.serial.barcode = {c.expected, c.previous, "A100", 4};
            // The answer must be queued before CheckSequence runs, since the dialog is answered
            // during that call.
            rig.dialogAnswers.push_back(answer);
            EXPECT_EQ(CheckSequence(rig.ctx), answer == DialogResult::Ok);
            // Stops here if no dialog was opened, because the lines below read the first entry.
            ASSERT_EQ(rig.dialogs.size(), 1u);
            EXPECT_EQ(rig.dialogs[0].mode, c.mode);
            EXPECT_EQ(rig.dialogs[0].firstValue, c.firstValue);
            EXPECT_EQ(rig.dialogs[0].secondValue, "A100");
            EXPECT_EQ(rig.ui.verdicts, std::vector<int>{8});
            EXPECT_EQ(rig.ui.LogLines(), std::vector<std::string>{c.log});
        }
    }
}

TEST(CheckSequence, ReadStationsAndTheExpectedSerialGoOnWithoutAsking) {
    // These serials form the same repeat that stops the unit in the test above; only the Read
    // station type lets it through.
    LabelRig read;
    read.ctx.stationType = StationType::Read;
    read.serial.barcode = {"A101", "A100", "A100", 4};
    EXPECT_TRUE(CheckSequence(read.ctx));

    // The scanned serial, third in the list, equals the expected one, first in the list, so there
    // is nothing to ask.
    LabelRig next;
    next.serial.barcode = {"A101", "A100", "A101", 4};
    EXPECT_TRUE(CheckSequence(next.ctx));
    // Returning true is not enough: neither rig may have opened a dialog, shown a verdict or
    // logged a line.
    for (LabelRig* rig : {&read, &next}) {
        EXPECT_TRUE(rig->dialogs.empty());
        EXPECT_TRUE(rig->ui.verdicts.empty());
        EXPECT_EQ(rig->ui.log, "");
    }
}

TEST(CheckSequence, NobodyToAnswerRefusesTheUnit) {
    LabelRig rig;
    // Without a runner the repeat cannot be put to anyone, and the check falls to refusal instead
    // of letting the unit pass.
    rig.ctx.runSequenceDialog = nullptr;
    rig.serial.barcode = {"A101", "A100", "A100", 4};
    EXPECT_FALSE(CheckSequence(rig.ctx));
}

}  // namespace
}  // namespace orvane::test
