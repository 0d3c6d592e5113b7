// The jig's wiring where the station's line table leaves it open (docs/jig.md).
#include <gtest/gtest.h>

#include "tests/ddc/JigBench.h"

namespace orvane {
namespace {

using sim::DdcLine;
using testing::JigBench;

TEST(JigModel, PortsParkedByAnotherBoardsPatternLeaveTheSense) {
    // The 2-port pattern pulls ports 3 to 5 of a 5-port board; once parked they no longer
    // hold the shared SCL sense, so the factory default interface type works on the default
    // bench.
    JigBench b(5);
    auto monitor = b.Plug(1);
    monitor->Eeprom()[3] = 0x33;
    b.Select(1, 0, 0);
    b.engine.BusReset();
    b.engine.MsDelay(2);
    EXPECT_EQ(b.ReadByte(3), 0x33);
    EXPECT_EQ(b.engine.LineCheck(), 0);
}

TEST(JigModel, SmallBoardsNeedTheDigitalControlPatternToSwitchLines) {
    JigBench b(3);
    b.Plug(2, DdcLine::Digital);
    b.engine.BusReset();
    b.engine.SelectLines();
    EXPECT_EQ(b.jig->SelectedLine(), DdcLine::Analog);
    b.Select(2, 1, 1);
    b.engine.SelectLines();
    EXPECT_EQ(b.jig->Control(), 0x00);
    EXPECT_EQ(b.jig->SelectedLine(), DdcLine::Digital);
    b.engine.BusStart();
    EXPECT_EQ(b.engine.SendByte(0xA0), 0);
    b.engine.BusStop();
    // Bit 5 cleared alone, with the analog control pattern, keeps the analog pairs.
    b.jig->Out(2, 0x0B);
    EXPECT_EQ(b.jig->SelectedLine(), DdcLine::Analog);
}

TEST(JigModel, PortsBeyondTheBoardAreNotThere) {
    JigBench b(3);
    auto monitor = std::make_shared<sim::Monitor>(sim::MonitorConfig{});
    EXPECT_FALSE(b.jig->Attach(4, DdcLine::Analog, monitor));
    EXPECT_FALSE(b.jig->Attach(1, DdcLine::Digital, monitor));
    // Port 4's SCL drive goes nowhere on this board: pulling it shows on no sense line.
    b.Select(4, 0, 1);
    b.engine.BusReset();
    EXPECT_EQ(b.engine.LineCheck(), 2);
    EXPECT_EQ(b.engine.ProbeAddress(0xA0), 1);
}

TEST(JigModel, OnlyTheClockedPortsMonitorSeesTheTransfer) {
    JigBench b(5);
    auto one = b.Plug(1);
    auto two = b.Plug(2);
    b.Select(2, 0, 2);
    b.engine.BusReset();
    ASSERT_EQ(b.ReadByte(0), 0xFF);
    const std::uint8_t page[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(b.WritePage(0, page));
    b.engine.MsDelay(6);
    EXPECT_EQ(two->Eeprom()[0], 1);
    EXPECT_EQ(one->Eeprom()[0], 0xFF);
    EXPECT_EQ(one->Seen().eepromWrites, 0);
}

TEST(JigModel, AClockHeldByTheMasterBetweenStepsStillShowsOnTheSense) {
    // The master leaves the clock pulled, pauses, and then probes. The clocked port must not
    // park: the line check sees SCL go low and the probe finds no acknowledge, not a broken
    // jig.
    const struct {
        const char* name;
        void (*before)(testing::JigBench&);
    } cases[] = {
        {"a failed transfer",
         [](JigBench& b) {
             b.engine.BusStart();
             ASSERT_NE(b.engine.SendByte(0x6E), 0);  // nothing answers
         }},
        {"a START on a newly selected port",
         [](JigBench& b) {
             b.Select(2, 0, 2);
             b.engine.BusStart();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JigBench b(5);  // nothing plugged in
        c.before(b);
        b.engine.MsDelay(100);
        b.engine.ClearBusError();
        EXPECT_EQ(b.engine.ProbeAddress(0x6E), 3);
    }
}

}  // namespace
}  // namespace orvane
