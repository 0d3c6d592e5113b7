// The unsent messages' file: written on every change, read back at the next start.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempDir.h"
#include "tests/tolva/TolvaBench.h"

namespace orvane::test {
namespace {

// Counts the lines that do not start with '#', looking at the character after each line break. The
// first line is therefore not counted, which suits a file that opens with a comment. In "#a\n0
// 02\n1 02\n" the breaks at 2 and 7 are followed by entries and the one at 12 ends the text, so
// the result is 2. An empty line in between would count.
int EntryLines(const std::string& text) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at)
        if (at + 1 < text.size() && text[at + 1] != '#') ++n;
    return n;
}

TEST(TolvaQueueFile, UnsentMessagesSurviveARestartAndGoFirst) {
    TempDir dir;
    const std::string path = dir / kTolvaQueueFile;
    {
        TolvaBench b(TolvaHardware::NewRs232, TolvaReply::No, path);
        // Queued without a send, and already in the file. The failed send that follows adds the
        // second entry behind it, which gives the order checked below.
        EXPECT_FALSE(b.link.Enqueue("UNIT01", kTolvaPlain, false));
        b.line.sendWorks = false;
        EXPECT_FALSE(b.link.Enqueue("12345678", kTolvaPoLabel, true));
        EXPECT_EQ(dir.Read(kTolvaQueueFile),
                  "# TOLVA messages not sent yet, oldest first: kind (0 plain, 1 unit report, 2 "
                  "P/O label)\n"
                  "# and the frame in hexadecimal. The station sends them first when it starts "
                  "again.\n"
                  "0 02554E4954303103\n"
                  "2 02313233343536373803\n");
    }
    TolvaBench next(TolvaHardware::NewRs232, TolvaReply::No, path);
    EXPECT_EQ(next.link.RestoreQueue(), 2);
    EXPECT_TRUE(next.station.Logged(
        "[TOLVA] 2 unsent message(s) carried over from the last run: they are sent first.\r\n"));
    // Messages read back count as waiting, so the counter starts at two with none sent.
    EXPECT_EQ(next.station.panel.counter, "[000/002]");
    EXPECT_EQ(next.link.Queue().At(1).kind, kTolvaPoLabel);
    EXPECT_TRUE(next.link.Enqueue("UNIT02", kTolvaPlain, true));
    EXPECT_EQ(next.line.SentMessages(false),
              (std::vector<std::string>{"UNIT01", "12345678", "UNIT02"}));
    // The file is not removed when the queue runs empty. It is written again with its comment
    // lines alone, and the third bench finds nothing to restore.
    EXPECT_EQ(EntryLines(dir.Read(kTolvaQueueFile)), 0) << "all sent: the file holds none";

    TolvaBench third(TolvaHardware::NewRs232, TolvaReply::No, path);
    EXPECT_EQ(third.link.RestoreQueue(), 0);
    EXPECT_FALSE(third.station.Logged("carried over"));
}

TEST(TolvaQueueFile, ABrokenFileKeepsItsGoodMessagesAndACopy) {
    TempDir dir;
    const std::string path = dir / kTolvaQueueFile;
    const std::string text =
        "# written by hand\n"
        "0 02554E4954303103\n"
        "7 02554E4954303103\n"
        "0 02554E49543031\n"
        "1 0255ZZ\n"
        "garbage\n"
        "1 02554E4954303203\n";
    dir.Write(kTolvaQueueFile, text);
    TolvaBench b(TolvaHardware::NewRs232, TolvaReply::No, path);
    EXPECT_EQ(b.link.RestoreQueue(), 2);
    // The copy must hold the text as it was found, bad lines too, because the queue file itself is
    // rewritten with the good entries only.
    EXPECT_EQ(dir.Read(std::string(kTolvaQueueFile) + ".bad"), text);
    for (const char* line : {"line 3:", "line 4:", "line 5:", "line 6:"})
        EXPECT_TRUE(b.station.Logged(std::string("[TOLVA] ERROR!!! ") + path)) << line;
    EXPECT_TRUE(b.station.Logged("line 5: the frame is not hexadecimal"));
    EXPECT_TRUE(b.station.Logged("a message that is not a TOLVA frame: <02>UNIT01"));
    EXPECT_TRUE(b.station.Logged("(the file is kept as " + path + ".bad)"));
    EXPECT_EQ(FrameMessage(b.link.Queue().At(0).Bytes(), false), "UNIT01");
    EXPECT_EQ(FrameMessage(b.link.Queue().At(1).Bytes(), false), "UNIT02");
    EXPECT_EQ(b.link.Queue().At(1).kind, kTolvaUnitReport);
    EXPECT_EQ(EntryLines(dir.Read(kTolvaQueueFile)), 2) << "rewritten clean";
}

TEST(TolvaQueueFile, MessagesQueuedForTheOtherLineAreFramedAgain) {
    TempDir dir;
    const std::string path = dir / kTolvaQueueFile;
    {
        // The saved frame is in the old form. It must not go out on the new line as it stands, so
        // the text is taken out and framed for the hardware in use at the restart.
        TolvaBench old(TolvaHardware::OldRs422, TolvaReply::No, path);
        old.link.Enqueue("UNIT01", kTolvaPlain, false);
    }
    TolvaBench b(TolvaHardware::NewRs232, TolvaReply::No, path);
    EXPECT_EQ(b.link.RestoreQueue(), 1);
    EXPECT_EQ(b.link.Queue().At(0).Bytes(), FrameNew("UNIT01"));

    // The message was not sent, so the file still holds it for this third start, and the text
    // comes through both changes of hardware unharmed.
    TolvaBench back(TolvaHardware::OldRs422, TolvaReply::No, path);
    EXPECT_EQ(back.link.RestoreQueue(), 1);
    EXPECT_EQ(back.link.Queue().At(0).Bytes(), FrameOld("UNIT01", June17()));
}

TEST(TolvaQueueFile, AFileThatCannotBeWrittenIsSaidOnceAndTheQueueGoesOn) {
    TempDir dir;
    // The parent directory does not exist, so every attempt to save fails, not just the first.
    TolvaBench b(TolvaHardware::NewRs232, TolvaReply::No, dir / "missing-dir/TolvaQueue.dat");
    b.line.sendWorks = false;
    EXPECT_FALSE(b.link.Enqueue("UNIT01", kTolvaPlain, true));
    // A second change to the queue means a second failed save. The log must stay at one error, or
    // a full day's work would bury everything else in it.
    EXPECT_FALSE(b.link.Enqueue("UNIT02", kTolvaPlain, true));
    const std::string error = "[TOLVA] ERROR!!! Can't save the unsent messages in ";
    const std::size_t first = b.station.log.find(error);
    ASSERT_NE(first, std::string::npos) << b.station.log;
    EXPECT_EQ(b.station.log.find(error, first + 1), std::string::npos) << "said once";
    b.line.sendWorks = true;
    // The queue in memory does not depend on the file: the two waiting messages go out ahead of
    // UNIT03, and nothing is left.
    EXPECT_TRUE(b.link.Enqueue("UNIT03", kTolvaPlain, true));
    EXPECT_EQ(b.line.SentMessages(false).back(), "UNIT03");
    EXPECT_EQ(b.link.Queue().Pending(), 0);
}

}  // namespace
}  // namespace orvane::test
