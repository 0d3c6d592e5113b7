// The simulated monitor's display controller and microcontroller, driven over the engine
// with the messages the station sends.
#include <gtest/gtest.h>

#include "tests/ddc/JigBench.h"

namespace orvane {
namespace {

using sim::DdcLine;
using sim::MonitorConfig;
using testing::JigBench;

// Sends a source-0x50 message and reads the reply the monitor clocks out itself.
std::vector<std::uint8_t> ClockedExchange(JigBench& b, const std::vector<std::uint8_t>& payload,
                                          std::uint16_t wait = 230) {
    b.engine.ClearBusError();
    b.SendMessage(0x50, payload, false);
    std::uint8_t buffer[500];
    std::uint32_t count = 0;
    b.engine.SlaveClockedRead(buffer, 500, &count, wait);
    // Only the first count bytes are copied, so the vector's size is the number of bytes the
    // monitor clocked; it is empty when no reply came within the wait.
    return {buffer, buffer + count};
}

TEST(DisplayController, ControllerTypeQueryReadByTheStation) {
    JigBench b;
    MonitorConfig config;
    config.controllerType = 0x37;
    b.Plug(1, DdcLine::Analog, config);
    b.SendMessage(0x51, {0x01, 0xC8});
    b.engine.MsDelay(110);
    const auto reply = b.ReadReply();
    ASSERT_EQ(reply.size(), 12u);
    EXPECT_EQ(reply[1], 0x6E);
    // 0x88 is the length 8 with the top bit set. Three bytes before the payload, 8 of payload and
    // a checksum make the 12 bytes expected above, with the payload at indexes 3 to 10.
    EXPECT_EQ(reply[2], 0x88);
    EXPECT_EQ(reply[3], 0x02);
    EXPECT_EQ(reply[5], 0xC8);
    EXPECT_EQ(reply[10], 0x37);  // where the station takes the controller type from
    EXPECT_TRUE(JigBench::ReplyValid(reply));
    EXPECT_EQ(b.engine.busError(), 0);
    // Read again without a new message: the null message.
    const auto null = b.ReadReply();
    // Length 0x80 means no payload. The checksum starts from 0x50, not from the 0x6F that was
    // read: 0x50 ^ 0x6E ^ 0x80 = 0xBE.
    EXPECT_EQ(null, (std::vector<std::uint8_t>{0x6F, 0x6E, 0x80, 0xBE}));
}

TEST(DisplayController, BadChecksumFaultSpoilsTheChosenReplies) {
    JigBench b;
    MonitorConfig config;
    // The value 1 picks the first reply alone: the same query is sent twice, and the second reply
    // must have a valid checksum again.
    config.faults.badChecksum = 1;
    b.Plug(1, DdcLine::Analog, config);
    b.SendMessage(0x51, {0x01, 0xC8});
    EXPECT_FALSE(JigBench::ReplyValid(b.ReadReply()));
    b.SendMessage(0x51, {0x01, 0xC8});
    EXPECT_TRUE(JigBench::ReplyValid(b.ReadReply()));
}

TEST(DisplayController, MessageWithABadChecksumIsIgnored) {
    JigBench b;
    auto monitor = b.Plug(1);
    b.engine.BusStart();
    // The XOR of the first five bytes is 0x74, so the closing 0x00 is a wrong checksum. The bytes
    // are sent by hand so that the wrong one can be put in.
    for (std::uint8_t byte : {0x6E, 0x51, 0x82, 0x01, 0xC8, 0x00}) b.engine.SendByte(byte);
    b.engine.BusStop();
    EXPECT_EQ(monitor->Seen().badMessages, 1);
    // Four bytes is the size of the null message: the query inside the bad message must not have
    // queued a reply.
    EXPECT_EQ(b.ReadReply().size(), 4u);  // nothing to say
}

TEST(DisplayController, OsdSerialWriteAndRead) {
    JigBench b;
    auto monitor = b.Plug(1);
    const std::string serial = "KR123456789";
    std::vector<std::uint8_t> write = {0xC4, 0x09};
    write.insert(write.end(), serial.begin(), serial.end());
    b.SendMessage(0x51, write);
    EXPECT_EQ(monitor->OsdSerial(), serial);
    b.SendMessage(0x51, {0xC5, 0x09, std::uint8_t(serial.size())});
    const auto reply = b.ReadReply();
    // Five bytes stand before the text and a checksum after it: 5 + 11 + 1 = 17 for this serial.
    ASSERT_EQ(reply.size(), 5 + serial.size() + 1);
    EXPECT_EQ(reply[3], 0xC5);
    EXPECT_EQ(std::string(reply.begin() + 5, reply.begin() + 5 + serial.size()), serial);
    EXPECT_TRUE(JigBench::ReplyValid(reply));
}

TEST(DisplayController, UserDeleteLeavesTheSerialDigitsForTheOsdByteRead) {
    JigBench b;
    auto monitor = b.Plug(1);
    auto& e = monitor->Eeprom();
    const std::uint8_t descriptor[5] = {0, 0, 0, 0xFF, 0};
    // An EDID text descriptor: the five-byte header, with tag 0xFF for a serial number, fills 72
    // to 76, so the digits start at 77.
    std::copy(descriptor, descriptor + 5, e.begin() + 72);
    const std::string digits = "1234567890";
    std::copy(digits.begin(), digits.end(), e.begin() + 77);

    b.SendMessage(0x51, {0x50});
    auto reply = b.ReadReply();
    EXPECT_EQ(reply[3], 0x50);
    // 0xEE in this place is how the monitor refuses a command, as UnknownCommandIsRefused shows,
    // so any other value means the delete was accepted.
    EXPECT_NE(reply[4], 0xEE);
    for (int i = 0; i < 10; ++i) {
        // The digits are not asked for at 77, where they were stored: i - 13 wraps to a byte, so
        // the ten reads go from 0xF3 (i = 0) to 0xFC (i = 9).
        const std::uint8_t address = std::uint8_t((i - 13) & 0xFF);
        b.SendMessage(0x51, {0xC1, 0x09, 0xA0, address});
        reply = b.ReadReply();
        // Stops the test before reply[7], the value byte, is read from a reply that is too short.
        ASSERT_GE(reply.size(), 8u);
        EXPECT_EQ(reply[7], digits[i]) << "digit " << i;
    }
}

TEST(DisplayController, UnknownCommandIsRefused) {
    JigBench b;
    b.Plug(1);
    b.SendMessage(0x51, {0x77});
    const auto reply = b.ReadReply();
    EXPECT_EQ(reply[3], 0x77);
    EXPECT_EQ(reply[4], 0xEE);
}

TEST(Microcontroller, WriteMessagesReadCommandAndEdidAtA0) {
    JigBench b;
    MonitorConfig config;
    // With no EEPROM on the lines, the read at 0xA0 at the end of the test can only be answered
    // from the microcontroller's memory.
    config.eepromBytes = 0;
    config.microcontroller = true;
    auto monitor = b.Plug(1, DdcLine::Analog, config);
    // Eight messages of 16 bytes fill the 128-byte EDID. Each byte's value is its own address, so
    // a chunk stored at the wrong offset shows in the comparison after the loop.
    for (int chunk = 0; chunk < 8; ++chunk) {
        std::vector<std::uint8_t> payload = {0x69, std::uint8_t(chunk * 16)};
        for (int i = 0; i < 16; ++i) payload.push_back(std::uint8_t(chunk * 16 + i));
        const auto reply = ClockedExchange(b, payload);
        ASSERT_EQ(reply.size(), 6u) << "chunk " << chunk;
        EXPECT_EQ(reply[3], 0x53);
        // The acknowledgement repeats the offset of the chunk, which ties the reply to its
        // message: chunk 3 answers with 48.
        EXPECT_EQ(reply[4], chunk * 16);
        EXPECT_TRUE(JigBench::ReplyValid(reply));
        b.engine.MsDelay(15);
    }
    for (int i = 0; i < 128; ++i) ASSERT_EQ(monitor->Microcontroller()[i], i);

    const auto read = ClockedExchange(b, {0xC1, 0x09, 0x01, 0x29}, 100);
    ASSERT_EQ(read.size(), 9u);
    EXPECT_EQ(read[7], 0x29);

    b.engine.ClearBusError();
    EXPECT_EQ(b.ReadByte(0x42), 0x42);  // the same EDID, presented at 0xA0
}

TEST(Microcontroller, ModelWithoutOneRefusesTheWrite) {
    JigBench b;
    b.Plug(1);
    const auto reply = ClockedExchange(b, {0x69, 0x00, 1, 2, 3});
    // The model still answers the write, but without the 0x53 that acknowledges a stored chunk.
    ASSERT_GE(reply.size(), 5u);
    EXPECT_NE(reply[3], 0x53);
}

}  // namespace
}  // namespace orvane

namespace orvane {
namespace {

TEST(DisplayController, AReplyNotWaitedForIsDropped) {
    testing::JigBench b;
    sim::MonitorConfig config;
    config.microcontroller = true;
    auto monitor = b.Plug(1, sim::DdcLine::Analog, config);
    monitor->Eeprom()[0x20] = 0x77;
    // A microcontroller read whose reply the station does not wait for: it goes on with an
    // EEPROM read at once, and the monitor must not start clocking into it.
    b.SendMessage(0x50, {0xC1, 0x09, 0x01, 0x00});
    // A monitor that began clocking its reply now would disturb these reads. Forty in a row give a
    // delayed reply time to show itself.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(b.ReadByte(0x20), 0x77) << "read " << i;
    std::uint8_t buffer[16];
    std::uint32_t count = 0;
    // Listening once more shows that the reply was dropped and not merely held back until the
    // lines became quiet.
    b.engine.SlaveClockedRead(buffer, 16, &count, 50);
    EXPECT_EQ(count, 0u);
}

}  // namespace
}  // namespace orvane
