// The station's own EDID operations, bound to its state, on its simulated bench.
#include <gtest/gtest.h>

#include "station/BusStartup.h"
#include "station/Station.h"
#include "tests/ops/Bench.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"

namespace orvane::test {
namespace {

// Runs one write through a complete Station instead of a hand-built bench, then checks it twice:
// in the log caught by the attached surface and in the simulated monitor's EEPROM. The surface and
// the typed settings are in place before the bus is opened, and the slot is filled before the
// write starts.
TEST(StationDdc, WritesSlotOneOnTheBenchThroughTheAttachedSurface) {
    TempDir dir;
    VirtualClock clock;
    StationOptions options;
    options.workingDir = dir.Path().string();
    options.directPortAccess = true;
    const auto hardware = TestHardware(true, dir / "sim");
    Station station(options, clock, *hardware);
    ScriptedSurface ui;
    station.Attach(ui);
    station.typed.ntFlag = false;  // the engine in this process, on the bench
    station.typed.interfaceType = InterfaceType::RAD2059;
    station.typed.stationType = StationType::Write;
    ASSERT_TRUE(OpenBus(station));

    const std::vector<int> image = SampleImage(kSample256);
    EdidSlot& slot = station.edid.Slot(1);
    slot.imageSize = 256;
    for (int i = 0; i < 256; ++i) slot.workingImage[i] = slot.savedImage[i] = image[i];
    station.loadedPortSet = 0x10000;

    EXPECT_TRUE(station.ddc.EepromWriteVerify()) << ui.log;
    EXPECT_TRUE(ui.LogContains("[DDC] #1 PORT: Digital EDID Read/Verify...: Good!!!\r\n"));
    auto* monitor =
        dynamic_cast<sim::Monitor*>(hardware->Bench()->TheJig().At(1, sim::DdcLine::Analog));
    // The cast gives null when no monitor sits there, so the test must stop before the dereference
    // below.
    ASSERT_NE(monitor, nullptr);
    // Compared with the local image, not the slot, which the write could have changed; the EEPROM
    // must also be exactly 256 bytes long.
    EXPECT_EQ(std::vector<int>(monitor->Eeprom().begin(), monitor->Eeprom().end()), image);
}

}  // namespace
}  // namespace orvane::test
