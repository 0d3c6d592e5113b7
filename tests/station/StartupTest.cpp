/*
 * Starts whole stations and checks what start-up leaves behind and what shutdown takes down. The
 * rig supplies the files, the message boxes and simulated or chosen hardware; StartStation then
 * loads the settings, opens the board and the bus, paints the screen and starts the switch worker.
 * Failures fall into two groups: a bad model file or a missing driver ends the program with exit
 * code 1, while a board that cannot be opened is dropped for this run and stays in the settings
 * file. StopStation has to work after both a good and a failed start.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "bus/DriverCheck.h"
#include "platform/PpdevPortIo.h"
#include "station/DioStartup.h"
#include "station/Startup.h"
#include "tests/station/StationFixture.h"

namespace orvane {
namespace {

using test::StationRig;

// Used to write settings lines and to read them back, so it has to equal the program's key
// exactly, including the bracket that is not closed.
const char* const kStartMethodKey = "Auto Start/End Method (0:Not Use, 1:PCL-725, 2:PCI-1761";

// No settings file is written, so every value checked here is a built-in default. A changed
// default shows up in this test first.
TEST(Startup, DefaultStationComesUpAsQcInEnglish) {
    StationRig rig;
    rig.WriteModelFile(27);
    ASSERT_TRUE(StartStation(rig.S()));
    const Station& s = rig.S();
    EXPECT_EQ(s.typed.stationType, StationType::QC);
    EXPECT_EQ(s.typed.language, MenuLanguage::English);
    EXPECT_EQ(s.typed.interfaceType, InterfaceType::ZAR2055);
    EXPECT_EQ(s.typed.startMethod, StartMethod::None);
    EXPECT_EQ(s.typed.scannerType, ScannerType::KeyboardWedge);
    EXPECT_TRUE(s.typed.ntFlag);
    EXPECT_FALSE(s.typed.tolvaInUse);
    EXPECT_EQ(s.frameMenu, kMenuEnglish);
    EXPECT_EQ(s.windowTitle,
              "Orvane 5-Port or IR BY MORIVEX ELEC.Co. [DDC Ver: 4.65.1a ]  ----------- Program "
              "Version : 20050425");
    // The whole log is compared: one log-on line and a rule of 122 dashes. Any further line
    // written during a normal start makes this fail.
    EXPECT_EQ(rig.ui.log, "Orvane System Log On : [ Ok ]\r\n" + std::string(122, '-') + "\r\n");
    EXPECT_TRUE(rig.ui.boxes.empty());
    // Slot 1 counts as a 128-byte image, the others as empty; nothing is loaded or valid.
    EXPECT_EQ(s.edid.Slot(1).imageSize, 128);
    EXPECT_EQ(s.edid.Slot(2).imageSize, 0);
    EXPECT_EQ(s.edid.Slot(3).imageSize, 0);
    // Index 127 is the last byte of the 128-byte image, so the slot has its size but no content.
    EXPECT_EQ(s.edid.Slot(1).workingImage[127], 0);
    EXPECT_FALSE(s.edid.fileLoaded);
    EXPECT_FALSE(s.edid.fileValid);
    EXPECT_EQ(s.edid.mcuMarker, 0);
    EXPECT_EQ(s.edid.whiteLowBits, 0u);
    EXPECT_EQ(s.edid.productionDate.year, 0);
    // Fatal, because the next line dereferences the worker.
    ASSERT_TRUE(s.worker);
    EXPECT_TRUE(s.worker->Running());
    // Reading the settings creates no file.
    EXPECT_FALSE(std::filesystem::exists(rig.dir / "Orvane.ini"));
}

// Both cases have to end alike: a false result, exit code 1, the view destroyed, no worker, and
// two boxes with the reason first and the exit message second.
TEST(Startup, MissingOrDamagedModelFileEndsTheProgram) {
    const struct {
        const char* name;
        std::string bytes;  // empty: no file at all
        const char* box;
    } cases[] = {
        {"missing", "", "ERROR!!!: Can't find 'MODEL_INFORM.MIF' file"},
        {"damaged", std::string("\xFF\xFF\xFF\x7F", 4) + std::string(30, '\0'),
         "ERROR!!!: 'MODEL_INFORM.MIF' file is damaged"},
    };
    for (const auto& c : cases) {
        StationRig rig;
        if (!c.bytes.empty()) rig.dir.Write(kModelInfoFileName, c.bytes);
        EXPECT_FALSE(StartStation(rig.S())) << c.name;
        EXPECT_EQ(rig.S().exitCode, 1);
        ASSERT_EQ(rig.ui.boxes.size(), 2u) << c.name;
        // Compares only the beginning of the box, so the program may add details after the
        // expected text.
        EXPECT_EQ(rig.ui.boxes[0].text.rfind(c.box, 0), 0u) << rig.ui.boxes[0].text;
        EXPECT_EQ(rig.ui.boxes[1].text, "[Orvane] Program Exit..... OK!!!");
        EXPECT_TRUE(rig.S().viewDestroyed);
        StopStation(rig.S());  // the exit box is not shown twice
        EXPECT_EQ(rig.ui.boxes.size(), 2u);
        EXPECT_FALSE(rig.S().worker);
    }
}

// The start still succeeds without the board. Only the typed setting falls back to None; the file
// keeps 2, so the next start tries the board again.
TEST(Startup, BoardThatCannotBeOpenedFallsBackToNoBoardForThisRun) {
    StationRig rig;
    rig.WriteModelFile();
    rig.WriteSettings(std::string(kStartMethodKey) + "=2\r\n");
    rig.Board().SetPresent(false);
    ASSERT_TRUE(StartStation(rig.S()));
    EXPECT_EQ(rig.S().typed.startMethod, StartMethod::None);
    ASSERT_EQ(rig.ui.boxes.size(), 1u);
    EXPECT_EQ(rig.ui.boxes[0].text, "Can't find PCI-1761 Digital I/O !!");
    EXPECT_EQ(rig.Setting(kStartMethodKey), "2");
}

// The initial update can run again during the same session. It has to keep the existing worker
// object, since a second one would poll the same switch, and it must not repeat the banner.
TEST(Startup, SecondInitialUpdateKeepsTheOneWorker) {
    StationRig rig;
    rig.WriteModelFile();
    ASSERT_TRUE(StartStation(rig.S()));
    const StartSwitchWorker* first = rig.S().worker.get();
    const std::string log = rig.ui.log;
    InitialUpdate(rig.S());  // File New
    InitialUpdate(rig.S());
    EXPECT_EQ(rig.S().worker.get(), first);
    EXPECT_EQ(rig.ui.log, log);  // no second banner
}

// On the direct path the board is reached by port I/O at the configured base 0x300: the input
// register is at 0x301 and the output register at 0x300. The test looks at the same simulated
// ports the station uses and so sees both the raw and the converted values.
TEST(Startup, KoreanStationWithTheSimulatedBoardOnTheDirectPath) {
    StationRig rig(/*direct=*/true);
    rig.WriteModelFile();
    rig.WriteSettings("Menu Language (0:Korean, 1:English)=0\r\n" + std::string(kStartMethodKey) +
                      "=3\r\nDIO Card Base Address=0x300\r\n");
    sim::IoSpace& space = rig.hardware->Bench()->Io();
    ASSERT_TRUE(StartStation(rig.S()));
    EXPECT_FALSE(rig.S().typed.ntFlag);
    EXPECT_EQ(rig.S().frameMenu, kMenuKorean);
    EXPECT_EQ(rig.S().typed.startMethod, StartMethod::PCL725NonIsolated);
    EXPECT_EQ(rig.hardware->SimLibrary().OpenCount(), 0);  // port I/O, no library
    // The non-isolated board reads active low at base + 1; the station sees a press as bit 0.
    EXPECT_EQ(space.In(0x301), 0xFF);
    // With no key pressed the raw 0xFF is inverted to 0. A press clears bit 0, so 0xFE becomes 1.
    EXPECT_EQ(rig.S().dio.ReadInputs(), 0);
    rig.Board().PressStart();
    EXPECT_EQ(space.In(0x301), 0xFE);
    EXPECT_EQ(rig.S().dio.ReadInputs(), 1);
    // The first argument is a bit number, not a mask: bit 1 is the value 0x02. Outputs are not
    // inverted as the inputs are.
    rig.S().dio.SetOutputBit(1, true);
    EXPECT_TRUE(rig.Board().Output(1));
    EXPECT_EQ(space.In(0x300), 0x02);
    StopStation(rig.S());
}

