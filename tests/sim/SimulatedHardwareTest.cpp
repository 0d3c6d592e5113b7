// The simulation directory: the default bench, memories saved as they change and loaded
// again, prepared directories, and broken files that are reported and left alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "ddc/I2cEngine.h"
#include "sim/SimFiles.h"
#include "sim/SimulatedHardware.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using sim::DdcLine;
using sim::SimulatedHardware;
namespace fs = std::filesystem;

// Writes one page of eight equal bytes to the selected port. The results of SendByte are not
// looked at here, so a caller that needs to know whether the chip answered checks busError()
// afterwards.
void WritePage(ddc::I2cEngine& e, std::uint8_t address, std::uint8_t value) {
    e.BusStart();
    e.SendByte(0xA0);
    e.SendByte(address);
    for (int i = 0; i < 8; ++i) e.SendByte(value);
    e.BusStop();
    // The chip starts storing the page at the STOP and refuses its address until it is done. The
    // pause keeps the next transfer out of that write cycle.
    e.MsDelay(10);
}

TEST(SimulatedHardware, NewDirectoryGetsTheDefaultBench) {
    test::TempDir dir;
    // A subdirectory that does not exist yet, so Open has to create it as well as the files in it.
    const std::string path = dir / "bench";
    std::string error;
    auto hw = SimulatedHardware::Open(path, &error);
    ASSERT_TRUE(hw) << error;
    EXPECT_EQ(hw->TheJig().Ports(), 5);
    int monitors = 0;
    for (int port = 1; port <= 5; ++port) {
        for (DdcLine line : {DdcLine::Analog, DdcLine::Digital}) {
            // MonitorAt gives null where nothing is attached, so asking for each of the ten port
            // and line pairs counts the monitors without knowing the wiring.
            if (sim::Monitor* m = hw->MonitorAt(port, line)) {
                ++monitors;
                EXPECT_EQ(m->Eeprom().size(), 256u);
                EXPECT_TRUE(m->Config().displayController);
            }
        }
    }
    EXPECT_EQ(monitors, 9);  // port 1 has no digital lines
    EXPECT_TRUE(fs::exists(path + "/jig.ini"));
    EXPECT_TRUE(fs::exists(path + "/port3-digital.ini"));
    EXPECT_TRUE(fs::exists(path + "/port3-digital.eeprom.hex"));
    EXPECT_FALSE(fs::exists(path + "/port1-digital.ini"));
}

TEST(SimulatedHardware, WrittenEepromIsSavedAndLoadedAgain) {
    test::TempDir dir;
    std::string error;
    {
        // The block ends the first bench before the directory is opened again, so the second one
        // can know the written bytes only from the files.
        auto hw = SimulatedHardware::Open(dir.Path().string(), &error);
        ASSERT_TRUE(hw) << error;
        ddc::I2cEngine engine(hw->Io());
        engine.LoadSelection({2, 1, 2});  // port 2, digital lines, 5-port board
        engine.BusReset();
        WritePage(engine, 0x10, 0x5A);
        ASSERT_EQ(engine.busError(), 0);
        EXPECT_TRUE(hw->LastSaveError().empty());
    }
    const std::string dump = dir.Read("port2-digital.eeprom.hex");
    // The page covers 0x10 to 0x17. The FF after the eight 5A bytes shows that the write stopped
    // there.
    EXPECT_NE(dump.find("10: 5A 5A 5A 5A 5A 5A 5A 5A FF"), std::string::npos) << dump;
    auto again = SimulatedHardware::Open(dir.Path().string(), &error);
    ASSERT_TRUE(again) << error;
    // 0x17 is the last byte of the page. The analog side of the same port must still read FF,
    // because each line has a monitor and a memory of its own.
    EXPECT_EQ(again->MonitorAt(2, DdcLine::Digital)->Eeprom()[0x17], 0x5A);
    EXPECT_EQ(again->MonitorAt(2, DdcLine::Analog)->Eeprom()[0x17], 0xFF);
}

