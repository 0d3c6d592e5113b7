// The TOLVA link's queue, sends, replies and label check, on a scripted line.
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tests/tolva/TolvaBench.h"

namespace orvane::test {
namespace {

TEST(TolvaSend, RepliesForPoLabelsOnlyLetAUnitReportGoAtOnce) {
    TolvaBench b(TolvaHardware::NewRs232, TolvaReply::OnlyPo);
    EXPECT_TRUE(b.link.Enqueue("ABC", kTolvaPlain, true));
    // With OnlyPo the kind of message decides whether Enqueue waits. No reply is scripted here, so
    // success also shows that none was needed.
    EXPECT_EQ(b.line.receives, 0) << "no reply awaited for a unit report";
    EXPECT_EQ(b.line.sent.size(), 1u);
    EXPECT_EQ(b.station.panel.counter, "[001/001]");

    // Forty spaces are a P/O reply with both 20-character fields blank. That is enough to complete
    // the exchange, as this test is about the waiting and not about the range.
    b.line.Reply(std::string(20, ' ') + std::string(20, ' '), false);
    EXPECT_TRUE(b.link.Enqueue("12345678", kTolvaPoLabel, true));
    EXPECT_EQ(b.line.receives, 1) << "a P/O label waits for its range";
    EXPECT_EQ(b.station.panel.counter, "[002/002]");
}

TEST(TolvaSend, EachKindWaitsForItsReplies) {
    // On the old line a unit report and a P/O label need two replies, a plain message one. The new
    // line needs one for each kind.
    struct Case {
        TolvaHardware hardware;
        int kind;
        int replies;  // what completes the message
    };
    for (const Case& c : {Case{TolvaHardware::OldRs422, kTolvaUnitReport, 2},
                          Case{TolvaHardware::NewRs232, kTolvaUnitReport, 1},
                          Case{TolvaHardware::OldRs422, kTolvaPoLabel, 2},
                          Case{TolvaHardware::NewRs232, kTolvaPoLabel, 1},
                          Case{TolvaHardware::OldRs422, kTolvaPlain, 1},
                          Case{TolvaHardware::NewRs232, kTolvaPlain, 1}}) {
        const std::string what =
            "hardware " + std::to_string(int(c.hardware)) + " kind " + std::to_string(c.kind);
        // One reply short: the message stays queued.
        TolvaBench shortOne(c.hardware);
        if (shortOne.Old()) shortOne.line.Poll();
        // For a kind that needs one reply the loop does not run, so the message meets silence. For
        // a kind that needs two, the first arrives and the second is missing.
        for (int i = 0; i < c.replies - 1; ++i)
            shortOne.line.Reply(std::string(40, 'x'), shortOne.Old());
        EXPECT_FALSE(shortOne.link.Enqueue("12345678", c.kind, true)) << what;
        EXPECT_EQ(shortOne.link.Queue().Pending(), 1) << what;

        TolvaBench b(c.hardware);
        if (b.Old()) b.line.Poll();
        for (int i = 0; i < c.replies; ++i) b.line.Reply(std::string(40, 'x'), b.Old());
        EXPECT_TRUE(b.link.Enqueue("12345678", c.kind, true)) << what;
        EXPECT_EQ(b.link.Queue().Pending(), 0) << what;
        // Reading too many replies would be as wrong as reading too few, since a later message
        // would then miss its own. The empty list shows that the link took as many as it needed.
        EXPECT_TRUE(b.line.frames.empty()) << what;
        EXPECT_EQ(b.link.lastReplyKind, c.kind) << what;
    }
}

TEST(TolvaSend, TheOldLineSendsOnlyWhenTheConcentratorPolls) {
    TolvaBench b(TolvaHardware::OldRs422, TolvaReply::No);
    // Without a poll the call fails and nothing goes out, but the message stays in the queue. It
    // is the first one sent further down.
    EXPECT_FALSE(b.link.Enqueue("1234", kTolvaPlain, true));
    EXPECT_TRUE(b.line.sent.empty());
    EXPECT_TRUE(b.station.Logged("[TOLVA] Fail....Can't Send data......."));
    // Two polls for two frames: the waiting 1234 uses up the first, and 5678 needs another.
    b.line.Poll();
    b.line.Poll();
    EXPECT_TRUE(b.link.Enqueue("5678", kTolvaPlain, true));
    EXPECT_EQ(b.line.SentMessages(true), (std::vector<std::string>{"1234", "5678"}));
    // The old frame carries a date and time, so it can be compared byte for byte only because the
    // bench runs on the fixed June17 time.
    EXPECT_EQ(b.line.sent[0], FrameOld("1234", June17()));
}

TEST(TolvaSend, AFailedSendStaysQueuedAndGoesOutWithTheNextOne) {
    // Both reply settings are run because a send that fails must look the same to the operator
    // whether or not an answer would have been awaited.
    for (TolvaReply reply : {TolvaReply::All, TolvaReply::No}) {
        TolvaBench b(TolvaHardware::NewRs232, reply);
        b.line.sendWorks = false;  // the frame cannot get out (handshake held, line dead)
        EXPECT_FALSE(b.link.Enqueue("UNIT0001", kTolvaPlain, true));
        EXPECT_TRUE(
            b.station.Logged("[TOLVA] Send data:<02>UNIT0001<03>\r\n"
                             "[TOLVA] Can't receive REQUEST ack.\r\n"
                             "[TOLVA] Fail....Can't Send data.......\r\n"))
            << b.station.log;
        EXPECT_EQ(b.link.replyField1, "UNIT0001");
        EXPECT_EQ(b.link.replyField2, "TOLVA not Connect.");
        EXPECT_EQ(b.station.panel.value2, "TOLVA not Connect.");
        EXPECT_FALSE(b.station.panel.highlight);
        EXPECT_EQ(b.station.panel.counter, "[000/001]") << "even with no replies awaited";

        // Two replies are scripted for one Enqueue: the message left over goes out first and takes
        // the first reply, and the new one takes the second. With No they are simply not needed.
        b.line.sendWorks = true;
        b.line.sent.clear();
        b.line.Reply("OK              UNIT0001        ", false);
        b.line.Reply("OK              UNIT0002        ", false);
        EXPECT_TRUE(b.link.Enqueue("UNIT0002", kTolvaPlain, true));
        EXPECT_EQ(b.line.SentMessages(false), (std::vector<std::string>{"UNIT0001", "UNIT0002"}));
        // The right-hand number counts messages and not attempts. It was 1 after the failure, and
        // sending UNIT0001 again does not raise it, so two messages end as [002/002].
        EXPECT_EQ(b.station.panel.counter, "[002/002]");
        if (reply == TolvaReply::All) {
            // This reply is 32 characters, shown as two fields of 16: the verdict and the unit.
            // The padding stays, unlike in a P/O range, where the panel shows the serials without
            // it.
            EXPECT_EQ(b.station.panel.value1, "OK              ");
            EXPECT_EQ(b.station.panel.value2, "UNIT0002        ");
            EXPECT_TRUE(b.station.panel.highlight);
        }
    }
}

TEST(TolvaSend, AFullQueueRefusesTheNextMessageAndLosesNone) {
    TolvaBench b;
    // The last argument false only queues the message: Enqueue returns false and no send is tried.
    // This fills the queue from U1000 to U1255.
    for (int i = 0; i < 256; ++i)
        ASSERT_FALSE(b.link.Enqueue("U" + std::to_string(1000 + i), kTolvaPlain, false));
    EXPECT_EQ(b.link.Queue().Pending(), 256);
    // Messages that are only queued leave the counter alone. Hence it ends at [001/001] further
    // down, although 257 frames go out.
    EXPECT_EQ(b.station.panel.counter, "[000/000]");
    // The check comes before anything is stored. A ring that wrapped round here would put U9999
    // over U1000, the oldest message, and that is what the look at entry 0 rules out.
    EXPECT_FALSE(b.link.Enqueue("U9999", kTolvaPlain, false));
    EXPECT_TRUE(b.station.Logged(
        "[TOLVA] ERROR!!! Queue full: 256 messages wait for TOLVA. Not sent: U9999"));
    EXPECT_EQ(b.station.panel.value1, "U9999");
    EXPECT_EQ(b.station.panel.value2, "TOLVA Queue Full!!");
    EXPECT_EQ(FrameMessage(b.link.Queue().At(0).Bytes(), false), "U1000") << "never overwritten";

    // TOLVA back: the waiting 256 go first, in order, then the new one.
    b.settings.tolvaReply = TolvaReply::No;
    // The queue is still full at this call, and yet the message is taken, because this time
    // sending is allowed and the waiting messages make room by going out. With replies set to No,
    // 257 sends succeed without a scripted answer.
    EXPECT_TRUE(b.link.Enqueue("U2000", kTolvaPlain, true));
    const std::vector<std::string> sent = b.line.SentMessages(false);
    ASSERT_EQ(sent.size(), 257u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(sent[std::size_t(i)], "U" + std::to_string(1000 + i));
    EXPECT_EQ(sent.back(), "U2000");
    EXPECT_EQ(b.link.Queue().Pending(), 0);
    EXPECT_EQ(b.station.panel.counter, "[001/001]");
}

TEST(TolvaSend, AMessageTooLongForAFrameIsRefusedVisibly) {
    TolvaBench b(TolvaHardware::OldRs422);
    // 21 characters are one over the old frame's limit of 20. The message is refused before it
    // reaches the queue, as it could never be sent and would hold up those behind it.
    EXPECT_FALSE(b.link.Enqueue(std::string(21, '7'), kTolvaPlain, true));
    EXPECT_TRUE(b.station.Logged(
        "[TOLVA] ERROR!!! Too long for a TOLVA frame (21 characters, at most 20)"));
    EXPECT_EQ(b.link.Queue().Pending(), 0);
    EXPECT_EQ(b.station.panel.value1, std::string(21, '7'));
    EXPECT_EQ(b.station.panel.value2, "Too long for TOLVA!!");
}

// The new hardware's frame has no escape: an STX or ETX in a message (a monitor's serial text
// at a QC station, say) would cut it short on TOLVA's side, and the station's own queue file
// would refuse the entry at the next start.
TEST(TolvaSend, AMessageHoldingStxOrEtxIsRefusedForTheNewHardware) {
    // The letters after \x02 and \x03 matter: a hex escape takes in every hexadecimal digit that
    // follows, so a text going on with a letter from A to F or a digit would become a different
    // character.
    for (const std::string& text : {std::string("\x02OK"), std::string("CN0\x03JVA")}) {
        TempDir dir;
        TolvaBench b(TolvaHardware::NewRs232, TolvaReply::All, dir / kTolvaQueueFile);
        EXPECT_FALSE(b.link.Enqueue(text, kTolvaPlain, true));
        EXPECT_TRUE(b.line.sent.empty());
        EXPECT_EQ(b.link.Queue().Pending(), 0);
        EXPECT_TRUE(b.station.Logged(
            "[TOLVA] ERROR!!! An STX or ETX in the message would end the TOLVA frame early: " +
            FrameText(text)));
        // The two refusals have separate texts, and a short message with a bad character must not
        // be reported as one that is too long.
        EXPECT_FALSE(b.station.Logged("Too long"));
        EXPECT_EQ(b.station.panel.value2, "Bad char for TOLVA!!");
    }
    // The old hardware's frame counts its bytes: it takes them.
    TolvaBench old(TolvaHardware::OldRs422, TolvaReply::No);
    old.line.Poll();
    EXPECT_TRUE(old.link.Enqueue("\x02OK", kTolvaPlain, true));
    ASSERT_EQ(old.line.sent.size(), 1u);
    EXPECT_EQ(FrameMessage(old.line.sent[0], true), "\x02OK");
}

TEST(TolvaPoRange, APoReplySetsTheRangeAndSwitchesTheBuyerByTheHRule) {
    TolvaBench b;
    b.serial.buyerIndex = 1;
    // The reply is two fields of 20 characters, first serial and last serial, each padded with
    // spaces. The link stores and shows them without the padding.
    b.line.Reply("ABC0H00100          ABC0H00200          ", false);
    ASSERT_TRUE(b.link.Enqueue("12345678", kTolvaPoLabel, true));
    EXPECT_EQ(b.link.poStartSerial, "ABC0H00100");
    EXPECT_EQ(b.link.poEndSerial, "ABC0H00200");
    EXPECT_TRUE(b.link.poRangeReceived);
    // Counting from 0, the start serial has '0' at position 3 and 'H' at position 4, so buyer 1
    // moves to its variant 2.
    EXPECT_EQ(b.serial.buyerIndex, 2);
    EXPECT_EQ(b.station.panel.value1, "ABC0H00100");
    EXPECT_EQ(b.station.panel.value2, "ABC0H00200");
    ASSERT_EQ(b.station.ranges.size(), 1u);
    EXPECT_EQ(b.station.ranges[0].second, "ABC0H00200");
    EXPECT_TRUE(
        b.station.Logged("[TOLVA] PO Start S/No:ABC0H00100\r\n"
                         "[TOLVA] PO End S/No. :ABC0H00200\r\n" +
                         std::string(122, '-')));
    // The reply text is emptied once the range has been taken from it, so that it cannot be read
    // as the answer to a later message.
    EXPECT_TRUE(b.link.replyText.empty());

    // Here position 4 holds '1' instead of 'H', so buyer 2 goes back to 1. The switch works from
    // the current index, which is why both steps share one bench.
    b.line.Reply("ABC0100100          ABC0100200          ", false);
    ASSERT_TRUE(b.link.Enqueue("12345679", kTolvaPoLabel, true));
    EXPECT_EQ(b.serial.buyerIndex, 1);
}

TEST(TolvaPoRange, BuyerVariantsFollowThePoStartSerial) {
    // The index is passed in and the new one returned, so each row stands alone and no bench or
    // reply is needed.
    struct Case {
        int buyer;
        const char* start;
        int after;
    };
    // Positions count from 0. An 'H' at 4 moves a buyer to its variant (1 to 2, 10 to 14) and
    // leaves one already there, or one without a variant such as 3, as it is. Other serials move
    // it back (14 to 10). Length matters too: buyer 5 goes to 7 with 20 characters but stays with
    // 10, and buyer 23 goes to 18 with 13 but stays with 14. An empty start counts as a serial
    // without 'H', so 2 becomes 1.
    for (const Case& c : {Case{1, "1230H00100", 2},
                          Case{2, "1230H00100", 2},
                          Case{5, "1230H00100", 6},
                          Case{7, "1230H00100", 6},
                          Case{10, "1230H00100", 14},
                          Case{15, "1230H00100", 16},
                          Case{18, "1230H00100", 23},
                          Case{23, "1230H00100", 23},
                          Case{3, "1230H00100", 3},
                          Case{1, "12303ABCDEFGHX", 2},
                          Case{1, "12303ABCDEFGH-", 1},
                          Case{1, "123AH00100", 1},  // character 3 a letter: not a variant P/O
                          Case{2, "ABC0100100", 1},
                          Case{6, "ABC0100100", 5},
                          Case{14, "ABC0100100", 10},
                          Case{16, "ABC0100100", 15},
                          Case{7, "ABC0100100", 7},
                          Case{5, "ABC01001001234567890", 7},
                          Case{5, "ABC0100100", 5},
                          Case{23, "ABC0100100123", 18},
                          Case{23, "ABC01001001234", 23},
                          Case{11, "", 11},
                          Case{2, "", 1}}) {
        EXPECT_EQ(TolvaLink::AdjustBuyerIndex(c.buyer, c.start), c.after)
            << "buyer " << c.buyer << " start " << c.start;
    }
}

TEST(TolvaLabels, PoLabelsAreSentControlLabelsOnlyLogged) {
    // A label can be accepted without being sent: a control label returns true with nothing on the
    // line. So the two results are kept apart in each row.
    struct Case {
        const char* label;
        bool serialModel;
        bool accepted;
        const char* sent;  // "" = nothing
    };
    // For a serial model, 8 digits, or 8 digits and an X, make a P/O label, and 14 characters a
    // control label. An 'A' or 'H' at position 4, counted from 0, gets a 14-character label
    // refused. The row in two pieces is one string of 15 characters, logged as 12345678B12345.
    // Without a serial model the 9 digits are sent, and the 14 are refused.
    for (const Case& c :
         {Case{"12345678", true, true, "12345678"}, Case{"123456789", false, true, "123456789"},
          Case{"12345678X", true, true, "12345678X"}, Case{"A2345678", true, false, ""},
          Case{"1234567A", true, false, ""}, Case{"1234567", true, false, ""},
          Case{"1234567890", true, false, ""}, Case{"12345678901234", true, true, ""},
          Case{"12345678A12345", true, true, ""},
          Case{"12345678B"
               "123456",
               true, true, ""},  // 15: cut to 14
          Case{"1234A678901234", true, false, ""}, Case{"1234H678901234", true, false, ""},
          Case{"12345678901234", false, false, ""}}) {
        TolvaBench b;
        // With no replies awaited, a label that is sent succeeds at once, so the result shows the
        // label check alone.
        b.settings.tolvaReply = TolvaReply::No;
        b.serial.serialModel = c.serialModel;
        EXPECT_EQ(b.link.CheckLabel(c.label), c.accepted) << c.label;
        const std::vector<std::string> sent = b.line.SentMessages(false);
        EXPECT_EQ(sent.empty() ? "" : sent[0], c.sent) << c.label;
        const std::string label = c.label;
        // The log entry does not depend on acceptance: 1234A678901234 is refused and still has to
        // be logged. For an 'H' at position 4 the test makes no claim about the log.
        if (label.size() >= 14 && c.serialModel && label[4] != 'H') {
            EXPECT_TRUE(
                b.station.Logged("[TOLVA] Read Control label:" + label.substr(0, 14) + "\r\n"))
                << c.label;
        }
        if (*c.sent) {
            EXPECT_TRUE(b.station.Logged(std::string("[TOLVA] Read P/O label:") + c.sent));
        }
    }
}

TEST(TolvaLabels, NoLabelIsTakenWithoutATolvaLine) {
    // 12345678 is a label that is accepted on a working line, so the refusal can come only from
    // the hardware setting. The cast keeps the number as it is, which lets values in that name
    // neither line type.
    for (int hardware : {0, -1}) {  // -1: a hand-edited settings file
        TolvaBench b;
        b.settings.tolvaHardware = static_cast<TolvaHardware>(hardware);
        EXPECT_FALSE(b.link.CheckLabel("12345678")) << hardware;
        EXPECT_TRUE(b.line.sent.empty());
    }
}

}  // namespace
}  // namespace orvane::test