// --direct --port /dev/parportN: ppdev reaches the parallel port's registers only. A PCL-725 is
// then not available for the run, with the board's own open error and the reason in the log,
// instead of a floating input register that reads the switch as held (1) or never pressed (3).
TEST(Startup, APcl725OutOfReachOfThePortAccessIsNotAvailable) {
    // Both port-I/O variants of the board are tried, because an unreachable register would be
    // misread in a different way for each.
    for (const char* method : {"1", "3"}) {
        SCOPED_TRACE(method);
        test::StationRig rig(std::make_unique<hardware::ChosenHardware>(
                                 std::make_unique<PpdevPortIo>(), "/dev/parport0"),
                             /*direct=*/true);
        rig.WriteModelFile();
        rig.WriteSettings(std::string(kStartMethodKey) + "=" + method + "\r\n");
        ASSERT_TRUE(StartStation(rig.S()));
        EXPECT_EQ(rig.S().typed.startMethod, StartMethod::None);
        EXPECT_EQ(rig.S().dio.ReadInputs(), 0);
        // The box reads the same whichever board was configured. The log line checked next is what
        // tells the operator which board it was and why it failed.
        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text, "Can't find PCI-1761 Digital I/O !!");
        // The settings give no base address, so 0x2A8 is the default one. The path is the name
        // that was handed to the rig's hardware above.
        EXPECT_TRUE(
            rig.ui.LogContains("[DIO] the PCL-725 at 0x2A8 is out of reach of "
                               "/dev/parport0"));
        EXPECT_EQ(rig.Setting(kStartMethodKey), method);  // the file keeps the board
    }
}

