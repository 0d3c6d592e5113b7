// The infrared link's frames and how it takes the adapter's answers from the ring, on a
// scripted channel and a clock that delivers the answers at set times.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "links/IrLink.h"

namespace orvane::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Time moves only by the link's own waits; bytes scheduled for a moment reach the ring then.
class ScriptedAdapter final : public Clock, public RingChannel {
  public:
    std::uint64_t NowMs() const override { return now_; }
    void SleepMs(std::uint32_t ms) override {
        const std::uint64_t until = now_ + ms;
        // Pieces due within the wait arrive in order of time, with the clock set to each one's
        // moment. One due exactly at the end of the wait still counts as arrived.
        while (!due_.empty() && due_.begin()->first <= until) {
            now_ = due_.begin()->first;
            for (std::uint8_t b : due_.begin()->second) ring_.Push(b);
            due_.erase(due_.begin());
        }
        now_ = until;
        lowest_ = std::min(lowest_, ring_.Count());
        // Recorded once per wait, after delivery, so a test can see whether the link took bytes
        // between two looks.
        counts_.push_back(ring_.Count());
    }
    std::size_t Write(const std::uint8_t* bytes, std::size_t n) override {
        written.emplace_back(bytes, bytes + n);
        sentAt = now_;
        // The times in the script are relative to this request and become absolute here. Appending
        // keeps pieces due at the same moment in script order. The script is not used up, so a
        // second request would be answered the same way.
        for (auto& [at, piece] : script)
            due_[now_ + at].insert(due_[now_ + at].end(), piece.begin(), piece.end());
        return n;
    }
    ReceiveRing& Ring() override { return ring_; }
    // Bytes already waiting before the request (a late answer of the one before).
    void Stale(const Bytes& b) {
        for (std::uint8_t x : b) ring_.Push(x);
    }
    const std::vector<std::size_t>& Counts() const { return counts_; }

    std::vector<std::pair<std::uint64_t, Bytes>> script;  // answer pieces, ms after the request
    std::vector<Bytes> written;
    std::uint64_t sentAt = 0;

  private:
    // Starts away from zero, so elapsed time has to be taken as a difference from sentAt.
    std::uint64_t now_ = 1000;
    std::map<std::uint64_t, Bytes> due_;
    ReceiveRing ring_;
    std::size_t lowest_ = 0;
    std::vector<std::size_t> counts_;
};

EdidImage Image(int length) {
    EdidImage image{};
    // As 7 is odd, the 256 values are all different, and a shifted or swapped byte shows. Byte 110
    // is 110 * 7 + 1 = 771, which is 0x03 in its low eight bits: data that looks like an ETX.
    for (int i = 0; i < length; ++i) image[static_cast<std::size_t>(i)] = (i * 7 + 1) & 0xFF;
    return image;
}

TEST(IrFrames, WriteReadAndRelayFramesByteForByte) {
    const EdidImage image = Image(128);
    const Bytes write = IrLink::WriteFrame(2, true, 128, image);
    // 7 bytes of header, 128 of data, the checksum and ETX.
    ASSERT_EQ(write.size(), 137u);
    EXPECT_EQ(Bytes(write.begin(), write.begin() + 7),
              (Bytes{0x02, 0xB0, '2', '1', '1', '2', '8'}));
    for (int i = 0; i < 128; ++i) ASSERT_EQ(write[7 + std::size_t(i)], image[std::size_t(i)]);
    std::uint8_t x = 0;
    // The checksum is the XOR of everything after STX up to the last data byte, indexes 1 to 134;
    // STX itself is left out.
    for (std::size_t i = 1; i < 135; ++i) x ^= write[i];
    EXPECT_EQ(write[135], x);
    EXPECT_EQ(write[136], 0x03);
    EXPECT_EQ(IrLink::WriteFrame(3, false, 256, Image(256)).size(), 265u);
    EXPECT_EQ(IrLink::WriteFrame(3, false, 256, Image(256))[3], '0');

    EXPECT_EQ(IrLink::ReadFrame(5, 256), (Bytes{0x02, 0xB1, '5', '2', '5', '6', 0x03}));

    const Bytes message = {0x6E, 0x51, 0x82, 0x01, 0xC8, 0x76};
    const Bytes relay = IrLink::CommandFrame(message, 12, 110);
    // The first number, 017, counts the bytes between STX and ETX: the command byte, nine digits,
    // six message bytes and the checksum. 012 is the reply length asked for and 110 the last
    // argument.
    Bytes expected = {0x02, 0xB2, '0', '1', '7', '0', '1', '2', '1', '1', '0'};
    expected.insert(expected.end(), message.begin(), message.end());
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < expected.size(); ++i) sum ^= expected[i];
    expected.push_back(sum);
    expected.push_back(0x03);
    EXPECT_EQ(relay, expected);
    EXPECT_EQ(relay.size(), message.size() + 13);
    // Each number has three digits, so 1000 cannot be written and the frame comes back empty.
    EXPECT_TRUE(IrLink::CommandFrame(message, 1000, 10).empty()) << "no field of four digits";
}

