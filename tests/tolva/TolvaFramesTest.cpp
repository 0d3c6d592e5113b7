// The TOLVA frames, byte for byte as the quality system parses them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "links/TolvaFrames.h"
#include "tests/tolva/TolvaBench.h"

namespace orvane::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The stamp reads as year 105, month 06, day 17, weekday 6, then 140509 for the time. The length
// adds up as 8 leading bytes, 4 of message, 16 of stamp and 3 closing bytes: 31.
TEST(TolvaFrames, OldHardwareFrameOfFriday17June2005) {
    EXPECT_EQ(TimeStamp(June17()), ":10506176:140509");
    const Bytes frame = FrameOld("1234", June17());
    Bytes expected = {0x7E, 0x7E, 0x01, 0x18, 0x01, 0x33, 0x16, 0x00};
    for (char c : std::string("1234:10506176:140509"))
        expected.push_back(static_cast<std::uint8_t>(c));
    expected.insert(expected.end(), {'#', 0x10, 0x7E});
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(frame.size(), 31u);
    EXPECT_TRUE(ValidFrame(frame, true));
    EXPECT_EQ(FrameMessage(frame, true), "1234");
}

TEST(TolvaFrames, NewHardwareFrameIsTheMessageBetweenStxAndEtx) {
    const Bytes frame = FrameNew("ABC");
    EXPECT_EQ(frame, (Bytes{0x02, 'A', 'B', 'C', 0x03}));
    EXPECT_TRUE(ValidFrame(frame, false));
    // Validity depends on the line: the same bytes fail the old hardware's check.
    EXPECT_FALSE(ValidFrame(frame, true));
    EXPECT_EQ(FrameMessage(frame, false), "ABC");
}

// Both kinds stop at 47 bytes. The old frame adds 27 to the message (20 + 27 = 47), the new one 2
// (45 + 2 = 47); one character more gives an empty frame.
TEST(TolvaFrames, AMessageLongerThanOneFrameIsNotFramed) {
    EXPECT_EQ(FrameOld(std::string(20, '9'), June17()).size(), 47u);
    EXPECT_TRUE(FrameOld(std::string(21, '9'), June17()).empty());
    EXPECT_EQ(FrameNew(std::string(45, '9')).size(), 47u);
    EXPECT_TRUE(FrameNew(std::string(46, '9')).empty());
}

TEST(TolvaFrames, ABrokenFrameIsNotTakenForOne) {
    Bytes frame = FrameOld("1234", June17());
    // Two leading bytes, the stamp's first colon (8 + 4 = 12) and the three closing bytes; one
    // flipped bit in any of them must be noticed.
    for (std::size_t at : {3u, 6u, 12u, 28u, 29u, 30u}) {
        Bytes broken = frame;
        broken[at] ^= 0x01;
        EXPECT_FALSE(ValidFrame(broken, true)) << "byte " << at;
        EXPECT_EQ(FrameMessage(broken, true), "");
    }
    // A second start byte inside the message is refused, and so is a frame without its end byte.
    EXPECT_FALSE(ValidFrame(Bytes{0x02, 'A', 0x02, 0x03}, false));
    EXPECT_FALSE(ValidFrame(Bytes{0x02, 'A'}, false));
}

TEST(TolvaFrames, TheTimeStampIsLocalStandardTime) {
    const char* saved = std::getenv("TZ");
    // Copied at once, since the setenv calls below may invalidate the pointer from getenv.
    const std::string previous = saved ? saved : "";
    // 14:05:09 UTC on 17 June 2005; in Central Europe that is 16:05:09 summer time, 15:05:09
    // standard time.
    const std::time_t t = 1119017109;
    setenv("TZ", "UTC0", 1);
    EXPECT_EQ(TimeStamp(StandardLocalTime(t)), ":10506176:140509");
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    EXPECT_EQ(TimeStamp(StandardLocalTime(t)), ":10506176:150509");
    // POSIX counts offsets west of UTC, so KST-9 is nine hours ahead: 14 + 9 = 23.
    setenv("TZ", "KST-9", 1);
    EXPECT_EQ(TimeStamp(StandardLocalTime(t)), ":10506176:230509");
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library take up the restored zone, so later tests don't run in KST.
    tzset();
}

TEST(TolvaFrames, TheLogShowsControlBytesReadably) {
    const Bytes frame = FrameNew("A<B");
    // '<' is itself written as its code, 3C, so a '<' in the message can't be mistaken for the
    // start of an escaped byte.
    EXPECT_EQ(FrameText(frame.data(), frame.size()), "<02>A<3C>B<03>");
}

}  // namespace
}  // namespace orvane::test
