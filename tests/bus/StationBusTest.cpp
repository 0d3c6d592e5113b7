// The bus in the station's start-up: the driver path (through a real kestrixd, or missing),
// the driver version check, and the direct path on the in-process simulated bench.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bus/DdcTransaction.h"
#include "bus/DriverCheck.h"
#include "station/BusStartup.h"
#include "tests/kestrix/KestrixdProcess.h"
#include "tests/station/StationFixture.h"

namespace orvane {
namespace {

// A station rig whose driver family opens the real device (kestrixd's socket), with the
// installer recorded.
std::unique_ptr<hardware::ChosenHardware> DeviceHardware(bool direct) {
    HardwareOptions options;
    options.directPortAccess = direct;
    return hardware::ChooseHardware(options);
}

struct BusRig : test::StationRig {
    explicit BusRig(bool direct) : test::StationRig(DeviceHardware(direct), direct) {
        S().commandRunner = &installer;
        WriteModelFile();
    }
    RecordingCommandRunner installer;
};

// Points "\\.\KESTRIX" at a test socket for the life of the object.
struct DeviceEnv {
    explicit DeviceEnv(const std::string& path) { ::setenv("KESTRIX_DEVICE", path.c_str(), 1); }
    ~DeviceEnv() { ::unsetenv("KESTRIX_DEVICE"); }
};

TEST(StationBus, WithoutTheDriverTheStationReinstallsItAndEnds) {
    BusRig rig(false);
    DeviceEnv env(rig.dir / "no-daemon.sock");
    EXPECT_FALSE(StartStation(rig.S()));
    EXPECT_EQ(rig.S().exitCode, 1);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].title, "Driver Open Error");
    EXPECT_EQ(rig.ui.boxes[0].text, "Unable to open DDC driver");
    ASSERT_EQ(rig.installer.calls.size(), 1u);
    EXPECT_EQ(rig.installer.calls[0].argv,
              (std::vector<std::string>{rig.dir / "fastinst.exe", "kestrix.inf", "1"}));
    EXPECT_FALSE(rig.S().worker);  // no window came up
    // Beside the box, the log names the socket tried and why it failed.
    EXPECT_EQ(rig.ui.log, "[ERROR] DDC driver: no kestrixd is serving \\\\.\\KESTRIX at " +
                              rig.dir / "no-daemon.sock" +
                              " (No such file or directory): start it (systemctl start "
                              "kestrixd) or set KESTRIX_DEVICE to the socket it serves\r\n");
}

TEST(StationBus, DirectPathRunsOnTheSimulatedBench) {
    BusRig rig(true);
    ASSERT_TRUE(StartStation(rig.S())) << (rig.ui.boxes.empty() ? "" : rig.ui.boxes[0].text);
    EXPECT_FALSE(rig.S().bus.UseDriver());
    sim::SimulatedHardware* bench = rig.hardware->Bench();
    ASSERT_TRUE(bench);
    // The frame's reset with the default ZAR-2055: its idle pattern.
    EXPECT_EQ(bench->TheJig().Data(), 0x37);
    bench->MonitorAt(1, sim::DdcLine::Analog)->Eeprom()[3] = 0x42;
    std::uint32_t value = 0;
    EXPECT_EQ(bus::DdcTransaction(rig.S().bus, rig.ui, 3, &value, bus::kModeByteRead), 1);
    EXPECT_EQ(value, 0x42u);
    EXPECT_TRUE(rig.installer.calls.empty());
}

TEST(StationBus, DriverPathChecksTheVersionAndRunsThroughKestrixd) {
    for (bool installed : {false, true}) {
        BusRig rig(false);
        rig.WriteSettings("DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)=2\r\n");
        if (installed) {
            rig.S().appProfile.WriteRegistryValue(bus::PortsClassKey(0), "MatchingDeviceId",
                                                  "root\\kestrix");
            rig.S().appProfile.WriteRegistryValue(bus::PortsClassKey(0), "DriverVersion",
                                                  "2.4.6.0");
        }
        test::KestrixdProcess daemon;
        ASSERT_TRUE(daemon.Start({"--simulate", rig.dir / "sim", "--socket", rig.dir / "k.sock"},
                                 rig.dir / "kestrixd.log"));
        DeviceEnv env(rig.dir / "k.sock");
        const bool started = StartStation(rig.S());
        EXPECT_EQ(started, installed);
        if (!installed) {
            ASSERT_FALSE(rig.ui.boxes.empty());
            EXPECT_EQ(rig.ui.boxes[0].title, "DDC Driver Install");
            ASSERT_EQ(rig.installer.calls.size(), 1u);
            EXPECT_EQ(rig.installer.calls[0].argv.back(), "0");
            EXPECT_EQ(rig.S().exitCode, 1);
            continue;
        }
        EXPECT_TRUE(rig.S().bus.UseDriver());
        EXPECT_EQ(rig.S().typed.interfaceType, InterfaceType::RAD2059);
        std::uint32_t value = 0;
        EXPECT_EQ(bus::DdcTransaction(rig.S().bus, rig.ui, 0, &value, bus::kModeByteRead), 1);
        StopStation(rig.S());
        EXPECT_EQ(daemon.Stop(), 0);
        EXPECT_NE(daemon.Log().find("closed the device"), std::string::npos) << daemon.Log();
    }
}

}  // namespace
}  // namespace orvane
