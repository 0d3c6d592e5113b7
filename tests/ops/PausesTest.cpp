// The pauses of the EDID operations and display commands, read from the bus requests they make:
// the recovery after a failed attempt, the settling pauses of a write, the microcontroller's
// chunk pauses, the OSD serial write's retries and the digit check's reads.
#include <gtest/gtest.h>

#include "bus/DdcTransaction.h"
#include "tests/ops/BusTrace.h"

namespace orvane::test {
namespace {

using sim::DdcLine;

// "t t t" (n tokens, space-separated).
std::string Times(const std::string& token, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? " " : "") + token;
    return out;
}

TEST(Pauses, FailedTransactionsRecoverThenProbeTheDevice) {
    // No monitor on the port: every attempt fails at its address byte.
    struct Case {
        const char* what;
        std::function<void(Bench&)> run;
        std::string recovery;
    };
    const std::string transaction = Times("D50 R D20", 3);
    const std::string message = Times("D50 R D300", 5);
    const Case cases[] = {
        {"EEPROM byte read",
         [](Bench& b) {
             std::uint32_t v = 0;
             bus::DdcTransaction(b.bus, b.ui, 7, &v, bus::kModeByteRead);
         },
         transaction + " PA0 R"},
        {"EEPROM page write",
         [](Bench& b) {
             std::uint32_t page[8] = {};
             bus::DdcTransaction(b.bus, b.ui, 8, page, bus::kModePageWrite);
         },
         transaction + " PA0 R"},
        {"microcontroller byte read",
         [](Bench& b) {
             std::uint32_t v = 0;
             bus::DdcTransaction(b.bus, b.ui, 0x80, &v, bus::kModeMcuRead);
         },
         transaction + " P6E R"},
        {"command with a status reply", [](Bench& b) { b.ops.display.SendVcp(0x50); },
         message + " D50 P6E R"},
        {"controller type query", [](Bench& b) { b.ops.display.QueryControllerType(); },
         message + " D50 P6E R"},
        {"send only",
         [](Bench& b) {
             const std::uint8_t payload[] = {0x50};
             b.ops.display.SetMessage(0x51, payload);
             b.ops.display.DisplayCommand(bus::DisplayCommandKind::SendOnly);
         },
         Times("D50", 5) + " D50 P6E R"},
        {"protection off: three sends whatever the outcome",
         [](Bench& b) { b.ops.display.ProtectionOff(); }, "R " + Times("D50 R", 3)},
        {"OSD serial write: three sends",
         [](Bench& b) {
             b.model.serialToOsd = true;
             b.ops.display.controllerType = 1;
             b.input = "SN01";
             b.ops.display.WriteOsdSerial();
         },
         "D200 R " + Times("D90 R", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
        BusTrace trace(b);
        c.run(b);
        EXPECT_EQ(trace.Recovery(), c.recovery);
    }
}

TEST(Pauses, OsdSerialWriteLogsEachFailedSend) {
    Bench b;
    b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
    b.model.serialToOsd = true;
    b.ops.display.controllerType = 1;
    b.input = "SN01";
    EXPECT_FALSE(b.ops.display.WriteOsdSerial());
    EXPECT_EQ(b.ui.log, "[DDC] Write SerialNo to OSD for GenesisGm52xx scaler:::: Error !!!\r\n");
    EXPECT_EQ(b.ops.display.controllerType, -1);
}

TEST(Pauses, AnsweredCommandsPauseAsTheirRulesSay) {
    struct Case {
        const char* what;
        sim::MonitorConfig monitor;
        std::function<bool(Bench&, sim::Monitor&)> run;
        bool ok;
        std::string recovery;
    };
    sim::MonitorConfig plain, mcuOnly;
    mcuOnly.microcontroller = true;
    mcuOnly.eepromBytes = 0;
    const Case cases[] = {
        {"protection off: 200 ms after each of the three sends", plain,
         [](Bench& b, sim::Monitor&) {
             b.ops.display.ProtectionOff();
             return true;
         },
         true, "R " + Times("D200", 3)},
        {"microcontroller write: 15 ms after each chunk, 300 ms after the last", mcuOnly,
         [](Bench& b, sim::Monitor&) {
             b.Load(1, SampleImage(kSample128));
             b.model.saveKind = SaveKind::Mcu;
             return b.ops.McuWrite();
         },
         true, Times("W230 D15", 8) + " D300"},
        {"OSD serial that reads back wrong: 200 ms, then 90 ms and a reset between four checks",
         plain,
         [](Bench& b, sim::Monitor& m) {
             b.model.serialToOsd = true;
             b.ops.display.controllerType = 1;
             b.input = "ABC";
             m.onChange = [&m](sim::MonitorMemory what) {
                 if (what == sim::MonitorMemory::Osd) m.OsdSerial() = "ABX";
             };
             return b.ops.display.WriteOsdSerial();
         },
         false, "D200 R D200 " + Times("D110 D90 R", 3) + " D110"},
        {"OSD digit that never matches: seven reads", plain,
         [](Bench& b, sim::Monitor& m) {
             std::vector<int> image = SampleImage(kSample128);
             const char text[] = "SN01234567\n  ";
             for (int i = 0; i < 18; ++i) image[72 + i] = i < 5 ? (i == 3 ? 0xFF : 0) : text[i - 5];
             b.Load(1, image);
             b.edid.Slot(1).readBackImage = b.edid.Slot(1).workingImage;
             for (int i = 0; i < 10; ++i) m.OsdMemory()[0xF3 + i] = std::uint8_t(text[i]);
             m.OsdMemory()[0xF3 + 4] = '?';
             return b.ops.display.VerifyOsdDigits();
         },
         false, Times("D110", 4 + 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bench b;
        sim::Monitor& m = b.Plug(1, DdcLine::Analog, c.monitor);
        b.loadedPortSet = 0x10000;
        b.bus.SelectPort(1, 0, InterfaceType::RAD2059);
        BusTrace trace(b);
        EXPECT_EQ(c.run(b, m), c.ok) << b.ui.log;
        EXPECT_EQ(trace.Recovery(), c.recovery);
    }
}

TEST(Pauses, WriteAndVerifyOfTwoSlots) {
    Bench b;
    b.Plug(1);
    b.Plug(2);
    b.Load(1, SampleImage(kSample128));
    b.Load(2, SampleImage(kSample128));
    b.loadedPortSet = 0x11000;
    BusTrace trace(b);
    ASSERT_TRUE(b.ops.EepromWriteVerify()) << b.ui.log;
    // Protection off, 20 ms after every page, 100 ms between the slots' writes, the settling
    // pause, 10 ms between the slots' verifies.
    EXPECT_EQ(trace.Recovery(), "R " + Times("D200", 3) + " " + Times("D20", 16) + " D100 " +
                                    Times("D20", 16) + " D1200 D10");
}

TEST(Pauses, PageThatReadsBackWrongIsWrittenAgainAfter600Ms) {
    Bench b;
    sim::MonitorConfig c;
    c.faults.flipAddress = 13;
    c.faults.flipReads = 2;
    b.Plug(1, DdcLine::Analog, c);
    b.Load(1, SampleImage(kSample128));
    b.loadedPortSet = 0x10000;
    b.model.saveKind = SaveKind::Both;
    BusTrace trace(b);
    ASSERT_TRUE(b.ops.EepromWriteVerify()) << b.ui.log;
    // Page 1 written three times: the check's mismatch, then the pause, then the page again.
    // These models have neither the protection message nor the settling pause.
    EXPECT_EQ(trace.Recovery(), "D20 " + Times("D20 D600", 2) + " " + Times("D20", 15));
}

}  // namespace
}  // namespace orvane::test
