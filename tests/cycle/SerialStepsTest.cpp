// The serial-number steps as the station runs them on the simulated jig: the colour data
// check's read of the monitor, and the QC station's week taken from the monitor's serial text.
#include <gtest/gtest.h>

#include <filesystem>

#include "colour/ColourCheck.h"
#include "station/SerialSteps.h"
#include "tests/cycle/CycleRig.h"

namespace orvane::test {
namespace {

using sim::DdcLine;
constexpr unsigned kPort2 = 0x1000;

// The colour check reads the monitor as it is (its serial still the old one): a read that
// compares nothing, retried 100 ms apart. A monitor whose first two reads come back garbled
// answers the third.
TEST(SerialSteps, TheColourCheckReadsTheMonitorUntilItAnswers) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    sim::Monitor& monitor = rig.MonitorAt(2, DdcLine::Digital);
    const std::vector<int> image = rig.Working(1, 128);
    std::copy(image.begin(), image.end(), monitor.Eeprom().begin());
    monitor.Eeprom()[12] = 0x77;  // another unit's serial: a comparison would fail
    monitor.Faults().flipAddress = 0;
    monitor.Faults().flipMask = 0xFF;
    monitor.Faults().flipReads = 2;

    ColourContext ctx = MakeColourContext(rig.S());
    const std::uint64_t before = rig.clock.NowMs();
    const int result = rig.S().colourCheck.CheckColourData(ctx);
    // Read on the third try; this model's file carries no coefficients, which the check refuses.
    EXPECT_EQ(result, -2) << rig.ui.log;
    EXPECT_EQ(rig.clock.NowMs() - before, 200u);
    EXPECT_EQ(rig.Count(": Head Error!!!"), 2) << rig.ui.log;
    EXPECT_EQ(rig.Count("[DDC READ] #2 PORT: Digital EDID Read(128 byte)...: Good !!!"), 1);
    EXPECT_EQ(rig.S().edid.Slot(1).readBackImage[12], 0x77);
    EXPECT_EQ(monitor.Seen().eepromWrites, 0);
    EXPECT_FALSE(rig.LinesWith("[CMS]").empty());

    // Five garbled reads: the monitor was not read.
    monitor.Faults().flipReads = 5;
    rig.ui.log.clear();
    EXPECT_EQ(rig.S().colourCheck.CheckColourData(ctx), 0);
    EXPECT_EQ(rig.Count(": Head Error!!!"), 5);
}

TEST(SerialSteps, TheColourRecordGoesToTheWorkingDirectory) {
    CycleRig rig;
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    const std::vector<int> image = rig.Working(1, 128);
    auto& eeprom = rig.MonitorAt(2, DdcLine::Digital).Eeprom();
    std::copy(image.begin(), image.end(), eeprom.begin());
    rig.S().colourCheck.labelText = "CN0T4X00AB65";
    ColourContext ctx = MakeColourContext(rig.S());
    ASSERT_EQ(rig.S().colourCheck.CheckColourData(ctx), -2);
    EXPECT_TRUE(std::filesystem::exists(rig.dir / ColourRecordName(rig.S().edid.productionDate)));
}

// At a QC station with automatic model change 1, a DELL unit's date is the one its serial text
// carries (text bytes 5..7: year digit, month letter, day letter).
TEST(SerialSteps, AQcStationTakesTheWeekFromTheMonitorsSerialText) {
    CycleSettings s;
    s.station = StationType::QC;
    s.autoModelChange = AutoModelChangeMode::ModelAndWeek;
    CycleRig rig(s);
    ASSERT_TRUE(rig.Load({kDellDvi}, kPort2));
    std::vector<int> image = rig.Working(1, 128);
    const int text = 72 + 5;  // the serial descriptor's text
    image[text + 5] = '4';
    image[text + 6] = '3';
    image[text + 7] = '5';
    std::copy(image.begin(), image.end(), rig.MonitorAt(2, DdcLine::Digital).Eeprom().begin());

    rig.Scan("ANY");
    const SystemTime& date = rig.S().edid.productionDate;
    EXPECT_EQ(date.year, 2004);
    EXPECT_EQ(date.month, 3);
    EXPECT_EQ(date.day, 5);
    ASSERT_FALSE(rig.ui.boxes.empty()) << rig.ui.log;
    EXPECT_EQ(rig.ui.boxes.back().text,
              "Warning\nChanged Week by Barcode in AutoModelChange System");
}

}  // namespace
}  // namespace orvane::test
