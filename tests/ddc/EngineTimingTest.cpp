// The engine's counted time: every pause and every poll is a status read, so the number of
// reads an operation makes is its timing. Counted on a port whose status register follows a
// script, against the figures of the engine's description.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ddc/I2cEngine.h"

namespace orvane {
namespace {

using ddc::EngineBuild;
using ddc::I2cEngine;

constexpr std::uint8_t kFree = 0x88;    // SDA and SCL high
constexpr std::uint8_t kSclLow = 0x80;  // SDA high, SCL low
constexpr std::uint8_t kSdaLow = 0x08;  // SCL high, SDA low

// Status reads follow runs of values; the last run goes on for good. Writes are counted.
class ScriptedPort final : public PortIo {
  public:
    struct Run {
        std::uint8_t status;
        std::uint64_t count;
    };
    explicit ScriptedPort(std::vector<Run> runs) : runs_(std::move(runs)) {}

    std::uint8_t In(std::uint16_t) override {
        ++reads;
        while (run_ + 1 < runs_.size() && used_ >= runs_[run_].count) {
            ++run_;
            used_ = 0;
        }
        ++used_;
        return runs_[run_].status;
    }
    void Out(std::uint16_t, std::uint8_t) override { ++writes; }

    std::uint64_t reads = 0, writes = 0;

  private:
    std::vector<Run> runs_;
    std::size_t run_ = 0;
    std::uint64_t used_ = 0;
};

// The STOP with which a slave-clocked read begins, on free lines.
constexpr std::uint64_t kStopReads = 134;

// A slave-clocked read's script: the STOP on free lines, the monitor pulling SCL to begin,
// then n whole bits (SCL rises, SDA is sampled, SCL falls), then the rest.
std::vector<ScriptedPort::Run> SlaveClocked(int bits, std::vector<ScriptedPort::Run> rest) {
    std::vector<ScriptedPort::Run> runs = {{kFree, kStopReads}, {kSclLow, 1}};
    for (int i = 0; i < bits; ++i) runs.insert(runs.end(), {{kFree, 2}, {kSclLow, 1}});
    runs.insert(runs.end(), rest.begin(), rest.end());
    return runs;
}

int Read(I2cEngine& e, std::uint32_t maxLength) {
    std::uint8_t buffer[4] = {};
    std::uint32_t count = 99;
    e.SlaveClockedRead(buffer, maxLength, &count, 1);
    return static_cast<int>(count);
}

TEST(EngineTiming, StatusReadsPerOperationAreTheEnginesFigures) {
    struct Case {
        const char* what;
        std::vector<ScriptedPort::Run> status;
        std::function<int(I2cEngine&)> op;
        int result;           // the operation's own result (see each case)
        std::uint64_t reads;  // status reads, pauses included
        int busError = -1;    // -1: not looked at
        EngineBuild build = EngineBuild::Program;
    };
    const Case cases[] = {
        {"WaitSclHigh, clock held low: 100 polls, a pause of 20 after each",
         {{kSclLow, 1}},
         [](I2cEngine& e) { return int(e.WaitSclHigh()); },
         0,
         100 + 100 * 20},
        {"WaitSclHigh, free clock: one poll",
         {{kFree, 1}},
         [](I2cEngine& e) { return int(e.WaitSclHigh()); },
         1,
         1},
        {"CheckSdaHigh, SDA held low: 8, then 3 polls with a pause of 20 after each",
         {{kSdaLow, 1}},
         [](I2cEngine& e) { return int(e.CheckSdaHigh()); },
         0,
         8 + 3 + 3 * 20},
        {"BusStop on free lines: 8, 8, a poll, 8, 8 and a poll, the end pause of 100",
         {{kFree, 1}},
         [](I2cEngine& e) {
             e.BusStop();
             return 0;
         },
         0,
         kStopReads,
         0},
        {"BusReset: nine clocks of four pauses of 8",
         {{kFree, 1}},
         [](I2cEngine& e) {
             e.BusReset();
             return 0;
         },
         0,
         9 * 4 * 8,
         0},
        {"LineCheck, SDA does not go low: 10 000 polls, then the exit pause of 8",
         {{kFree, 1}},
         [](I2cEngine& e) { return e.LineCheck(); },
         ddc::kSdaStuckHigh,
         10000 + 8},
        {"slave-clocked read, the monitor never begins: the whole wait of 667 polls",
         {{kFree, 1}},
         [](I2cEngine& e) { return Read(e, 4); },
         0,
         kStopReads + 667,
         1},
        {"slave-clocked read, SCL stays high: 2 000 polls for the bit's end, a normal end",
         SlaveClocked(0, {{kFree, 1}}), [](I2cEngine& e) { return Read(e, 4); }, 0,
         kStopReads + 1 + 1 + 1 + 2000, 0},
        {"slave-clocked read, SCL never rises: 10 000 polls for the bit",
         SlaveClocked(0, {{kSclLow, 1}}), [](I2cEngine& e) { return Read(e, 4); }, 0,
         kStopReads + 1 + 10000, 1},
        {"slave-clocked read, no acknowledge clock: 200 000 polls", SlaveClocked(8, {{kSclLow, 1}}),
         [](I2cEngine& e) { return Read(e, 4); }, 0, kStopReads + 1 + 8 * 3 + 200000, 1},
        {"slave-clocked read, the acknowledge clock's rise and fall share the 200 000 polls",
         SlaveClocked(8, {{kSclLow, 149999}, {kFree, 1}}), [](I2cEngine& e) { return Read(e, 4); },
         0, kStopReads + 1 + 8 * 3 + 200000, 1},
        // One whole byte, then the monitor stops clocking; the station's own build pauses 8
        // reads after the acknowledge, the driver's goes straight on.
        {"slave-clocked byte, station build",
         SlaveClocked(8, {{kFree, 1}, {kSclLow, 1}, {kFree, 1}}),
         [](I2cEngine& e) { return Read(e, 4); }, 1, kStopReads + 1 + 8 * 3 + 2 + 8 + 2 + 2000, 0,
         EngineBuild::Program},
        {"slave-clocked byte, driver build",
         SlaveClocked(8, {{kFree, 1}, {kSclLow, 1}, {kFree, 1}}),
         [](I2cEngine& e) { return Read(e, 4); }, 1, kStopReads + 1 + 8 * 3 + 2 + 2 + 2000, 0,
         EngineBuild::Driver},
    };
    for (const Case& c : cases) {
        ScriptedPort port(c.status);
        I2cEngine engine(port, c.build);
        engine.LoadSelection({1, 0, 1});
        EXPECT_EQ(c.op(engine), c.result) << c.what;
        EXPECT_EQ(port.reads, c.reads) << c.what;
        if (c.busError >= 0) {
            EXPECT_EQ(engine.busError(), c.busError) << c.what;
        }
    }
}

TEST(EngineTiming, BusResetClocksNineTimesAfterTheIdlePattern) {
    ScriptedPort port({{kFree, 1}});
    I2cEngine engine(port);
    engine.LoadSelection({1, 0, 1});
    engine.BusReset();
    // The idle pattern, the control pattern, the pattern with the line select: then each
    // clock pulls and releases SCL and SDA.
    EXPECT_EQ(port.writes, 3u + 9 * 4);
}

}  // namespace
}  // namespace orvane
