// The processing step on the simulated monitors: what each kind of station runs for each save
// kind, the OK and NG paths with their lamps and timers, and what a failed unit leaves behind.
#include <gtest/gtest.h>

#include "core/Texts.h"
#include "station/ProcessCycle.h"
#include "tests/cycle/CycleRig.h"

namespace orvane::test {
namespace {

using sim::DdcLine;
constexpr unsigned kPort1 = 0x10000, kPort2 = 0x1000;
constexpr const char* kLabel = "CN0T4X00AB65";

TEST(ProcessCycle, OkBlinksWithTwoLampPulsesAndEndsInWaiting) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    const std::uint64_t start = rig.clock.NowMs();
    rig.Scan(kLabel);
    EXPECT_EQ(rig.ui.verdicts, (std::vector<int>{9, 1}));
    // OK lamp: 400 ms on, 200 ms off, 400 ms on.
    ASSERT_EQ(rig.outputs.size(), 4u);
    EXPECT_EQ(rig.outputs[0].outputs, 1u << kDioOkLamp);
    EXPECT_EQ(rig.outputs[1].ms - rig.outputs[0].ms, 400u);
    EXPECT_EQ(rig.outputs[2].ms - rig.outputs[1].ms, 200u);
    EXPECT_EQ(rig.outputs[3].ms - rig.outputs[2].ms, 400u);
    EXPECT_EQ(rig.outputs[3].outputs, 0u);
    EXPECT_EQ(rig.clock.NowMs() - start, 1000u);
    EXPECT_EQ(rig.LinesWith("[DDC] Processing.... End"),
              std::vector<std::string>{"[DDC] Processing.... End (T/Time : 1.0 Sec)"});
    EXPECT_EQ(rig.ui.LogLines().back(), LogSeparator());

    // Timer 1 blinks every 200 ms: blank, OK, blank ...; timer 2 ends it once, 2 s on.
    EXPECT_EQ(rig.ui.timers, (std::map<int, int>{{1, 200}, {2, 2000}}));
    rig.ui.verdicts.clear();
    for (int i = 0; i < 3; ++i) rig.ui.FireTimer(kBlinkTimer);
    rig.ui.FireTimer(kBlinkEndTimer);
    EXPECT_EQ(rig.ui.verdicts, (std::vector<int>{2, 1, 2, 9}));
    EXPECT_TRUE(rig.ui.timers.empty());
    EXPECT_FALSE(rig.S().blinkPhase);
}

// Without a board no lamp moves, but the verdict and the timers are the same.
TEST(ProcessCycle, WithoutABoardTheOkHasNoLampPulses) {
    CycleSettings s;
    s.startMethod = StartMethod::None;
    CycleRig rig(s);
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.Scan(kLabel);
    EXPECT_EQ(rig.ui.LastVerdict(), 1);
    EXPECT_TRUE(rig.outputs.empty());
    EXPECT_EQ(rig.ui.timers.size(), 2u);
}

TEST(ProcessCycle, NgShowsDdcNgPulsesTheNgLampAndKeepsThePreviousSerial) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.S().lastInput = "CN0T4X00AA65";
    const std::vector<int> loaded = rig.Working(1, 128);
    rig.MonitorAt(2, DdcLine::Digital).Faults().sdaHeldLow = true;
    rig.Scan(kLabel);
    EXPECT_EQ(rig.ui.verdicts, (std::vector<int>{9, 3})) << rig.ui.log;
    EXPECT_EQ(rig.Pulses(kDioNgLamp), 1);
    EXPECT_EQ(rig.Pulses(kDioOkLamp), 0);
    EXPECT_TRUE(rig.ui.timers.empty());
    EXPECT_EQ(rig.S().lastInput, "CN0T4X00AA65");
    EXPECT_FALSE(rig.S().inputLocked);
    EXPECT_EQ(rig.Working(1, 128), loaded);
    EXPECT_EQ(rig.Count("[DDC] Processing.... End (T/Time : 0.4 Sec)"), 1) << rig.ui.log;
}

