// Whatever comes over the line or sits in the queue file, the link stays within its bounds:
// seeded random input, so that a failure can be repeated.
#include <gtest/gtest.h>

#include <random>

#include "platform/AppProfile.h"
#include "platform/PseudoTerminal.h"
#include "tests/support/TempDir.h"
#include "tests/tolva/TolvaBench.h"

namespace orvane::test {
namespace {

// With framey set, two draws in three pick from the table and the rest take a byte from the full
// range. Without it the rng() % 3 call is skipped, so the two modes use up the generator at
// different rates.
std::string RandomBytes(std::mt19937& rng, std::size_t n, bool framey) {
    // Mostly the bytes that matter to the framing, so that near-frames are common.
    static const std::uint8_t kInteresting[] = {0x7E, 0x02, 0x03, 0x18, 0x62,
                                                0x09, 0x01, ' ',  'H',  '0'};
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        const bool pick = framey && rng() % 3 != 0;
        s += static_cast<char>(pick ? kInteresting[rng() % sizeof kInteresting] : rng() % 256);
    }
    return s;
}

TEST(TolvaGarble, RandomRepliesNeverBreakTheLink) {
    // Each round starts where the last one left the generator. An extra draw anywhere in the loop
    // therefore changes every round after it, and a failure seen before may no longer show up.
    std::mt19937 rng(1411);
    for (int round = 0; round < 300; ++round) {
        TolvaBench b(round % 2 ? TolvaHardware::OldRs422 : TolvaHardware::NewRs232);
        b.serial.buyerIndex = static_cast<int>(rng() % 33);
        // The old hardware sends only after a poll. Without one the message would stay queued and
        // the random replies would not be read.
        if (b.Old()) b.line.Poll();
        // Up to three replies of 0 to 119 bytes: more than the two a message waits for at most,
        // and some longer than the 40 characters of a P/O range.
        for (int r = 0; r < 3; ++r)
            b.line.frames.emplace_back(kTolvaReplyCode, RandomBytes(rng, rng() % 120, true));
        b.link.Enqueue("12345678", static_cast<int>(rng() % 3), true);
        EXPECT_LE(b.link.replyField1.size(), 20u);
        EXPECT_LE(b.link.replyField2.size(), 20u);
        // The start value is drawn from 0 to 32, and a P/O reply may switch it to a variant.
        // Garbage in the serial must not push it out of that range.
        EXPECT_GE(b.serial.buyerIndex, 0);
        EXPECT_LE(b.serial.buyerIndex, 32);
        EXPECT_LE(b.link.Queue().Pending(), 1);
    }
}

TEST(TolvaGarble, RandomQueueFilesLoadOnlyWholeFrames) {
    std::mt19937 rng(77);
    TempDir dir;
    const std::string path = dir / kTolvaQueueFile;
    for (int round = 0; round < 120; ++round) {
        std::string text;
        const int lines = static_cast<int>(rng() % 300);
        for (int i = 0; i < lines; ++i) {
            switch (rng() % 4) {
                case 0:
                    // The frame is STX, UNIT01, ETX in hexadecimal, whole for the new hardware
                    // only. The kind runs from 0 to 3, and 3 lies outside the three kinds the file
                    // knows.
                    text += std::to_string(rng() % 4) + " 02554E4954303103\n";
                    break;
                case 1:
                    // The random bytes may hold line breaks themselves, so one draw can turn into
                    // several broken lines.
                    text += RandomBytes(rng, rng() % 60, false) + "\n";
                    break;
                case 2: {
                    // The kind is good here but the frame is doubtful: 0 to 99 digits, odd lengths
                    // included, with an 'x' among them about once in 17.
                    text += std::to_string(rng() % 3) + " ";
                    for (int h = static_cast<int>(rng() % 100); h > 0; --h)
                        text += "0123456789ABCDEFx"[rng() % 17];
                    text += "\n";
                    break;
                }
                default:
                    text += "# note\n";
                    break;
            }
        }
        dir.Write(kTolvaQueueFile, text);
        TolvaBench b(round % 2 ? TolvaHardware::OldRs422 : TolvaHardware::NewRs232, TolvaReply::No,
                     path);
        const int n = b.link.RestoreQueue();
        // A file can hold up to 299 or more lines, but the queue has room for 256 messages.
        ASSERT_LE(n, 256);
        // Validity is judged for the bench's own hardware, so in the old rounds an entry saved in
        // the new form must have been framed again.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(ValidFrame(b.link.Queue().At(i).Bytes(), b.Old())) << round;
    }
}

TEST(TolvaGarble, RandomBytesOnTheLineEndInTimeWithinTheBuffer) {
    TempDir dir;
    PseudoTerminal pty;
    std::string error;
    ASSERT_TRUE(pty.Open(&error)) << error;
    AppProfile profile(dir / "profile.ini");
    profile.WriteString(kSerialPortSection, "COM1", pty.SlavePath());
    RealClock clock;
    TolvaLine line(clock, &profile, TolvaTimings{200, 60});
    line.Configure(1, "9600,N,8,2");
    ASSERT_TRUE(line.SetOpen(true)) << line.LastError();
    std::mt19937 rng(5);
    for (int round = 0; round < 10; ++round) {
        line.SetHardware(round % 2 ? TolvaHardware::OldRs422 : TolvaHardware::NewRs232);
        // Between 100 and 999 bytes, which can be far more than the 252 characters one Receive may
        // hand back.
        const std::string noise = RandomBytes(rng, 100 + rng() % 900, true);
        pty.WriteAll(reinterpret_cast<const unsigned char*>(noise.data()), noise.size());
        std::string text;
        // There is no timer in the test: a Receive that failed to give up would hang it here.
        // Several calls per round let the line pick up again in the middle of the noise.
        for (int i = 0; i < 3; ++i) {
            const int got = line.Receive(kTolvaStationNumber, kTolvaReplyCode, &text);
            ASSERT_TRUE(got == 0 || got == kTolvaReplyCode);
            ASSERT_LE(text.size(), 252u);
        }
    }
}

}  // namespace
}  // namespace orvane::test