TEST(SimulatedHardware, PreparedDirectoryDescribesTheBench) {
    test::TempDir dir;
    dir.Write("jig.ini", "board = 3\n");
    dir.Write("port1-analog.ini", "eeprom_bytes = 128\nsda_held_low = 1\n");
    // The dump gives only the first 8 of the 128 bytes, which is enough: a short dump is not an
    // error.
    dir.Write("port1-analog.eeprom.hex", "# prepared\n00: 00 FF FF FF FF FF FF 00\n");
    dir.Write("port3-digital.ini", "present = 0\n");
    std::string error;
    auto hw = SimulatedHardware::Open(dir.Path().string(), &error);
    ASSERT_TRUE(hw) << error;
    EXPECT_EQ(hw->TheJig().Ports(), 3);
    sim::Monitor* m = hw->MonitorAt(1, DdcLine::Analog);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Eeprom().size(), 128u);
    EXPECT_EQ(m->Eeprom()[1], 0xFF);
    EXPECT_EQ(m->Eeprom()[7], 0x00);
    EXPECT_TRUE(m->Config().faults.sdaHeldLow);
    EXPECT_EQ(hw->MonitorAt(2, DdcLine::Analog), nullptr);  // no file: nothing plugged in
    EXPECT_EQ(hw->MonitorAt(3, DdcLine::Digital), nullptr);
    // Open writes the default bench only into a new directory. In a prepared one a missing file
    // means an empty port, and creating the file would plug in a monitor on the next start.
    EXPECT_FALSE(fs::exists(dir / "port2-analog.ini"));
    // The prepared dump keeps its comments until the memory changes.
    EXPECT_EQ(dir.Read("port1-analog.eeprom.hex"), "# prepared\n00: 00 FF FF FF FF FF FF 00\n");
}

TEST(SimulatedHardware, BrokenFileIsReportedAndLeftAlone) {
    const struct {
        const char* file;
        const char* text;
        const char* says;
    } cases[] = {
        {"jig.ini", "board = 4\n", "line 1"},
        {"port1-analog.ini", "present = 1\nfrobnicate = 2\n", "line 2"},
        {"port1-analog.ini", "eeprom_bytes = 200\n", "eeprom_bytes"},
        {"port1-analog.eeprom.hex", "00: 00 FF\n10: 0G\n", "line 2"},
        {"port1-analog.eeprom.hex", "F8: 00 00 00 00 00 00 00 00 00\n", "beyond"},
    };
    // Each case starts from a valid two-port bench and then replaces or adds one file, so the
    // error can only come from that file. In the last case nine bytes from F8 end at 0x100, one
    // past a 256-byte memory.
    for (const auto& c : cases) {
        test::TempDir dir;
        dir.Write("jig.ini", "board = 2\n");
        dir.Write("port1-analog.ini", "present = 1\n");
        dir.Write(c.file, c.text);
        std::string error;
        EXPECT_FALSE(SimulatedHardware::Open(dir.Path().string(), &error)) << c.file;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Open must not repair or overwrite what it could not read: the user's text has to be
        // there to be corrected.
        EXPECT_EQ(dir.Read(c.file), c.text);  // untouched
    }
}

TEST(SimulatedHardware, FailedSaveKeepsTheMemoryAndTheOldFile) {
    test::TempDir dir;
    std::string error;
    auto hw = SimulatedHardware::Open(dir.Path().string(), &error);
    ASSERT_TRUE(hw) << error;
    // Opening the bench has already written the default dump. This copy is what must still be on
    // disk after the save fails.
    const std::string before = dir.Read("port1-analog.eeprom.hex");
    // A directory where the temporary file would go: the write cannot happen.
    fs::create_directory(dir / "port1-analog.eeprom.hex.tmp");
    ddc::I2cEngine engine(hw->Io());
    engine.LoadSelection({1, 0, 2});
    engine.BusReset();
    WritePage(engine, 0, 0x11);
    // A failed save is no bus error: the simulated chip took the bytes, and the station sees a
    // normal write. Only LastSaveError() tells of the disk, and it names the file.
    EXPECT_EQ(engine.busError(), 0);
    EXPECT_NE(hw->LastSaveError().find("port1-analog.eeprom.hex"), std::string::npos);
    EXPECT_EQ(hw->MonitorAt(1, DdcLine::Analog)->Eeprom()[0], 0x11);
    EXPECT_EQ(dir.Read("port1-analog.eeprom.hex"), before);
}

