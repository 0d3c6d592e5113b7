// The one choice of what a program runs on: which ports the direct path gets, where the
// simulated board sits, what a port access cannot reach, and the driver served in-process.
#include <gtest/gtest.h>

#include "bus/BusAccess.h"
#include "bus/DdcTransaction.h"
#include "hardware/HardwareChoice.h"
#include "platform/PpdevPortIo.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane::hardware {
namespace {

TEST(HardwareChoice, EachCommandLineGetsItsPorts) {
    test::TempDir dir;
    dir.Write("broken/jig.ini", "board = 7\n");
    const struct {
        const char* name;
        bool direct;
        std::string device, simulation;
        bool simulatedBoard;  // --simulated-board
        bool ports, bench;
        const char* error;  // part of PortsError()
        bool board;         // the simulated D-I/O board and its front panel
    } cases[] = {
        {"driver family", false, "", "", false, false, false, "", false},
        {"driver family, simulated board", false, "", "", true, false, false, "", true},
        {"direct, bench in memory", true, "", "", false, true, true, "", true},
        {"direct, bench on disk", true, "", dir / "sim", false, true, true, "", true},
        {"direct, broken bench", true, "", dir / "broken", false, false, false, "jig.ini", true},
        {"direct, missing parport", true, dir / "parport9", "", false, false, false, "parport9",
         false},
        {"direct, parport, simulated board", true, dir / "parport9", "", true, false, false,
         "parport9", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HardwareOptions options;
        options.directPortAccess = c.direct;
        options.portDevice = c.device;
        options.simulationDir = c.simulation;
        options.simulatedBoard = c.simulatedBoard;
        const auto hw = ChooseHardware(options);
        EXPECT_EQ(hw->Ports() != nullptr, c.ports);
        EXPECT_EQ(hw->Bench() != nullptr, c.bench);
        if (c.bench) {
            EXPECT_EQ(hw->Ports(), &hw->Bench()->Io());
        }
        EXPECT_NE(hw->PortsError().find(c.error), std::string::npos) << hw->PortsError();
        EXPECT_EQ(hw->DriverInProcess(), nullptr);
        // The simulated board on simulated hardware or when asked for; on real ports and
        // beside kestrixd no library at all, and the reason for the start-up to show.
        EXPECT_EQ(hw->Panel(), c.board ? &hw->Board() : nullptr);
        DioHandle handle = 0;
        EXPECT_EQ(hw->Dio().DeviceOpen(0, &handle) == 0, c.board);
        EXPECT_EQ(hw->DioUnavailable().find("no data-acquisition library") != std::string::npos,
                  !c.board)
            << hw->DioUnavailable();
    }
}

TEST(HardwareChoice, TheSimulatedBoardGoesWhereTheSettingsPutIt) {
    HardwareOptions options;
    options.directPortAccess = true;
    const auto hw = ChooseHardware(options);
    sim::IoSpace& space = hw->Bench()->Io();
    std::string why;
    ASSERT_EQ(hw->BoardPorts(0x300, /*nonIsolatedInputs=*/true, &why), &space);
    EXPECT_EQ(space.In(0x301), 0xFF);  // active low: nothing pressed
    hw->Board().PressStart();
    EXPECT_EQ(space.In(0x301), 0xFE);
    // Moved (a settings Save): the old address floats again, the new one reads active high.
    ASSERT_EQ(hw->BoardPorts(0x2A8, false, &why), &space);
    EXPECT_EQ(space.In(0x2A9), 0x01);
    EXPECT_EQ(space.In(0x301), 0xFF);
    space.Out(0x2A8, 0x02);
    EXPECT_TRUE(hw->Board().Output(1));
    // An address off the bus places nothing; the jig stays where it is.
    ASSERT_EQ(hw->BoardPorts(-1, false, &why), &space);
    EXPECT_EQ(space.In(0x2A9), 0xFF);
    EXPECT_TRUE(why.empty());
}

// ppdev reaches the parallel port's three registers and nothing else: a PCL-725 behind it is
// reported, never read as the floating bus (0xFF: a held switch on isolated inputs).
TEST(HardwareChoice, ABoardOutOfTheParallelPortsReachIsNotAvailable) {
    ChosenHardware hw(std::make_unique<PpdevPortIo>(), "/dev/parport0");
    std::string why;
    EXPECT_EQ(hw.BoardPorts(0x2A8, false, &why), nullptr);
    EXPECT_EQ(why,
              "the PCL-725 at 0x2A8 is out of reach of /dev/parport0, which reaches only the "
              "parallel port's own registers");
    EXPECT_NE(hw.BoardPorts(0x378, false, &why), nullptr);
    // A base that is no address at all keeps the settings rule (input port 0 reads 0xFF).
    EXPECT_NE(hw.BoardPorts(-1, false, &why), nullptr);
}

TEST(HardwareChoice, TheDriverCanBeServedInThisProcess) {
    HardwareOptions options;
    options.driverInProcess = true;
    const auto hw = ChooseHardware(options);
    ASSERT_NE(hw->DriverInProcess(), nullptr);
    EXPECT_EQ(hw->Ports(), nullptr);  // the driver family drives no port itself
    hw->Bench()->MonitorAt(1, sim::DdcLine::Analog)->Eeprom()[5] = 0x5A;
    bus::BusAccess bus;
    test::ScriptedSurface ui;
    bus::BusOpenOptions open;
    open.inProcessDriver = hw->DriverInProcess();
    ASSERT_TRUE(bus.Open(open, ui, nullptr));
    EXPECT_TRUE(bus.UseDriver());
    std::uint32_t value = 0;
    EXPECT_EQ(bus::DdcTransaction(bus, ui, 5, &value, bus::kModeByteRead), 1);
    EXPECT_EQ(value, 0x5Au);
}

}  // namespace
}  // namespace orvane::hardware