// Real ports, or kestrixd's jig, have no data-acquisition library: a board reached through it
// (the PCI-1761, every board on the NT family) is not available, with the reason, instead of
// the simulated board answering for a board that is not there.
TEST(Startup, ABoardWithoutALibraryOnRealHardwareIsNotAvailable) {
    const struct {
        const char* name;
        bool direct;
        StartMethod method;
    } cases[] = {
        {"beside kestrixd, PCI-1761", false, StartMethod::PCI1761},
        {"beside kestrixd, PCL-725 on the NT family", false, StartMethod::PCL725},
        {"ppdev, PCI-1761", true, StartMethod::PCI1761},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The direct case gets parallel port access through ppdev; the others take what the
        // default hardware options choose.
        auto chosen = c.direct ? std::make_unique<hardware::ChosenHardware>(
                                     std::make_unique<PpdevPortIo>(), "/dev/parport0")
                               : hardware::ChooseHardware(HardwareOptions{});
        test::StationRig rig(std::move(chosen), c.direct);
        // The typed settings are filled in by hand and OpenDioBoard is called on its own.
        // StartStation does not run, so no model or settings file is needed.
        TypedSettings& t = rig.S().typed;
        t.ntFlag = !c.direct;
        t.startMethod = c.method;
        // Set explicitly because the box text compared below is the English one.
        t.language = MenuLanguage::English;
        EXPECT_FALSE(OpenDioBoard(rig.S()));
        EXPECT_EQ(t.startMethod, StartMethod::None);
        // The simulated library must not have been opened and there must be no simulated panel,
        // otherwise a pretended board could answer in place of a real one.
        EXPECT_EQ(rig.hardware->SimLibrary().OpenCount(), 0);
        EXPECT_EQ(rig.hardware->Panel(), nullptr);
        ASSERT_EQ(rig.ui.boxes.size(), 1u);
        EXPECT_EQ(rig.ui.boxes[0].text, "Can't find PCI-1761 Digital I/O !!");
        EXPECT_TRUE(rig.ui.LogContains("[DIO] no data-acquisition library for a digital I/O board"))
            << rig.ui.log;
    }
}

