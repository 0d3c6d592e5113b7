// The engine against the simulated jig and monitors: what the devices on the wire see and
// answer, not which calls the engine makes.
#include <gtest/gtest.h>

#include "sim/I2cSlave.h"
#include "tests/ddc/JigBench.h"

namespace orvane {
namespace {

using ddc::EngineBuild;
using sim::DdcLine;
using sim::MonitorConfig;
using testing::JigBench;

// A device on the line that misbehaves on cue: acknowledges `address`, then, once
// triggered, holds SDA or SCL low for good, or holds SCL low for a stretch of time.
class Saboteur final : public sim::LineDevice, private sim::SlaveHandler {
  public:
    enum class Act { HoldSdaAfterAck, HoldSclAfterSdaRise, HoldSclUntil };
    Saboteur(Act act, std::uint8_t address = 0, std::uint64_t untilNs = 0)
        : act_(act), address_(address), untilNs_(untilNs) {}

    void Lines(bool scl, bool sda, std::uint64_t nowNs) override {
        if (act_ == Act::HoldSclAfterSdaRise && scl && sda && !sda_ && sawPulse_) armed_ = true;
        if (!scl) sawPulse_ = true;
        sda_ = sda;
        now_ = nowNs;
        slave_.Lines(scl, sda, nowNs);
        if (act_ == Act::HoldSdaAfterAck && acked_ && !scl && !slave_.PullsSda()) armed_ = true;
    }
    std::uint64_t NextEventNs() const override {
        return act_ == Act::HoldSclUntil && now_ < untilNs_ ? untilNs_ : UINT64_MAX;
    }
    bool PullsScl() const override {
        if (act_ == Act::HoldSclUntil) return now_ < untilNs_;
        return act_ == Act::HoldSclAfterSdaRise && armed_;
    }
    bool PullsSda() const override {
        return slave_.PullsSda() || (act_ == Act::HoldSdaAfterAck && armed_);
    }

  private:
    void OnStart(std::uint64_t) override {}
    bool OnAddress(std::uint8_t a, std::uint64_t) override { return acked_ = a == address_; }
    bool OnWrite(std::uint8_t, std::uint64_t) override { return true; }
    std::uint8_t OnRead(std::uint64_t) override { return 0xFF; }
    void OnStop(std::uint64_t) override {}