TEST(IrWrite, TheAnswerByteDecides) {
    struct Case {
        Bytes answer;
        int result;
        std::uint64_t at;  // ms after the request
    };
    // Noise before STX is skipped, as the fourth case shows. The answers at 999 and 1010 ms sit on
    // either side of the one-second limit. A NAK and silence both give 21.
    for (const Case& c :
         {Case{{0x02, 0x06}, 6, 50}, Case{{0x02, 0x04}, 4, 50}, Case{{0x15}, 21, 50},
          Case{{0x41, 0x02, 0x7F, 0x06}, 6, 50}, Case{{0x02, 0x06}, 6, 999},
          Case{{0x02, 0x06}, 21, 1010}, Case{{}, 21, 0}}) {
        ScriptedAdapter a;
        a.Stale({0x06});  // a late ACK of an earlier request does not count
        if (!c.answer.empty()) a.script = {{c.at, c.answer}};
        IrLink link(a, a);
        EXPECT_EQ(link.IrWrite(1, true, 128, Image(128)), c.result) << "at " << c.at;
        if (c.result == 21) {
            EXPECT_EQ(a.Ring().Count(), 0u) << "emptied after a time-out";
        }
    }
}

TEST(IrRead, AReplyInPiecesIsTakenOnceItCanBeWhole) {
    // STX, 128 data bytes, ETX: 130 bytes, here in pieces of 40 every 150 ms.
    Bytes reply = {0x02};
    const EdidImage image = Image(128);
    for (int i = 0; i < 128; ++i) reply.push_back(static_cast<std::uint8_t>(image[std::size_t(i)]));
    reply.push_back(0x03);
    ScriptedAdapter a;
    // Gives pieces of 40, 40, 40 and 10 bytes at 100, 250, 400 and 550 ms, so 120 bytes wait
    // before the last one arrives.
    for (std::size_t at = 0, t = 100; at < reply.size(); at += 40, t += 150)
        a.script.push_back({t, Bytes(reply.begin() + long(at),
                                     reply.begin() + long(std::min(at + 40, reply.size())))});
    IrLink link(a, a);
    EdidImage got{};
    EXPECT_EQ(link.IrRead(4, 128, got), 6);
    EXPECT_EQ(a.written.at(0), IrLink::ReadFrame(4, 128));
    for (int i = 0; i < 128; ++i) ASSERT_EQ(got[std::size_t(i)], image[std::size_t(i)]) << i;
    // The ETX that follows the data must not be stored with it.
    EXPECT_EQ(got[128], 0) << "nothing beyond the image";
    // While fewer than 128 bytes waited, none was taken.
    std::size_t before = 0;
    for (std::size_t count : a.Counts()) {
        // The count may fall only after 128 bytes have been seen waiting; a drop before that would
        // mean the link took part of a reply.
        if (before < 128) {
            EXPECT_GE(count, before);
        }
        before = count;
    }
}

