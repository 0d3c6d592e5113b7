// The rating label and box label check: the comparisons by mode and buyer, and the mismatch
// step of a write station with its three tries.
#include <gtest/gtest.h>

#include "serials/BuyerTable.h"
#include "serials/Mismatch.h"
#include "station/ProcessCycle.h"
#include "tests/cycle/CycleRig.h"

namespace orvane::test {
namespace {

struct MatchCase {
    const char* name;
    MismatchMode mode;
    int buyer;
    int dashStyle;
    std::string first, second;
    bool match;
};

const MatchCase kMatchCases[] = {
    {"Mode1OtherBuyer", MismatchMode::CompaqDellIbm, buyer::Morivex, 0, "AB12H0CY300101",
     "AB12H0CY300101", false},
    {"Mode1IbmKr", MismatchMode::CompaqDellIbm, buyer::IbmKr, 0, "A", "A", false},
    {"Mode1Dell", MismatchMode::CompaqDellIbm, buyer::Dell, 0, "CN0T4X00AB65", "CN0T4X00AB65",
     true},
    {"Mode1DellOther", MismatchMode::CompaqDellIbm, buyer::Dell, 0, "CN0T4X00AB65", "CN0T4X00AC65",
     false},
    // IBM: the long form's serial (11 on) against the short form's (2 on, or 3 on after a dash).
    {"IbmLongThenShort", MismatchMode::CompaqDellIbm, buyer::Ibm, 1, "1S6734AB11AV123Z", "55V123Z",
     true},
    {"IbmShortThenLong", MismatchMode::All, buyer::Ibm, 1, "55V123Z", "1S6734AB11AV123Z", true},
    {"IbmDashedThenLong", MismatchMode::All, buyer::Ibm, 0, "55-V123Z", "1S6734AB11AV123Z", true},
    {"IbmLongThenDashed", MismatchMode::All, buyer::Ibm, 0, "1S6734AB11AV123Z", "55-V123Z", true},
    {"IbmOtherSerial", MismatchMode::All, buyer::Ibm, 1, "1S6734AB11AV123Z", "55V124Z", false},
    {"IbmSameLength", MismatchMode::All, buyer::Ibm, 1, "1S6734AB11AV123Z", "1S6734AB11AV123Z",
     false},
    // HP: 'S' and the ten characters of the other label.
    {"HpSecondWithS", MismatchMode::All, buyer::Hp, 0, "CNC1234567", "SCNC1234567", true},
    {"HpFirstWithS", MismatchMode::All, buyer::HpNew, 0, "SCNC1234567", "CNC1234567", true},
    {"HpOther", MismatchMode::All, buyer::HpCompaq, 0, "CNC1234567", "SCNC1234568", false},
    // COMPAQ: an HP-layout box label is compared, any other is not.
    {"CompaqHpLayout", MismatchMode::CompaqDellIbm, buyer::Compaq, 0, "CNC1234567", "SCNC1234567",
     true},
    {"CompaqHpLayoutDiffers", MismatchMode::CompaqDellIbm, buyer::Compaq, 0, "CNC1234567",
     "SCNC1234568", false},
    {"CompaqOtherLayout", MismatchMode::CompaqDellIbm, buyer::Compaq, 0, "509XY12KA123",
     "XXXXXXXXXXXXXXXX", true},
    // SUN: the last n - 1 characters below 13, the last 10 at 18, 11 at 19; others pass.
    {"SunShort", MismatchMode::All, buyer::Sun, 0, "X0123456789A", "Y0123456789A", true},
    {"SunShortDiffers", MismatchMode::All, buyer::Sun, 0, "X0123456789A", "Y0123456789B", false},
    {"SunShortFirstShorter", MismatchMode::All, buyer::Sun, 0, "89A", "Y0123456789A", false},
    {"Sun18", MismatchMode::All, buyer::Sun, 0, "QQQQQQQQ0123456789", "RRRRRRRR0123456789", true},
    {"Sun19", MismatchMode::All, buyer::Sun, 0, "ZZZZZZZZ00123456789", "AAAAAAAA00123456789", true},
    {"Sun15PassesUncompared", MismatchMode::All, buyer::Sun, 0, "A", "012345678901234", true},
    // Own format: a 15-character label's check character is set aside.
    {"OwnFifteenAndFourteen", MismatchMode::All, buyer::Morivex, 0, "AB12H0CY300101",
     "AB12H0CY300101K", true},
    {"OwnDiffers", MismatchMode::All, buyer::Gateway, 0, "AB12H0CY300101", "AB12H0CY300102", false},
    {"PlainDell", MismatchMode::All, buyer::Dell, 0, "CN0T4X00AB65", "CN0T4X00AB65", true},
    {"PlainOther", MismatchMode::All, buyer::Nokia, 0, "ABC", "ABD", false},
};

TEST(Mismatch, LabelsAreComparedByModeAndBuyer) {
    for (const MatchCase& c : kMatchCases) {
        ScriptedSurface ui;
        MismatchContext ctx(ui, c.mode, c.buyer, c.dashStyle);
        EXPECT_EQ(CheckMismatch(ctx, c.first, c.second), c.match) << c.name;
        EXPECT_EQ(ui.LogLines()[0], "[BARCODE] Read 2nd Label : " + c.second) << c.name;
        EXPECT_EQ(ui.LogLines()[1], "[Mismatch] S/N #1: " + c.first + ",  S/N #2: " + c.second);
    }
}

TEST(Mismatch, HpLogsItsComparison) {
    ScriptedSurface ui;
    MismatchContext ctx(ui, MismatchMode::All, buyer::Hp, 0);
    CheckMismatch(ctx, "CNC1234567", "SCNC1234567");
    EXPECT_EQ(ui.LogLines().back(), "Mismatch Check HP");
}

// ---- the mismatch step at a write station ------------------------------------------------

constexpr const char* kFirst = "CN0T4X00AB65";
constexpr unsigned kPort2 = 0x1000;

CycleSettings MismatchStation() {
    CycleSettings s;
    s.mismatch = MismatchMode::CompaqDellIbm;
    return s;
}

TEST(MismatchStep, AnOkAsksForTheBoxLabelAtOnceWithoutBlinking) {
    CycleRig rig(MismatchStation());
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.Scan(kFirst);
    EXPECT_EQ(rig.ui.verdicts, (std::vector<int>{9, 1, 11}));
    EXPECT_TRUE(rig.ui.timers.empty());
    EXPECT_TRUE(rig.S().mismatchPending);
    EXPECT_EQ(rig.S().firstLabel, kFirst);

    rig.outputs.clear();
    rig.Scan(kFirst);
    EXPECT_EQ(rig.ui.verdicts.back(), 14);
    EXPECT_EQ(rig.Count("[MISMATCH] Mismatch Check Good !!!"), 1);
    EXPECT_EQ(rig.Count("[DIO] Scanner #2 On"), 1);
    EXPECT_EQ(rig.Pulses(kDioSecondScanner), 1);
    EXPECT_EQ(rig.outputs.back().ms - rig.outputs.front().ms, 800u);
    EXPECT_FALSE(rig.S().mismatchPending);
    EXPECT_EQ(rig.Count("[DDC] Processing...."), 2);  // the box label wrote nothing
}

TEST(MismatchStep, ThreeFailuresEndTheStepAndTwoThenAMatchIsOk) {
    struct Case {
        std::vector<std::string> seconds;
        std::vector<int> verdicts;  // after the first label's
        bool pendingAfter;
    };
    const Case cases[] = {
        {{"X1", "X2", "X3"}, {11, 13, 11, 13, 11, 13}, false},
        {{"X1", "X2", kFirst}, {11, 13, 11, 13, 11, 14}, false},
        {{"X1", "X2"}, {11, 13, 11, 13}, true},
    };
    for (const Case& c : cases) {
        CycleRig rig(MismatchStation());
        ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
        rig.Scan(kFirst);
        rig.ui.verdicts.clear();
        for (const std::string& second : c.seconds) rig.Scan(second);
        EXPECT_EQ(rig.ui.verdicts, c.verdicts);
        EXPECT_EQ(rig.S().mismatchPending, c.pendingAfter);
        EXPECT_EQ(rig.Count("[DDC] Processing...."), 2);
    }
}

// After a unit whose box label failed three times, the next unit has its three tries again.
TEST(MismatchStep, TheNextUnitHasThreeTriesAgain) {
    CycleRig rig(MismatchStation());
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.Scan(kFirst);
    for (const char* second : {"X1", "X2", "X3"}) rig.Scan(second);
    ASSERT_FALSE(rig.S().mismatchPending);
    rig.Scan("CN0T4X00AC65");
    ASSERT_TRUE(rig.S().mismatchPending) << rig.ui.log;
    rig.Scan("X4");
    EXPECT_TRUE(rig.S().mismatchPending);  // one failure is not the end
    rig.Scan("CN0T4X00AC65");
    EXPECT_EQ(rig.ui.verdicts.back(), 14);
}

// A unit that failed on the bus asks for no second label.
TEST(MismatchStep, NgOpensNoMismatchStep) {
    CycleRig rig(MismatchStation());
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.MonitorAt(2, sim::DdcLine::Digital).Faults().sdaHeldLow = true;
    rig.Scan(kFirst);
    EXPECT_EQ(rig.ui.verdicts, (std::vector<int>{9, 3}));
    EXPECT_FALSE(rig.S().mismatchPending);
}

}  // namespace
}  // namespace orvane::test
