// The input cycle over the simulated jig: what a scan does, step by step, at every kind of
// station.
#include <gtest/gtest.h>

#include "station/InputCycle.h"
#include "station/ProcessCycle.h"
#include "station/RepaintTable.h"
#include "tests/cycle/CycleRig.h"

namespace orvane::test {
namespace {

using sim::DdcLine;
constexpr unsigned kPort2 = 0x1000;

TEST(InputCycle, AScannedLabelWritesTheUnitAndShowsDdcOk) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    rig.Scan("CN0T4X00AB65");
    EXPECT_EQ(rig.ui.LastVerdict(), 1) << rig.ui.log;
    const auto& eeprom = rig.MonitorAt(2, DdcLine::Digital).Eeprom();
    EXPECT_EQ(std::vector<int>(eeprom.begin(), eeprom.begin() + 128), rig.Working(1, 128));
    EXPECT_EQ(rig.S().lastInput, "CN0T4X00AB65");
    std::cout << rig.ui.log;
}

}  // namespace
}  // namespace orvane::test