TEST(IrRead, AReplyStraddlingTheLookIsStillTakenWhole) {
    Bytes first = {0x02};
    // STX and 127 data bytes make 128 waiting, enough for the link to begin although the reply is
    // 130 long. It must then wait for the rest instead of failing.
    for (int i = 0; i < 127; ++i) first.push_back(0x11);
    ScriptedAdapter a;
    a.script = {{100, first}, {700, {0x22, 0x03}}};  // the last byte and ETX after the first look
    IrLink link(a, a);
    EdidImage got{};
    EXPECT_EQ(link.IrRead(1, 128, got), 6);
    EXPECT_EQ(got[126], 0x11);
    EXPECT_EQ(got[127], 0x22);
}

TEST(IrRead, NoWholeReplyInTimeIsACommunicationError) {
    // Silence, the two short answers that mean something to a write, and 100 bytes, too few for an
    // image: a read treats them alike and empties the ring.
    for (const Bytes& answer : {Bytes{}, Bytes{0x02, 0x04}, Bytes{0x02, 0x15}, Bytes(100, 0x11)}) {
        ScriptedAdapter a;
        if (!answer.empty()) a.script = {{20, answer}};
        IrLink link(a, a);
        EdidImage got{};
        EXPECT_EQ(link.IrRead(1, 128, got), 21) << answer.size();
        EXPECT_EQ(a.Ring().Count(), 0u);
    }
}

TEST(IrCommand, TheReplyStartsAsIfReadFrom6F) {
    const Bytes message = {0x6E, 0x51, 0x82, 0x01, 0xC8, 0x76};
    // 6E 88 02 00 C8 00 00 FF 00 01 <sum>, split so that a piece ends inside it; one payload
    // byte is 03, which must not end the reply early.
    const Bytes reply = {0x02, 0x6E, 0x88, 0x02, 0x00, 0xC8, 0x03,
                         0x00, 0xFF, 0x00, 0x01, 0x9C, 0x03};
    ScriptedAdapter a;
    // The first piece stops after five bytes, in the middle of the reply, and the rest follows 360
    // ms later.
    a.script = {{40, Bytes(reply.begin(), reply.begin() + 5)},
                {400, Bytes(reply.begin() + 5, reply.end())}};
    IrLink link(a, a);
    std::array<std::uint8_t, 64> got{};
    EXPECT_TRUE(link.IrCommand(message, 12, 110, got));
    // STX gives its place to 0x6F, and the 12 bytes after it follow unchanged, the closing 0x03
    // included, which makes 13.
    const Bytes stored(got.begin(), got.begin() + 13);
    EXPECT_EQ(stored, (Bytes{0x6F, 0x6E, 0x88, 0x02, 0x00, 0xC8, 0x03, 0x00, 0xFF, 0x00, 0x01, 0x9C,
                             0x03}));

    ScriptedAdapter silent;
    IrLink quiet(silent, silent);
    EXPECT_FALSE(quiet.IrCommand(message, 12, 110, got));
    // Measured from the request, as the clock does not start at zero.
    EXPECT_EQ(silent.NowMs() - silent.sentAt, 1000u) << "one second without a byte";
}

TEST(IrCommand, AnAnswerShorterThanAskedIsNoReply) {
    ScriptedAdapter a;
    // Five bytes in all, STX and ETX included: too few when 12 are asked for, enough when the
    // second link below asks for 5.
    a.script = {{40, {0x02, 0x6E, 0x80, 0xBE, 0x03}}};
    IrLink link(a, a);
    std::array<std::uint8_t, 64> got{};
    EXPECT_FALSE(link.IrCommand(Bytes{0x6E, 0x51, 0x81, 0x50, 0x8E}, 12, 110, got));
    ScriptedAdapter b;
    b.script = {{40, {0x02, 0x6E, 0x80, 0xBE, 0x03}}};
    IrLink enough(b, b);
    EXPECT_TRUE(enough.IrCommand(Bytes{0x6E, 0x51, 0x81, 0x50, 0x8E}, 5, 110, got));
}

}  // namespace
}  // namespace orvane::test
