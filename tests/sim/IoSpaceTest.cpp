// The I/O space takes a run of discarded status reads (the engine's pauses) in one step when
// the jig says nothing changes meanwhile. It must come to the same as reading one by one:
// the same time, the same count, and the same picture for every device on the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ddc/I2cEngine.h"
#include "sim/IoSpace.h"
#include "sim/Jig.h"
#include "sim/Monitor.h"

namespace orvane {
namespace {

using sim::DdcLine;

// The space, with every pause read one status read at a time.
class OneReadAtATime final : public PortIo {
  public:
    explicit OneReadAtATime(sim::IoSpace& io) : io_(io) {}
    std::uint8_t In(std::uint16_t port) override { return io_.In(port); }
    void Out(std::uint16_t port, std::uint8_t value) override { io_.Out(port, value); }

  private:
    sim::IoSpace& io_;
};

// Sees every change on its lines and says when.
class Probe final : public sim::LineDevice {
  public:
    void Lines(bool scl, bool sda, std::uint64_t nowNs) override {
        seen.push_back(std::to_string(nowNs) + (scl ? " C" : " c") + (sda ? "D" : "d"));
    }
    std::uint64_t NextEventNs() const override { return UINT64_MAX; }
    bool PullsScl() const override { return false; }
    bool PullsSda() const override { return false; }
    std::vector<std::string> seen;
};

struct Rig {
    explicit Rig(bool oneByOne)
        : jig(std::make_shared<sim::Jig>(clock, 5)),
          plain(io),
          engine(oneByOne ? static_cast<PortIo&>(plain) : io) {
        io.Map(ddc::kDataPort, 3, jig);
        sim::MonitorConfig mcu;
        mcu.microcontroller = true;
        mcu.writeCycleMs = 7;
        for (int port = 1; port <= 3; ++port) {
            monitors.push_back(
                std::make_shared<sim::Monitor>(port == 2 ? mcu : sim::MonitorConfig{}));
            jig->Attach(port, DdcLine::Analog, monitors.back());
        }
        jig->Attach(4, DdcLine::Analog, probe);
    }
    VirtualClock clock;
    sim::IoSpace io{clock};
    std::shared_ptr<sim::Jig> jig;
    OneReadAtATime plain;
    ddc::I2cEngine engine;
    std::vector<std::shared_ptr<sim::Monitor>> monitors;
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
    std::vector<std::string> trace;

    void Note(const std::string& what, int value) {
        trace.push_back(what + "=" + std::to_string(value) + " t=" + std::to_string(clock.NowNs()) +
                        " n=" + std::to_string(io.AccessCount()) +
                        " status=" + std::to_string(engine.ReadStatus()) +
                        " error=" + std::to_string(engine.busError()));
    }

    void SendBytes(const std::vector<std::uint8_t>& bytes, bool stop) {
        engine.BusStart();
        for (std::uint8_t b : bytes) engine.SendByte(b);
        if (stop) engine.BusStop();
    }

    // Parked ports, a write cycle that refuses the next transfer, and a reply the monitor
    // clocks out itself on its own timer.
    void Run() {
        engine.LoadSelection({1, 0, 0});  // the 2-port pattern pulls ports 3 to 5
        engine.BusReset();
        Note("line check before the ports park", engine.LineCheck());
        engine.MsDelay(2);
        Note("line check after", engine.LineCheck());

        engine.LoadSelection({1, 0, 2});
        engine.BusReset();
        SendBytes({0xA0, 0x10, 1, 2, 3, 4, 5, 6, 7, 8}, true);
        engine.MsDelay(3);  // inside the write cycle
        engine.BusStart();
        Note("address during the write cycle", engine.SendByte(0xA0));
        engine.BusStop();
        engine.MsDelay(3);
        engine.BusReset();
        engine.BusStart();
        Note("address after it", engine.SendByte(0xA0));
        engine.BusStop();

        engine.LoadSelection({2, 0, 2});
        engine.BusReset();
        std::vector<std::uint8_t> message = {0x6E, 0x50, 0x84, 0xC1, 0x09, 0x01, 0x10};
        std::uint8_t sum = 0;
        for (std::uint8_t b : message) sum ^= b;
        message.push_back(sum);
        SendBytes(message, false);
        std::uint8_t reply[64] = {};
        std::uint32_t count = 0;
        engine.SlaveClockedRead(reply, sizeof reply, &count, 100);
        Note("clocked reply bytes", static_cast<int>(count));
        Note("its value", reply[7]);

        // The next reply comes while the station pauses: the monitor clocks it on its own
        // timer, unanswered.
        SendBytes(message, true);
        engine.MsDelay(40);
        Note("after the pause", 0);
        for (const auto& m : monitors) {
            Note("starts", m->Seen().starts);
            Note("stops", m->Seen().stops);
            Note("replies", m->Seen().repliesClocked);
        }
        Note("stored", monitors[0]->Eeprom()[0x13]);
    }
};

TEST(IoSpace, APauseInOneStepIsTheSameAsItsReadsOneByOne) {
    Rig fast(false), plain(true);
    fast.Run();
    plain.Run();
    EXPECT_EQ(fast.trace, plain.trace);
    EXPECT_EQ(fast.probe->seen, plain.probe->seen);
    // The run saw what it is there for: a write cycle refusing, then a clocked reply.
    ASSERT_GE(plain.trace.size(), 5u);
    EXPECT_EQ(plain.trace[2].rfind("address during the write cycle=1 ", 0), 0u) << plain.trace[2];
    EXPECT_EQ(plain.trace[3].rfind("address after it=0 ", 0), 0u) << plain.trace[3];
    EXPECT_EQ(plain.trace[4].rfind("clocked reply bytes=9 ", 0), 0u) << plain.trace[4];
}

TEST(IoSpace, AnUnmappedPortReadsFloatingAtOnceAndPausesStillCostTime) {
    VirtualClock clock;
    sim::IoSpace io(clock);
    auto jig = std::make_shared<sim::Jig>(clock, 5);
    io.Map(ddc::kDataPort, 3, jig);
    EXPECT_EQ(io.In(ddc::kStatusPort), 0x88);
    io.Unmap(ddc::kDataPort);
    EXPECT_EQ(io.In(ddc::kStatusPort), 0xFF);
    const std::uint64_t before = clock.NowNs();
    io.ReadAndDiscard(ddc::kStatusPort, 667);
    EXPECT_EQ(clock.NowNs() - before, 667 * io.AccessCostNs());
    EXPECT_EQ(io.AccessCount(), 2u + 667);
}

}  // namespace
}  // namespace orvane
