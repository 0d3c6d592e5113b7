// The serial channel: its receive ring, the watch thread over a real pseudo-terminal, and the
// open/close rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "links/SerialChannel.h"
#include "platform/AppProfile.h"
#include "platform/PseudoTerminal.h"
#include "tests/support/TempDir.h"

namespace orvane::test {
namespace {

// Checks the receive path from the bottom up: the ring and PushBurst alone, then a SerialChannel
// on a pseudo-terminal whose watch thread fills the ring. In a ChannelBench, Send writes at the
// far end, the watch thread pushes what arrives, and WaitForCount polls because arrival is
// asynchronous. Log lines can come from the watch thread, so the bench keeps them behind a mutex.
// Open starts the watch and Close ends it and releases the port, while bytes already in the ring
// outlive both.
TEST(ReceiveRing, Holds511BytesOldestFirst) {
    ReceiveRing ring;
    for (int round = 0; round < 2; ++round) {  // the second round runs across the wrap
        for (int i = 0; i < 511; ++i) ASSERT_TRUE(ring.Push(static_cast<std::uint8_t>(i))) << i;
        EXPECT_EQ(ring.Count(), 511u);
        EXPECT_FALSE(ring.Push(0xAA)) << "full at 511";
        std::uint8_t b = 0;
        for (int i = 0; i < 300; ++i) {
            ASSERT_TRUE(ring.Pop(&b));
            ASSERT_EQ(b, static_cast<std::uint8_t>(i));
        }
        EXPECT_EQ(ring.Count(), 211u);
        // Drained by Pop and not by Clear, so the second round starts with an empty ring whose
        // positions have moved on.
        while (ring.Pop(&b)) {
        }
    }
    std::uint8_t untouched = 0x5A;
    EXPECT_FALSE(ring.Pop(&untouched));
    EXPECT_EQ(untouched, 0x5A) << "Pop on an empty ring leaves the out byte as it was";
    ring.Push(1);
    ring.Clear();
    EXPECT_EQ(ring.Count(), 0u);
    EXPECT_FALSE(ring.Pop(&untouched));
}

// A read goes in whole or not at all. With 300 bytes held, 211 more make exactly 511 and fit; 212
// would make 512, so the 300 old bytes and the 212 new ones are all gone and the count is 0.
TEST(ReceiveRing, AReadThatDoesNotFitEmptiesTheRingAndIsDropped) {
    std::vector<std::uint8_t> bytes(512, 0x33);
    struct Case {
        std::size_t before, read;
        bool fits;
        std::size_t after;
    };
    for (const Case& c :
         {Case{0, 511, true, 511}, Case{0, 512, false, 0}, Case{300, 211, true, 511},
          Case{300, 212, false, 0}, Case{511, 1, false, 0}}) {
        ReceiveRing ring;
        for (std::size_t i = 0; i < c.before; ++i) ring.Push(0x11);
        EXPECT_EQ(PushBurst(ring, bytes.data(), c.read), c.fits) << c.before << "+" << c.read;
        EXPECT_EQ(ring.Count(), c.after) << c.before << "+" << c.read;
    }
}

// A channel on COM4, which the profile maps to a pseudo-terminal.
struct ChannelBench {
    ChannelBench() : profile(dir / "profile.ini") {
        std::string error;
        EXPECT_TRUE(pty.Open(&error)) << error;
        // The mapping has to be in the profile before a test opens COM4, since Open looks the name
        // up there.
        profile.WriteString(kSerialPortSection, "COM4", pty.SlavePath());
        channel.SetLogLine([this](const std::string& line) {
            std::lock_guard lock(mutex);
            logged.push_back(line);
        });
    }
    // Returns a copy made under the lock, so a caller can loop over the lines while the watch
    // thread adds more.
    std::vector<std::string> Logged() {
        std::lock_guard lock(mutex);
        return logged;
    }
    // A failed ASSERT returns from the function it stands in, which must therefore be void; it
    // ends Send, not the calling test.
    void Send(const std::string& bytes) {
        ASSERT_TRUE(
            pty.WriteAll(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    }
    // Polls up to 500 times with 2 ms between, so it gives up after about a second. Bytes left in
    // the ring from before count towards n.
    bool WaitForCount(std::size_t n) {
        for (int i = 0; i < 500; ++i) {
            if (channel.Ring().Count() >= n) return true;
            usleep(2000);
        }
        return false;
    }
    std::string PopAll() {
        std::string s;
        std::uint8_t b;
        while (channel.Ring().Pop(&b)) s += static_cast<char>(b);
        return s;
    }

    // The order matters: profile is built from a path in dir, and channel takes the address of
    // profile.
    TempDir dir;
    AppProfile profile;
    PseudoTerminal pty;
    SerialChannel channel{&profile};
    std::mutex mutex;
    std::vector<std::string> logged;
};

TEST(SerialChannel, ReceivedBytesLandInTheRingAndWritesGoOut) {
    ChannelBench b;
    ASSERT_TRUE(b.channel.Open("COM4", 9600, 7)) << b.channel.LastError();
    EXPECT_TRUE(b.channel.Connected());
    // The third argument of Open comes back unchanged from Notify.
    EXPECT_EQ(b.channel.Notify(), 7u);
    b.Send(std::string("\x02\x06", 2));
    b.Send("abc");
    ASSERT_TRUE(b.WaitForCount(5));
    // The literal is split because a hex escape swallows every hex digit that follows: in one
    // piece, a, b and c would become part of the number after \x. The length 5 is 2 + 3.
    EXPECT_EQ(b.PopAll(), std::string("\x02\x06"
                                      "abc",
                                      5));

    const std::uint8_t frame[] = {0x02, 0xB1, '1', '1', '2', '8', 0x03};
    EXPECT_EQ(b.channel.Write(frame, sizeof frame), sizeof frame);
    unsigned char got[16];
    ASSERT_EQ(b.pty.ReadSome(got, sizeof got, 1000), static_cast<long>(sizeof frame));
    EXPECT_EQ(0, std::memcmp(got, frame, sizeof frame));
    EXPECT_TRUE(b.Logged().empty());
}

TEST(SerialChannel, ABurstBeyondTheFreeSpaceEmptiesTheRingWithItsLine) {
    ChannelBench b;
    ASSERT_TRUE(b.channel.Open("COM4", 9600, 0));
    b.Send(std::string(400, 'a'));
    ASSERT_TRUE(b.WaitForCount(400));
    b.Send(std::string(200, 'b'));  // 112 bytes of room: however it arrives, it cannot all fit
    // The overflow empties the ring, so there is no count to wait for; the logged line is the sign
    // that it happened.
    for (int i = 0; i < 500 && b.Logged().empty(); ++i) usleep(2000);
    ASSERT_FALSE(b.Logged().empty());
    for (const std::string& line : b.Logged()) EXPECT_EQ(line, "ThreadWatchComm: QUEUE FULL!!!");
    const std::string left = b.PopAll();
    // 400 + 200 is more than 511, so some read overflows and is dropped together with all that the
    // ring held. Only bytes from later reads can be left, which makes them fewer than 200 and all
    // 'b'.
    EXPECT_LT(left.size(), 200u);
    EXPECT_EQ(left.find('a'), std::string::npos) << "the old bytes went with the overflow";
}

TEST(SerialChannel, AHeldPortFailsAndLeavesTheChannelClosed) {
    ChannelBench b;
    SerialChannel other(&b.profile);
    ASSERT_TRUE(b.channel.Open("COM4", 9600, 0));
    EXPECT_FALSE(other.Open("COM4", 9600, 0));
    EXPECT_FALSE(other.Connected());
    EXPECT_FALSE(other.Watching());
    EXPECT_NE(other.LastError().find("in use by another program"), std::string::npos)
        << other.LastError();
    EXPECT_FALSE(other.Open("COM9", 9600, 0)) << "no such device";
    // COM9 has no entry in the profile, so the device follows from its number less one:
    // /dev/ttyS8.
    EXPECT_NE(other.LastError().find("/dev/ttyS8"), std::string::npos) << other.LastError();
}

TEST(SerialChannel, OpenAfterCloseStartsAFreshWatchAndKeepsTheRing) {
    ChannelBench b;
    ASSERT_TRUE(b.channel.Open("COM4", 9600, 0));
    b.Send("12");
    ASSERT_TRUE(b.WaitForCount(2));
    b.channel.Close();
    EXPECT_FALSE(b.channel.Connected());
    EXPECT_FALSE(b.channel.Watching()) << "Close waits for the watch thread";
    SerialChannel other(&b.profile);
    ASSERT_TRUE(other.Open("COM4", 9600, 0)) << "Close released the port: " << other.LastError();
    // The port admits one holder at a time, so this channel has to let go before the first one can
    // open again.
    other.Close();

    ASSERT_TRUE(b.channel.Open("COM4", 9600, 0)) << b.channel.LastError();
    EXPECT_TRUE(b.channel.Watching());
    b.Send("3");
    // Waits for 3, not 1: the "12" received before Close is still in the ring and the new byte
    // joins behind it.
    ASSERT_TRUE(b.WaitForCount(3));
    EXPECT_EQ(b.PopAll(), "123");
}

TEST(SerialChannel, ALostLineEndsTheWatchWithALine) {
    ChannelBench b;
    ASSERT_TRUE(b.channel.Open("COM4", 9600, 0));
    b.pty.Close();  // the adapter's cable pulled
    for (int i = 0; i < 500 && b.channel.Watching(); ++i) usleep(2000);
    EXPECT_FALSE(b.channel.Watching());
    // The log is read without a further wait, so the line must already be there when Watching
    // turns false. It comes once, not once per failed read.
    ASSERT_EQ(b.Logged().size(), 1u);
    EXPECT_NE(b.Logged()[0].find("ThreadWatchComm: COM4 stopped receiving"), std::string::npos)
        << b.Logged()[0];
    EXPECT_EQ(b.channel.Write(reinterpret_cast<const std::uint8_t*>("x"), 1), 0u);
    // The watch thread has ended by itself by now; Close must still finish normally.
    b.channel.Close();
}

// The protocol thread pops and clears while the watch thread pushes (run it under
// ThreadSanitizer to see the lock at work).
TEST(SerialChannel, PopAndClearRunAgainstPushes) {
    ChannelBench b;
    ASSERT_TRUE(b.channel.Open("COM4", 9600, 0));
    std::atomic<bool> stop{false};
    std::thread peer([&] {
        const std::string chunk(64, 'z');
        while (!stop.load()) {
            b.pty.WriteAll(reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size());
            usleep(500);
        }
    });
    std::size_t popped = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        std::uint8_t byte = 0;
        if (b.channel.Ring().Pop(&byte)) {
            ASSERT_EQ(byte, 'z');
            ++popped;
        }
        // Clears on the first pass and then every 97th, so that Clear, Pop and the watch thread's
        // pushes keep meeting in changing order.
        if (i % 97 == 0) b.channel.Ring().Clear();
        ASSERT_LE(b.channel.Ring().Count(), 511u);
    }
    stop.store(true);
    b.channel.Close();  // with the peer still writing
    peer.join();
    // Shows that bytes really did pass; without it, a run that received nothing would satisfy the
    // checks in the loop.
    EXPECT_GT(popped, 0u);
}

}  // namespace
}  // namespace orvane::test