// A two-file model whose second monitor fails: the first slot was written with the unit's
// serial, and it must not stay there for the next unit.
TEST(ProcessCycle, AUnitThatFailsOnItsSecondPortLeavesNoSerialInAnyImage) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({"P2217A.DDC", kDellDvi}, kPort1 + kPort2));
    const std::vector<int> slot1 = rig.Working(1, 128), slot2 = rig.Working(2, 128);
    rig.MonitorAt(2, DdcLine::Digital).Faults().sdaHeldLow = true;
    rig.Scan(kLabel);
    ASSERT_EQ(rig.ui.LastVerdict(), 3) << rig.ui.log;
    EXPECT_EQ(rig.Count(": Finish !!!"), 1);  // port 1 was written
    EXPECT_EQ(rig.Working(1, 128), slot1);
    EXPECT_EQ(rig.Working(2, 128), slot2);

    // The next unit is written whole with its own serial.
    rig.MonitorAt(2, DdcLine::Digital).Faults().sdaHeldLow = false;
    rig.Scan(kLabel);
    EXPECT_EQ(rig.ui.LastVerdict(), 1) << rig.ui.log;
}

// The station type chooses writing or reading, the save kind the memories; a unit written at
// a write station passes the read and QC stations, for every save kind.
TEST(ProcessCycle, EveryStationTypeRunsItsRoutinesForEverySaveKind) {
    struct Case {
        int saveKind;
        sim::MonitorConfig monitor;
        int mcuAddress;
        std::vector<std::string> write, read;  // log texts in order
    };
    sim::MonitorConfig eeprom, mcu, both;
    mcu.microcontroller = true;
    mcu.eepromBytes = 0;
    both.microcontroller = true;
    const Case cases[] = {
        {0,
         eeprom,
         0,
         {"EDID Writing(128 byte)...: Finish", "EDID Read/Verify...: Good"},
         {"EDID Verify(128 byte)...: Good"}},
        {1,
         mcu,
         0,
         {"[DDC] MCU Writing ...: Finish", "[DDC] EEPROM Read/Verify ...: Good"},
         {"EDID Verify(128 byte)...: Good"}},
        {2,
         both,
         0x80,
         {"[DDC] MCU Writing ...: Finish", "[DDC] MCU Read/Verify ...: Good",
          "EDID Writing(128 byte)...: Finish", "EDID Read/Verify...: Good"},
         {"[DDC] MCU Read/Verify ...: Good", "EDID Verify(128 byte)...: Good"}},
    };
    const auto inOrder = [](const std::string& log, const std::vector<std::string>& texts) {
        std::size_t at = 0;
        for (const std::string& t : texts) {
            at = log.find(t, at);
            if (at == std::string::npos) return false;
        }
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("save kind %d", c.saveKind));
        for (StationType writer : {StationType::Write, StationType::Service}) {
            CycleSettings s;
            s.station = writer;
            CycleRig rig(s);
            rig.Plug(2, DdcLine::Digital, c.monitor);
            ASSERT_TRUE(rig.Load({kDellDvi}, kPort2, c.saveKind, c.mcuAddress));
            ASSERT_EQ(static_cast<int>(rig.S().loadedModel.saveKind), c.saveKind);
            rig.Scan(kLabel);
            EXPECT_EQ(rig.ui.LastVerdict(), 1) << rig.ui.log;
            EXPECT_TRUE(inOrder(rig.ui.log, c.write)) << rig.ui.log;

            // The same monitor at a read station (the same label) and at a QC station.
            for (StationType reader : {StationType::Read, StationType::QC}) {
                rig.S().typed.stationType = reader;
                rig.ui.log.clear();
                rig.Scan(kLabel);
                EXPECT_EQ(rig.ui.LastVerdict(), 1) << rig.ui.log;
                EXPECT_TRUE(inOrder(rig.ui.log, c.read)) << rig.ui.log;
                EXPECT_EQ(rig.Count("Writing"), 0);
            }
        }
    }
}