// Covers the path from the switch through the board and the worker thread to the station's input
// value, and then the shutdown of that thread.
TEST(Startup, WorkerPollsTheSwitchAndShutdownStopsIt) {
    StationRig rig;
    rig.WriteModelFile();
    rig.WriteSettings(std::string(kStartMethodKey) + "=2\r\n");
    ASSERT_TRUE(StartStation(rig.S()));
    rig.Board().PressStart();
    // The worker runs on its own thread, so the test waits for the value to change, at most 400
    // times 5 ms or about two seconds, and goes on as soon as it does.
    for (int i = 0; i < 400 && rig.S().dioInputs.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(rig.S().dioInputs.load() & 1, 1);
    EXPECT_EQ(rig.hardware->SimLibrary().OpenCount(), 1);

    // Stopping removes the worker and closes the board, which brings the open count from 1 back to
    // 0. It also empties the model records and shows the exit message as the last box.
    StopStation(rig.S());
    EXPECT_FALSE(rig.S().worker);
    EXPECT_EQ(rig.hardware->SimLibrary().OpenCount(), 0);
    EXPECT_EQ(rig.ui.boxes.back().text, "[Orvane] Program Exit..... OK!!!");
    EXPECT_TRUE(rig.S().modelInfo.records.empty());
}

// The driver check applies to interface types 1 and 2 when the bus uses the driver. Types 0 and 3
// skip it, and so does type 1 on the direct path, even with no driver registered.
TEST(Startup, DriverVersionCheckOnlyForThreeAndFivePortBoardsOnTheDriverPath) {
    const struct {
        int interfaceType;
        bool direct;
        bool checked;
        bool installed;  // the registry names the driver in the required version
    } cases[] = {{0, false, false, false}, {1, false, true, false}, {2, false, true, false},
                 {3, false, false, false}, {1, true, false, false}, {2, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.interfaceType) + (c.direct ? " direct" : " driver") +
                     (c.installed ? " installed" : ""));
        StationRig rig(c.direct);
        RecordingCommandRunner installer;
        // The recorder takes the installer command instead of running it. It has to be in place
        // before StartStation, which is where the check happens.
        rig.S().commandRunner = &installer;
        rig.WriteModelFile();
        rig.WriteSettings("DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)=" +
                          std::to_string(c.interfaceType) + "\r\n");
        // Both values have to be present under the same ports key: the device id marks the entry
        // as this driver and the version has to be the required one.
        if (c.installed) {
            rig.S().appProfile.WriteRegistryValue(bus::PortsClassKey(0), "MatchingDeviceId",
                                                  "root\\kestrix");
            rig.S().appProfile.WriteRegistryValue(bus::PortsClassKey(0), "DriverVersion",
                                                  bus::kRequiredDriverVersion);
        }
        const bool ran = StartStation(rig.S());
        // Type 1 on the driver path with nothing registered is checked and refused. Type 2 with
        // the driver registered is checked as well but starts normally.
        const bool refused = c.checked && !c.installed;
        EXPECT_EQ(ran, !refused);
        if (refused) {
            ASSERT_FALSE(rig.ui.boxes.empty());
            EXPECT_EQ(rig.ui.boxes[0].title, "DDC Driver Install");
            ASSERT_EQ(installer.calls.size(), 1u);
            EXPECT_EQ(installer.calls[0].argv.back(), "0");  // install, not re-install
            EXPECT_EQ(rig.S().exitCode, 1);
        } else {
            EXPECT_TRUE(installer.calls.empty());
        }
    }
}

// What start-up leaves behind for the station to run on, and what shutdown takes down.
TEST(Startup, LeavesEveryServiceReadyAndShutdownClosesTheBus) {
    StationRig rig;
    rig.WriteModelFile();
    rig.WriteSettings(
        "Port Number for TOLVA (0:Not Use 1~8:COM1~COM8)=1\r\n"
        "TOLVA H/W Type (0:Not Use, 1:Old(RS-422), 2:New(RS-232))=2\r\n");
    ASSERT_TRUE(StartStation(rig.S(), {"model.ddc"}));
    // The bus on the driver, selected on jig port 1 with the settings' board.
    EXPECT_TRUE(rig.S().bus.IsOpen());
    EXPECT_TRUE(rig.S().bus.UseDriver());
    EXPECT_EQ(rig.S().bus.CurrentPort(), 1);
    EXPECT_EQ(rig.S().bus.selection.interfaceType, 0u);
    EXPECT_EQ(rig.frame.menus, std::vector<int>{kMenuEnglish});
    EXPECT_TRUE(rig.S().typed.tolvaInUse);
    EXPECT_TRUE(rig.S().screen.TolvaPanelVisible());
    // The view's first update painted the main screen.
    ASSERT_NE(rig.ui.LastPaint(field::kStationName), nullptr);
    EXPECT_EQ(rig.ui.LastPaint(field::kStationName)->text, "QC Station");
    // Shutdown has to close the bus that start-up opened.
    StopStation(rig.S());
    EXPECT_FALSE(rig.S().bus.IsOpen());
}

}  // namespace
}  // namespace orvane
