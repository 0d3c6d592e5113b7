// The unit report after an OK cycle: its text by station and buyer, the P/O range check and
// what each station sends.
#include <gtest/gtest.h>

#include "tests/tolva/TolvaBench.h"

namespace orvane::test {
namespace {

// Checks the static QcUnitText on its own, with no bench. The start serial, unit text and date
// bytes stay fixed, so a difference between two results comes only from the buyer, the colour mode
// or s.
TEST(TolvaReport, AQcStationReportsTheTextOfItsBuyer) {
    struct Case {
        int buyer;
        bool colour;
        const char* s;
        const char* expected;
    };
    // P = P/O start serial, T = unit serial text, week byte 24, year byte 13.
    const std::string p = "ABCDEFGHIJKLMNOPQRST";
    const std::string t = "T0123456789";
    // Reading the rows: buyer 1 with colour data takes eight characters of p and then s, without
    // it t alone. Buyer 3 looks into s: S99X5678 gives six characters of p and the last four of s,
    // while S12X5678 gives four of p and the whole of s. Buyer 17 builds S, K, 3, 24, ABCD, where
    // 3 is the last digit of year byte 13 and 24 is the week. Buyer 31 puts s into t after its
    // sixth character.
    for (const Case& c : {Case{1, true, "S123", "ABCDEFGHS123"},
                          Case{1, false, "S123", "T0123456789"},
                          Case{2, false, "S123", "S123T0123456789"},
                          Case{28, false, "S1", "S1T0123456789"},
                          Case{3, false, "S99X5678", "ABCDEF5678"},
                          Case{3, false, "S12X5678", "ABCDS12X5678"},
                          Case{3, false, "S123", "ABCDEFS123"},
                          Case{7, false, "S123", "ABCDEFGHIJKLMNOPS123"},
                          Case{10, true, "S1234567", "ABCDEF4567"},
                          Case{12, true, "S123", "ABCDEFS123"},
                          Case{13, false, "S123", "T0123456789"},
                          Case{11, true, "S123", "S123"},
                          Case{11, false, "S123", "T0123456789"},
                          Case{17, false, "K12ABCD", "SK324ABCD"},
                          Case{20, false, "S1", "ABCDEFGHIJS1"},
                          Case{21, false, "S1", "ABCDEFT0123456789"},
                          Case{22, false, "S1", "ABCDEFGHIT0123456789"},
                          Case{26, false, "S1234567", "ABCDEFGHI324S12345"},
                          Case{31, false, "S1", "T01234S156789"},
                          Case{5, false, "S1", "T0123456789"},
                          Case{29, false, "S1", "T0123456789"}}) {
        // A fresh set of inputs for each row, so nothing carries over from the buyer before.
        TolvaLink::QcInputs in;
        in.buyerIndex = c.buyer;
        in.colourDataMode = c.colour;
        in.s = c.s;
        in.p = p;
        in.t = t;
        in.weekByte = 24;
        in.yearByte = 13;
        EXPECT_EQ(TolvaLink::QcUnitText(in), c.expected) << "buyer " << c.buyer;
    }
    TolvaLink::QcInputs dash;
    dash.buyerIndex = 30;
    // Nine characters with the dash in eighth place: the result keeps the first eight, dash
    // included, and t follows.
    dash.p = "1234567-9";
    dash.t = "T1";
    EXPECT_EQ(TolvaLink::QcUnitText(dash), "1234567-T1");
    TolvaLink::QcInputs shortSerials;  // nothing to take from: no crash, the parts there are
    shortSerials.buyerIndex = 17;
    // The S is a fixed letter of this buyer's layout; the zeros stand where the year digit and the
    // two week digits go, since no date bytes were set.
    EXPECT_EQ(TolvaLink::QcUnitText(shortSerials), "S000");
}

// Runs the whole ReportUnit path at the bench's default station type and compares what reached the
// line. The text starts from unit.input here, not from the serial text a QC station uses.
TEST(TolvaReport, OtherStationsReportTheInputByTheirBuyersRules) {
    struct Case {
        int buyer;
        const char* input;
        const char* poStart;
        const char* rangeStart;
        const char* sent;
        bool headLost;
    };
    // Buyers 10 and 14 drop the leading S of an eleven-character input, but ten characters pass
    // unchanged. Buyer 26 joins an eight-character head to the last nine of the input: X123456789
    // with ABCDEFGHIJKLMNOPQR gives ABCDEFGH123456789. A P/O start of three characters is too
    // short for a head, so the unit's range start supplies it. If that is short too, what there is
    // goes out and the lost head is logged. An input of eighteen characters needs no head.
    for (const Case& c :
         {Case{10, "S1234567890", "", "", "1234567890", false},
          Case{14, "S1234567890", "", "", "1234567890", false},
          Case{15, "S1234567890", "", "", "S1234567890", false},
          Case{10, "S123456789", "", "", "S123456789", false},
          Case{26, "X123456789", "ABCDEFGHIJKLMNOPQR", "", "ABCDEFGH123456789", false},
          Case{26, "X123456789", "ABC", "RANGE-START-12345", "RANGE-ST123456789", false},
          Case{26, "X123456789", "", "SHORT", "SHORT123456789", true},
          Case{26, "123456789012345678", "", "", "123456789012345678", false},
          Case{2, "CN12345678", "", "", "CN12345678", false}}) {
        TolvaBench b(TolvaHardware::NewRs232, TolvaReply::No);
        b.serial.buyerIndex = c.buyer;
        b.link.poStartSerial = c.poStart;
        TolvaUnit unit;
        unit.input = c.input;
        unit.rangeStart = c.rangeStart;
        b.link.ReportUnit(unit);
        EXPECT_EQ(b.line.SentMessages(false), std::vector<std::string>{c.sent}) << c.input;
        EXPECT_EQ(b.station.Logged("[TOLVA] Serial Head is lost !!!"), c.headLost) << c.input;
        EXPECT_EQ(b.serial.unitSerialText, "");
    }
}

// The dialog mode tells which end was passed: ABC00099 lies below the start and opens mode 4,
// ABC00201 lies above the end and opens mode 3.
TEST(TolvaReport, AUnitOutsideTheRangeGoesOnlyWithTheOperatorsYes) {
    struct Case {
        const char* unit;
        int mode;  // 0: in range, no dialog
        bool yes;
    };
    for (const Case& c :
         {Case{"ABC00150", 0, false}, Case{"ABC00099", 4, true}, Case{"ABC00201", 3, true},
          Case{"ABC00099", 4, false}, Case{"ABC00201", 3, false}}) {
        TolvaBench b(TolvaHardware::NewRs232, TolvaReply::No);
        b.link.poRangeReceived = true;
        b.link.poStartSerial = "ABC00100";
        b.link.poEndSerial = "ABC00200";
        // The answer the operator will give if a dialog opens; the in-range row has it at no and
        // is still sent.
        b.station.confirm = c.yes;
        TolvaUnit unit;
        unit.input = c.unit;
        b.link.ReportUnit(unit);
        // An assertion that stops the test, because dialogs[0] is read just below.
        ASSERT_EQ(b.station.dialogs.size(), c.mode ? 1u : 0u) << c.unit;
        if (c.mode) {
            EXPECT_EQ(b.station.dialogs[0].mode, c.mode);
            // The dialog shows only the bound that was broken: the start serial for mode 4, the
            // end serial for mode 3.
            EXPECT_EQ(b.station.dialogs[0].po, c.mode == 4 ? "ABC00100" : "ABC00200");
            EXPECT_EQ(b.station.dialogs[0].unit, c.unit);
        }
        const bool sent = c.mode == 0 || c.yes;
        EXPECT_EQ(b.line.sent.size(), sent ? 1u : 0u) << c.unit;
        EXPECT_EQ(b.station.Logged("[TOLVA] Canceled to send TOLVA !!!"), !sent) << c.unit;
    }
}

// Read and QC stations send the stored label first and then the unit, and use the label up. A
// Write station sends the unit alone and leaves a stored label in place. Without a label a QC
// station sends nothing, and a Service station stays silent too.
TEST(TolvaReport, WhatEachStationSends) {
    struct Case {
        StationType station;
        const char* storedLabel;
        std::vector<std::pair<std::string, int>> sent;  // message, kind
        bool labelCleared;
    };
    for (const Case& c :
         {Case{StationType::Write, "", {{"UNIT01", kTolvaPlain}}, true},
          Case{StationType::Write, "12345678", {{"UNIT01", kTolvaPlain}}, false},
          Case{StationType::Read, "", {{"UNIT01", kTolvaPlain}}, true},
          Case{StationType::Read,
               "12345678",
               {{"12345678", kTolvaPlain}, {"UNIT01", kTolvaUnitReport}},
               true},
          Case{StationType::QC,
               "12345678",
               {{"12345678", kTolvaPlain}, {"UNIT01", kTolvaUnitReport}},
               true},
          Case{StationType::QC, "", {}, true}, Case{StationType::Service, "", {}, true}}) {
        TolvaBench b(TolvaHardware::NewRs232, TolvaReply::No);
        b.settings.stationType = c.station;
        // Buyer 5 reports the unit serial text unchanged, so the QC rows can expect the same
        // UNIT01 as the others, which take it from the input.
        b.serial.buyerIndex = 5;
        b.serial.unitSerialText = "UNIT01";
        TolvaUnit unit;
        unit.input = "UNIT01";
        unit.lastTolvaLabel = c.storedLabel;
        const std::uint64_t before = b.clock.NowMs();
        b.link.ReportUnit(unit);
        const std::string what = std::to_string(int(c.station)) + "/" + c.storedLabel;
        // Must hold before the loop, which indexes both lists by the same position.
        ASSERT_EQ(b.line.sent.size(), c.sent.size()) << what;
        for (std::size_t i = 0; i < c.sent.size(); ++i)
            EXPECT_EQ(FrameMessage(b.line.sent[i], false), c.sent[i].first) << what;
        EXPECT_EQ(unit.lastTolvaLabel.empty(), c.labelCleared) << what;
        // The bench clock moves 200 ms when a label and a unit both go out, and not at all for one
        // message or none.
        EXPECT_EQ(b.clock.NowMs() - before, c.sent.size() == 2 ? 200u : 0u) << what;
        EXPECT_EQ(b.serial.unitSerialText, "");
    }
}

TEST(TolvaReport, TheUnitAfterALabelThatFailedWaitsInTheQueue) {
    TolvaBench b(TolvaHardware::NewRs232, TolvaReply::No);
    b.settings.stationType = StationType::Read;
    // The line still records each attempt in sent although the send fails, which is why one entry
    // is expected below.
    b.line.sendWorks = false;
    TolvaUnit unit;
    unit.input = "UNIT01";
    unit.lastTolvaLabel = "12345678";
    b.link.ReportUnit(unit);
    EXPECT_EQ(b.line.sent.size(), 1u) << "the unit is not tried after its label failed";
    // Both messages are pending: the label that failed and, behind it at index 1, the unit, which
    // keeps its unit report kind.
    EXPECT_EQ(b.link.Queue().Pending(), 2);
    EXPECT_EQ(b.link.Queue().At(1).kind, kTolvaUnitReport);
}

TEST(TolvaReport, NothingGoesOutWhileTheLinkIsDisconnected) {
    TolvaBench b;
    b.settings.tolvaInUse = false;
    b.serial.unitSerialText = "UNIT01";
    TolvaUnit unit;
    unit.input = "UNIT01";
    b.link.ReportUnit(unit);
    EXPECT_TRUE(b.line.sent.empty());
    // The serial text is cleared even though nothing was sent, so it cannot carry over to the next
    // unit.
    EXPECT_EQ(b.serial.unitSerialText, "");
}

TEST(TolvaReport, AQcStationAsksForTheDisplayText) {
    TolvaBench b(TolvaHardware::NewRs232, TolvaReply::No);
    b.settings.stationType = StationType::QC;
    b.serial.buyerIndex = 2;
    b.serial.unitSerialText = "T99";
    b.station.displayText = "1234";
    TolvaUnit unit;
    unit.lastTolvaLabel = "12345678901234";
    b.link.ReportUnit(unit);
    // Buyer 2 puts the s text before the unit text. The display text 1234 takes the place of s, so
    // 1234 and T99 become 1234T99, sent after the label.
    EXPECT_EQ(b.line.SentMessages(false), (std::vector<std::string>{"12345678901234", "1234T99"}));
}

}  // namespace
}  // namespace orvane::test