TEST(SimulatedHardware, EmptyDirectoryNameKeepsTheBenchInMemory) {
    std::string error;
    auto hw = SimulatedHardware::Open("", &error);
    ASSERT_TRUE(hw) << error;
    ddc::I2cEngine engine(hw->Io());
    engine.LoadSelection({1, 0, 2});
    engine.BusReset();
    EXPECT_EQ(engine.ProbeAddress(0xA0), 0);
    // With no directory there is nothing to write, and Save counts that as success and not as an
    // error.
    EXPECT_TRUE(hw->Save(&error));
}

TEST(SimFiles, HexDumpRoundTrip) {
    std::vector<std::uint8_t> bytes(256);
    // The values fall from 255 to 0, so each byte value occurs once and none equals its address. A
    // dump that mixed up addresses and data, or lost a row, would not compare equal.
    for (int i = 0; i < 256; ++i) bytes[i] = std::uint8_t(255 - i);
    const std::string text = sim::FormatHexDump(bytes.data(), bytes.size(), "test");
    std::vector<std::uint8_t> back;
    std::string error;
    ASSERT_TRUE(sim::ParseHexDump(text, 256, &back, &error)) << error;
    EXPECT_EQ(back, bytes);
}

TEST(SimFiles, MonitorIniRoundTrip) {
    sim::MonitorConfig c;
    c.eepromBytes = 128;
    c.microcontroller = true;
    c.faults.reply = sim::ReplyFault::Short;
    c.faults.flipAddress = 17;
    c.faults.flipMask = 0x80;
    // A negative value checks that the sign survives the text form, beside the enum, the flag and
    // the mask set above.
    c.faults.badChecksum = -1;
    sim::MonitorConfig back;
    std::string error;
    ASSERT_TRUE(sim::ParseMonitorIni(sim::FormatMonitorIni(c, "t"), &back, &error)) << error;
    EXPECT_EQ(back.eepromBytes, 128);
    EXPECT_TRUE(back.microcontroller);
    EXPECT_EQ(back.faults.reply, sim::ReplyFault::Short);
    EXPECT_EQ(back.faults.flipAddress, 17);
    EXPECT_EQ(back.faults.flipMask, 0x80);
    EXPECT_EQ(back.faults.badChecksum, -1);
}

// A damaged file may hold NUL bytes: a value they cut short is not read as the number before
// them, nor as 0 (which would unplug the monitor or empty its EEPROM).
TEST(SimFiles, ValuesThatAreNotWholeNumbersAreRefusedWithTheirLine) {
    // The explicit lengths keep the NUL bytes, since a std::string made from a plain literal stops
    // at the first one. The literals are split after \0 because a digit following it directly
    // would be read as part of the octal escape.
    const std::string cases[] = {
        std::string("present = \0" "1\n", 12),
        std::string("eeprom_bytes = 12\0" "8\n", 19),
        std::string("eeprom_bytes = \0\n", 17),
        "write_cycle_ms = 0x\n",
        "write_cycle_ms = 5 ms\n",
    };
    for (const std::string& text : cases) {
        sim::MonitorConfig config;
        std::string error;
        EXPECT_FALSE(sim::ParseMonitorIni(text, &config, &error)) << text;
        // rfind with position 0 matches only at the start, so the message has to begin with the
        // line number.
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    }
    int ports = 0;
    std::string error;
    // Read only up to the NUL, the value would be 5, a valid board, so accepting it would hide the
    // damage.
    EXPECT_FALSE(sim::ParseJigIni(std::string("board = 5\0" "0\n", 12), &ports, &error));
    // Hexadecimal is a whole number too, while a bare 0x without digits is refused in the cases
    // above.
    EXPECT_TRUE(sim::ParseJigIni("board = 0x3\n", &ports, &error)) << error;
    EXPECT_EQ(ports, 3);
}

}  // namespace
}  // namespace orvane