// Between the microcontroller's write and the EEPROM's the bus waits 300 ms.
TEST(ProcessCycle, BothMemoriesWaitThreeHundredMillisecondsBetweenTheWrites) {
    // The log with the bench's time (the wire's and the bus's own waits) of each text.
    struct TimedSurface : ScriptedSurface {
        VirtualClock* bench = nullptr;
        std::vector<std::pair<std::uint64_t, std::string>> timed;
        void AppendLog(const std::string& text, bool newline) override {
            timed.emplace_back(bench->NowMs(), text);
            ScriptedSurface::AppendLog(text, newline);
        }
    };
    CycleRig rig;
    sim::MonitorConfig monitor;
    monitor.microcontroller = true;
    rig.Plug(2, DdcLine::Digital, monitor);
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2, 2, 0x80));
    TimedSurface timed;
    timed.bench = &rig.hardware->Bench()->Clock();
    rig.S().Attach(timed);
    rig.Scan(kLabel);
    rig.S().Attach(rig.ui);
    ASSERT_EQ(timed.LastVerdict(), 1) << timed.log;
    std::uint64_t mcuDone = 0, eepromStart = 0;
    for (const auto& [ms, text] : timed.timed) {
        if (text == ": Good!!!" && mcuDone == 0) mcuDone = ms;
        if (text.find("EDID Writing") != std::string::npos) eepromStart = ms;
    }
    ASSERT_GT(mcuDone, 0u) << timed.log;
    EXPECT_GE(eepromStart - mcuDone, 300u);
    EXPECT_LT(eepromStart - mcuDone, 400u);
}

TEST(ProcessCycle, AnUnknownSaveKindIsNgWithoutTouchingTheBus) {
    for (StationType type : {StationType::Write, StationType::Read}) {
        CycleSettings s;
        s.station = type;
        CycleRig rig(s);
        ASSERT_TRUE(rig.Load({kDellDvi}, kPort2, 5));
        const int starts = rig.MonitorAt(2, DdcLine::Digital).Seen().starts;
        rig.Scan(kLabel);
        EXPECT_EQ(rig.ui.LastVerdict(), 3) << rig.ui.log;
        EXPECT_EQ(rig.MonitorAt(2, DdcLine::Digital).Seen().starts, starts);
        EXPECT_EQ(rig.Count("[DDC] Processing...."), 2);  // the step and its end line
    }
}

// A read station reports the first field that differs.
TEST(ProcessCycle, AReadStationReportsTheFieldThatDiffers) {
    struct Case {
        int byte;
        std::string report;
    };
    const Case cases[] = {
        {127, "[DDC Result]  ........... CheckSUM  ERROR ............!!"},
        {20, "[DDC Result]  ........... Etc. Data ERROR ............!!"},
        {9, "[DDC Result] MANUFACTURE error:  Orig.(10AC) != Read(10AD)"},
    };
    for (const Case& c : cases) {
        CycleRig rig;
        ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
        rig.Scan(kLabel);
        ASSERT_EQ(rig.ui.LastVerdict(), 1);
        // The monitor's byte goes wrong; the read station expects the label just written.
        rig.MonitorAt(2, DdcLine::Digital).Eeprom()[c.byte] ^= 0x01;
        rig.S().typed.stationType = StationType::Read;
        rig.ui.log.clear();
        rig.Scan(kLabel);
        EXPECT_EQ(rig.ui.LastVerdict(), 3) << c.byte;
        // Reported by the last two of its three compares.
        EXPECT_EQ(rig.Count(c.report), 2) << rig.ui.log;
        EXPECT_EQ(rig.Count(": NG !!!"), 2) << rig.ui.log;
        EXPECT_EQ(rig.Pulses(kDioNgLamp), 1);
    }
}

// A scanned label at a station with nothing on a port the jig knows: nothing runs.
TEST(ProcessCycle, APortSetTheJigDoesNotKnowRunsNothing) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.S().loadedPortSet = 0x11111;
    const std::vector<int> loaded = rig.Working(1, 128);
    EXPECT_EQ(ProcessCycle(rig.S()), CycleResult::NotRun);
    EXPECT_FALSE(rig.S().cycleBusy.load());
    rig.Scan(kLabel);
    EXPECT_EQ(rig.Count("[DDC] Processing...."), 0);
    EXPECT_EQ(rig.Working(1, 128), loaded);  // not written: nothing of the label stays
}

}  // namespace
}  // namespace orvane::test