    Act act_;
    std::uint8_t address_;
    std::uint64_t untilNs_;
    sim::I2cSlave slave_{*this};
    bool sda_ = true, sawPulse_ = false, armed_ = false, acked_ = false;
    std::uint64_t now_ = 0;
};

TEST(I2cEngine, StartAndStopAreSeenByTheMonitor) {
    JigBench b;
    auto monitor = b.Plug(1);
    b.engine.BusStart();
    EXPECT_EQ(monitor->Seen().starts, 1);
    EXPECT_EQ(monitor->Seen().stops, 0);
    // A STOP only counts for a transfer that began; address the EEPROM first.
    EXPECT_EQ(b.engine.SendByte(0xA0), 0);
    b.engine.BusStop();
    EXPECT_EQ(monitor->Seen().stops, 1);
    EXPECT_EQ(b.engine.busError(), 0);
    // Both lines are released after the STOP.
    EXPECT_TRUE(b.jig->SclLevel(1, DdcLine::Analog));
    EXPECT_TRUE(b.jig->SdaLevel(1, DdcLine::Analog));
}

TEST(I2cEngine, SendByteAcknowledgedAndNot) {
    JigBench b;
    b.Plug(1);
    b.engine.BusStart();
    EXPECT_EQ(b.engine.SendByte(0xA0), 0);
    EXPECT_EQ(b.engine.busError(), 0);
    b.engine.BusStop();

    b.engine.BusStart();
    EXPECT_NE(b.engine.SendByte(0xB0), 0);  // nothing answers there
    EXPECT_EQ(b.engine.busError(), 1);
    b.engine.BusStop();

    b.engine.BusReset();
    b.Select(2, 0, 2);  // port 2: no monitor at all
    b.engine.BusStart();
    EXPECT_NE(b.engine.SendByte(0xA0), 0);
    EXPECT_EQ(b.engine.busError(), 1);
}

TEST(I2cEngine, ReceiveByteAcksToContinueAndNacksToEnd) {
    JigBench b;
    auto monitor = b.Plug(1);
    for (int i = 0; i < 4; ++i) monitor->Eeprom()[i] = std::uint8_t(0x10 + i);
    b.engine.BusStart();
    b.engine.SendByte(0xA0);
    b.engine.SendByte(0x00);
    b.engine.BusStart();
    b.engine.SendByte(0xA1);
    EXPECT_EQ(b.engine.ReceiveByte(0), 0x10);
    EXPECT_EQ(b.engine.ReceiveByte(0), 0x11);  // ACK: the EEPROM sends the next byte
    EXPECT_EQ(b.engine.ReceiveByte(1), 0x12);
    // NACK on the ninth clock: the EEPROM let go of SDA, so the next clocks read 1s.
    EXPECT_EQ(b.engine.ReceiveByte(1), 0xFF);
    b.engine.BusStop();
    EXPECT_EQ(b.engine.busError(), 0);
}

TEST(I2cEngine, BusErrorIsStickyUntilBusReset) {
    JigBench b;
    b.Plug(1);
    b.engine.BusStart();
    b.engine.SendByte(0xB0);
    b.engine.BusStop();
    ASSERT_EQ(b.engine.busError(), 1);
    b.engine.BusStart();
    EXPECT_EQ(b.engine.SendByte(0xA0), 0);  // acknowledged, yet the flag stays
    b.engine.BusStop();
    EXPECT_EQ(b.engine.busError(), 1);
    b.engine.BusReset();
    EXPECT_EQ(b.engine.busError(), 0);
}

TEST(I2cEngine, StartThatMustResetTheBusClearsBusError) {
    JigBench b;
    b.Plug(1);
    b.engine.BusStart();
    b.engine.SendByte(0xB0);
    b.engine.BusStop();
    ASSERT_EQ(b.engine.busError(), 1);
    // SCL held low for 4 ms: the first wait for SCL gives up, the reset clears the flag and
    // the second wait succeeds.
    b.jig->Attach(
        2, DdcLine::Analog,
        std::make_shared<Saboteur>(Saboteur::Act::HoldSclUntil, 0, b.clock.NowNs() + 4000000));
    b.engine.BusStart();
    EXPECT_EQ(b.engine.busError(), 0);
    EXPECT_EQ(b.engine.SendByte(0xA0), 0);
}

TEST(I2cEngine, JigPortsOutsideOneToFourDrivePortFive) {
    const struct {
        std::uint32_t port;
        std::uint8_t bit;
    } cases[] = {{1, 0x08}, {2, 0x40}, {3, 0x10}, {4, 0x02},
                 {5, 0x04}, {0, 0x04}, {6, 0x04}, {255, 0x04}};
    for (const auto& c : cases) {
        JigBench b;
        auto port5 = b.Plug(5);
        b.Select(c.port, 0, 2);
        b.engine.IdleLines();
        b.engine.SclPull();
        EXPECT_EQ(b.engine.dataShadow() & 0x5E, c.bit) << "port " << c.port;
        EXPECT_EQ(b.jig->Data(), b.engine.dataShadow());
        b.engine.SclRelease();
        b.engine.BusStart();
        const bool answered = b.engine.SendByte(0xA0) == 0;
        EXPECT_EQ(answered, c.bit == 0x04) << "port " << c.port;
    }
}

TEST(I2cEngine, IdleAndSelectPatternsPerInterfaceType) {
    const struct {
        std::uint32_t type, port, digital;
        std::uint8_t data, control;
    } cases[] = {
        {1, 1, 0, 0x27, 0x0B}, {1, 2, 1, 0x07, 0x00}, {1, 1, 1, 0x27, 0x0B}, {0, 1, 0, 0x37, 0x0B},
        {3, 2, 1, 0x17, 0x00}, {2, 1, 0, 0x21, 0xFC}, {2, 4, 1, 0x01, 0xFC},
    };
    for (const auto& c : cases) {
        JigBench b;
        b.Select(c.port, c.digital, c.type);
        b.engine.BusReset();
        EXPECT_EQ(b.jig->Data(), c.data) << "type " << c.type << " port " << c.port;
        EXPECT_EQ(b.jig->Control(), c.control) << "type " << c.type << " port " << c.port;
    }
}

// Register writes in the order they reach the port; every line reads high.
class RecordingIo final : public PortIo {
  public:
    std::uint8_t In(std::uint16_t) override { return 0x88; }
    void Out(std::uint16_t port, std::uint8_t value) override { writes.push_back({port, value}); }
    std::vector<std::pair<std::uint16_t, std::uint8_t>> writes;
};

TEST(I2cEngine, ControlPatternIsWrittenBeforeTheData) {
    using Writes = std::vector<std::pair<std::uint16_t, std::uint8_t>>;
    // IdleLines puts out the board's idle pattern as it is (control first where the board
    // has one), then SelectLines writes it again with the line select applied.
    const struct {
        std::uint32_t type, port, digital;
        Writes idle, select;  // IdleLines, then SelectLines alone
    } cases[] = {
        {2, 1, 0, {{0x37A, 0xFC}, {0x378, 0x21}, {0x378, 0x21}}, {{0x378, 0x21}}},
        {2, 3, 1, {{0x37A, 0xFC}, {0x378, 0x21}, {0x378, 0x01}}, {{0x378, 0x01}}},
        {1, 1, 0, {{0x378, 0x27}, {0x37A, 0x0B}, {0x378, 0x27}}, {{0x37A, 0x0B}, {0x378, 0x27}}},
        {1, 2, 1, {{0x378, 0x27}, {0x37A, 0x00}, {0x378, 0x07}}, {{0x37A, 0x00}, {0x378, 0x07}}},
        {0, 2, 1, {{0x378, 0x37}, {0x37A, 0x00}, {0x378, 0x17}}, {{0x37A, 0x00}, {0x378, 0x17}}},
        {3, 1, 0, {{0x378, 0x37}, {0x37A, 0x0B}, {0x378, 0x37}}, {{0x37A, 0x0B}, {0x378, 0x37}}},
    };
    for (const auto& c : cases) {
        RecordingIo io;
        ddc::I2cEngine engine(io);
        engine.LoadSelection({c.port, c.digital, c.type});
        engine.IdleLines();
        EXPECT_EQ(io.writes, c.idle) << "type " << c.type << " port " << c.port;
        io.writes.clear();
        engine.SelectLines();
        EXPECT_EQ(io.writes, c.select) << "type " << c.type << " port " << c.port;
    }
}

TEST(I2cEngine, DigitalLinesAnswerOnlyWhenSelected) {
    JigBench b;
    b.Plug(2, DdcLine::Digital);
    b.Select(2, 0, 2);
    b.engine.BusReset();
    b.engine.BusStart();
    EXPECT_NE(b.engine.SendByte(0xA0), 0);  // analog pair of port 2 is empty
    b.Select(2, 1, 2);
    b.engine.BusReset();
    b.engine.BusStart();
    EXPECT_EQ(b.engine.SendByte(0xA0), 0);
    b.engine.BusStop();
}

TEST(I2cEngine, LineCheckTellsEachLineFaultAndLeavesTheLinesIdle) {
    const struct {
        void (*fault)(sim::MonitorFaults&);
        int code;
    } cases[] = {
        {[](sim::MonitorFaults&) {}, 0},
        {[](sim::MonitorFaults& f) { f.sdaShortedHigh = true; }, 1},
        {[](sim::MonitorFaults& f) { f.sclShortedHigh = true; }, 2},
        {[](sim::MonitorFaults& f) { f.sclHeldLow = true; }, 3},
        {[](sim::MonitorFaults& f) { f.sdaHeldLow = true; }, 4},
    };
    for (const auto& c : cases) {
        JigBench b(3);  // ZUV-2058 with its own interface type
        MonitorConfig config;
        c.fault(config.faults);
        b.Plug(1, DdcLine::Analog, config);
        EXPECT_EQ(b.engine.LineCheck(), c.code);
        EXPECT_EQ(b.jig->Data(), 0x27) << "code " << c.code;
        EXPECT_EQ(b.engine.dataShadow(), 0x27);
        EXPECT_EQ(b.engine.busError(), 0);
    }
}

TEST(I2cEngine, ProbeAddressTellsWhy) {
    {
        JigBench b;
        b.Plug(1);
        EXPECT_EQ(b.engine.ProbeAddress(0xA0), 0);
        EXPECT_EQ(b.engine.ProbeAddress(0x6E), 0);
        EXPECT_EQ(b.engine.ProbeAddress(0xB0), 3);
    }
    {
        JigBench b;
        MonitorConfig config;
        config.faults.sdaShortedHigh = true;
        b.Plug(1, DdcLine::Analog, config);
        EXPECT_EQ(b.engine.ProbeAddress(0xA0), 1);
    }
    {
        // Lines pass their check, then a device clamps SCL: START fails even after a reset.
        JigBench b;
        b.jig->Attach(1, DdcLine::Analog,
                      std::make_shared<Saboteur>(Saboteur::Act::HoldSclAfterSdaRise));
        EXPECT_EQ(b.engine.ProbeAddress(0xA0), 2);
    }
    {
        // A device acknowledges, then hangs on SDA: the STOP cannot be made.
        JigBench b;
        b.jig->Attach(1, DdcLine::Analog,
                      std::make_shared<Saboteur>(Saboteur::Act::HoldSdaAfterAck, 0x42));
        EXPECT_EQ(b.engine.ProbeAddress(0x42), 5);
    }
}

// The microcontroller byte-read message; the monitor clocks back 9 bytes.
std::vector<std::uint8_t> McuReadMessage(std::uint8_t offset) {
    return {0xC1, 0x09, 0x01, offset};
}

class SlaveClocked : public ::testing::TestWithParam<EngineBuild> {};

TEST_P(SlaveClocked, ReadsTheMonitorsReply) {
    JigBench b(5, GetParam());
    MonitorConfig config;
    config.microcontroller = true;
    auto monitor = b.Plug(1, DdcLine::Analog, config);
    monitor->Microcontroller()[0x85] = 0x5C;
    b.SendMessage(0x50, McuReadMessage(0x85), false);
    std::uint8_t buffer[500] = {};
    std::uint32_t count = 99;
    b.engine.SlaveClockedRead(buffer, 500, &count, 100);
    ASSERT_EQ(count, 9u);
    EXPECT_EQ(b.engine.busError(), 0);
    const std::vector<std::uint8_t> reply(buffer, buffer + 9);
    const std::vector<std::uint8_t> head = {0x6F, 0x6E, 0x85, 0xC1, 0x09, 0x01, 0x85, 0x5C};
    EXPECT_EQ(std::vector<std::uint8_t>(reply.begin(), reply.begin() + 8), head);
    EXPECT_TRUE(JigBench::ReplyValid(reply));
    // Afterwards the bus works as before.
    EXPECT_EQ(b.ReadByte(0), 0xFF);
}

TEST_P(SlaveClocked, EndsWithAnErrorWhenTheMonitorNeverStartsOrSendsTooMuch) {
    struct Case {
        sim::ReplyFault fault;
        std::uint32_t maxLength;
        std::uint32_t count;
        int error;
    };
    const Case cases[] = {
        {sim::ReplyFault::Missing, 500, 0, 1},
        {sim::ReplyFault::None, 4, 4, 1},  // longer than the buffer
        {sim::ReplyFault::Long, 500, 500, 1},
        {sim::ReplyFault::None, 0, 0, 1},     // no room at all
        {sim::ReplyFault::Short, 500, 8, 0},  // the stream simply ends early
    };
    for (const Case& c : cases) {
        JigBench b(5, GetParam());
        MonitorConfig config;
        config.microcontroller = true;
        config.faults.reply = c.fault;
        b.Plug(1, DdcLine::Analog, config);
        b.SendMessage(0x50, McuReadMessage(0), false);
        std::uint8_t buffer[500] = {};
        std::uint32_t count = 99;
        const std::uint64_t before = b.clock.NowNs();
        b.engine.SlaveClockedRead(buffer, c.maxLength, &count, 100);
        EXPECT_EQ(count, c.count) << "max " << c.maxLength;
        EXPECT_EQ(b.engine.busError(), c.error) << "max " << c.maxLength;
        if (c.fault == sim::ReplyFault::Missing) {
            // The whole wait went by: 100 units of 667 status reads.
            EXPECT_GE(b.clock.NowNs() - before, 100u * 667 * b.io.AccessCostNs());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, SlaveClocked,
                         ::testing::Values(EngineBuild::Program, EngineBuild::Driver));

TEST(I2cEngine, MsDelayCountsSimulatedMilliseconds) {
    JigBench b;
    const std::uint64_t accesses = b.io.AccessCount();
    const std::uint64_t before = b.clock.NowNs();
    b.engine.MsDelay(1200);
    EXPECT_EQ(b.io.AccessCount() - accesses, 1200u * 667);
    const double ms = double(b.clock.NowNs() - before) / 1e6;
    EXPECT_NEAR(ms, 1200.0, 2.0);
    b.engine.PortDelay(0);
    EXPECT_EQ(b.io.AccessCount() - accesses, 1200u * 667);
}

}  // namespace
}  // namespace orvane
