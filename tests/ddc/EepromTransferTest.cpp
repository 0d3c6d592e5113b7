// A whole EDID written in 8-byte pages and read back over the engine, on a healthy monitor
// and on each fault the simulated monitor can show.
#include <gtest/gtest.h>

#include <functional>

#include "tests/ddc/JigBench.h"

namespace orvane {
namespace {

using sim::DdcLine;
using sim::MonitorConfig;
using testing::JigBench;

// 7 is odd, so i * 7 + 3 taken modulo 256 gives each byte value exactly once: a byte stored at or
// read from the wrong address can't match by chance. Address 0 holds 3, address 36 holds 255 and
// address 37 wraps to 6.
std::vector<std::uint8_t> Pattern() {
    std::vector<std::uint8_t> image(256);
    for (int i = 0; i < 256; ++i) image[i] = std::uint8_t(i * 7 + 3);
    return image;
}

// What the station's write does per page: the page, then 20 ms for the write cycle.
// Returns the first page that was not acknowledged, or -1.
int WriteImage(JigBench& b, const std::vector<std::uint8_t>& image) {
    // 32 pages of 8 bytes cover the 256. The loop stops at the first refused page and leaves the
    // bus as it is, which is why the fault checks below call BusReset before they probe.
    for (int page = 0; page < 32; ++page) {
        // An error left by the previous page must not count against this one.
        b.engine.ClearBusError();
        if (!b.WritePage(std::uint8_t(page * 8), &image[page * 8])) return page;
        b.engine.MsDelay(20);
    }
    return -1;
}

std::vector<int> ReadImage(JigBench& b) {
    std::vector<int> read(256);
    for (int i = 0; i < 256; ++i) {
        b.engine.ClearBusError();
        read[i] = b.ReadByte(std::uint8_t(i));
    }
    return read;
}

TEST(EepromTransfer, WholeImageWrittenInPagesAndReadBack) {
    JigBench b;
    auto monitor = b.Plug(1);
    const auto image = Pattern();
    ASSERT_EQ(WriteImage(b, image), -1);
    // One write per page, so no page was split or sent twice.
    EXPECT_EQ(monitor->Seen().eepromWrites, 32);
    EXPECT_EQ(monitor->Eeprom(), image);
    const auto read = ReadImage(b);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(read[i], image[i]) << "address " << i;
}

TEST(EepromTransfer, PageWriteWrapsInsideItsPage) {
    JigBench b;
    auto monitor = b.Plug(1);
    const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // 0x15 to 0x17 take 1, 2, 3; the address then wraps to 0x10, and 4 to 8 land in 0x10 to 0x14.
    ASSERT_TRUE(b.WritePage(0x15, bytes));  // starts at offset 5 of page 0x10
    b.engine.MsDelay(6);
    const std::uint8_t expected[8] = {4, 5, 6, 7, 8, 1, 2, 3};  // 0x10..0x17
    for (int i = 0; i < 8; ++i) EXPECT_EQ(monitor->Eeprom()[0x10 + i], expected[i]);
    // Still erased: nothing spilled into the next page.
    EXPECT_EQ(monitor->Eeprom()[0x18], 0xFF);
}

TEST(EepromTransfer, WriteCycleRefusesTheNextTransferForAboutFiveMs) {
    JigBench b;
    b.Plug(1);
    const std::uint8_t bytes[8] = {};
    ASSERT_TRUE(b.WritePage(0, bytes));
    EXPECT_EQ(b.engine.ProbeAddress(0xA0), 3);  // busy: no acknowledge
    // The refused probe is cleared off the bus before the next one, which must find the write
    // cycle over.
    b.engine.BusReset();
    b.engine.MsDelay(5);
    EXPECT_EQ(b.engine.ProbeAddress(0xA0), 0);
}

TEST(EepromTransfer, A128ByteEepromWrapsItsAddress) {
    JigBench b;
    MonitorConfig config;
    config.eepromBytes = 128;
    auto monitor = b.Plug(1, DdcLine::Analog, config);
    monitor->Eeprom()[0x05] = 0x42;
    // 0x85 is 133, and 133 - 128 = 5, the cell set above.
    EXPECT_EQ(b.ReadByte(0x85), 0x42);
}

// Each fault, and what the transfer shows of it.
struct FaultCase {
    // set shapes the monitor before it is plugged in; check then runs the transfers. Its monitor
    // pointer is null when the case has no monitor.
    const char* name;
    std::function<void(MonitorConfig&)> set;
    std::function<void(JigBench&, sim::Monitor*)> check;
};

TEST(EepromTransfer, EachFaultGivesItsEngineResult) {
    const auto image = Pattern();
    const FaultCase cases[] = {
        {"no monitor", [](MonitorConfig& c) { c.present = false; },
         [&](JigBench& b, sim::Monitor*) {
             EXPECT_EQ(WriteImage(b, image), 0);
             b.engine.BusReset();
             EXPECT_EQ(b.engine.ProbeAddress(0xA0), 3);
         }},
        {"SCL held low", [](MonitorConfig& c) { c.faults.sclHeldLow = true; },
         [&](JigBench& b, sim::Monitor*) {
             EXPECT_EQ(WriteImage(b, image), 0);
             b.engine.BusReset();
             EXPECT_EQ(b.engine.LineCheck(), 3);
             // A held clock gives 1, distinct from the 3 of an address nobody acknowledges.
             EXPECT_EQ(b.engine.ProbeAddress(0xA0), 1);
         }},
        {"SDA held low", [](MonitorConfig& c) { c.faults.sdaHeldLow = true; },
         [&](JigBench& b, sim::Monitor*) {
             EXPECT_EQ(WriteImage(b, image), 0);
             b.engine.BusReset();
             EXPECT_EQ(b.engine.LineCheck(), 4);
         }},
        {"SDA shorted high", [](MonitorConfig& c) { c.faults.sdaShortedHigh = true; },
         [&](JigBench& b, sim::Monitor*) {
             EXPECT_EQ(WriteImage(b, image), 0);  // nothing can acknowledge
             b.engine.BusReset();
             EXPECT_EQ(b.engine.LineCheck(), 1);
         }},
        {"NACK at the first data byte, twice",
         [](MonitorConfig& c) {
             // Counted from 0: the device address, the memory address, then the first data byte.
             c.faults.nackAtByte = 2;
             c.faults.nackTimes = 2;
         },
         [&](JigBench& b, sim::Monitor* m) {
             // Each failed run stops at page 0 and so uses up one of the two refusals.
             EXPECT_EQ(WriteImage(b, image), 0);
             EXPECT_EQ(WriteImage(b, image), 0);
             EXPECT_EQ(WriteImage(b, image), -1);  // the fault has run out
             EXPECT_EQ(m->Eeprom(), image);
         }},
        {"flipped bits at one address for two reads",
         [](MonitorConfig& c) {
             c.faults.flipAddress = 10;
             c.faults.flipMask = 0x81;
             c.faults.flipReads = 2;
         },
         [&](JigBench& b, sim::Monitor*) {
             ASSERT_EQ(WriteImage(b, image), -1);
             // image[10] is 73 (0x49), so the flipped read gives 0xC8. Writing the image reads no
             // data back, so both flips are still left here.
             EXPECT_EQ(b.ReadByte(10), image[10] ^ 0x81);
             EXPECT_EQ(b.ReadByte(10), image[10] ^ 0x81);
             EXPECT_EQ(b.ReadByte(10), image[10]);
             EXPECT_EQ(b.ReadByte(11), image[11]);
         }},
        {"write protection that stays on",
         [](MonitorConfig& c) {
             c.writeProtect = true;
             c.faults.protectionStuck = true;
         },
         [&](JigBench& b, sim::Monitor*) {
             b.SendMessage(0x51, {0x03, 0xE5, 0x00, 0x01});  // protection off
             // The write result alone can't reveal this fault; only the read-back does.
             EXPECT_EQ(WriteImage(b, image), -1);            // acknowledged, but not stored
             const auto read = ReadImage(b);
             // The pattern has 3 at address 0 and 252 at address 255, so 0xFF at both means the
             // erased cells were kept.
             EXPECT_EQ(read[0], 0xFF);
             EXPECT_EQ(read[255], 0xFF);
         }},
        {"a write cycle longer than the station waits",
         [](MonitorConfig& c) { c.writeCycleMs = 50; },
         [&](JigBench& b, sim::Monitor*) { EXPECT_EQ(WriteImage(b, image), 1); }},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench for each case, so no fault or bus state carries over to the next.
        JigBench b;
        MonitorConfig config;
        c.set(config);
        std::shared_ptr<sim::Monitor> monitor;
        if (config.present) monitor = b.Plug(1, DdcLine::Analog, config);
        c.check(b, monitor.get());
    }
}

TEST(EepromTransfer, ProtectionVcpOpensAProtectedEeprom) {
    JigBench b;
    MonitorConfig config;
    config.writeProtect = true;
    auto monitor = b.Plug(1, DdcLine::Analog, config);
    const std::uint8_t bytes[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // Acknowledged although protected; the cell checked below shows that nothing was stored.
    ASSERT_TRUE(b.WritePage(0, bytes));
    b.engine.MsDelay(6);
    EXPECT_EQ(monitor->Eeprom()[0], 0xFF);
    b.SendMessage(0x51, {0x03, 0xE5, 0x00, 0x01});
    EXPECT_FALSE(monitor->WriteProtected());
    // The same page again, so the protection message is the only difference between the two
    // outcomes.
    ASSERT_TRUE(b.WritePage(0, bytes));
    // Outlasts the write cycle of about 5 ms before the cell is checked.
    b.engine.MsDelay(6);
    EXPECT_EQ(monitor->Eeprom()[0], 9);
}

}  // namespace
}  // namespace orvane
