// A simulation directory is edited by hand: its hex dumps and .ini files get typos, stray
// bytes and numbers out of range. Each reader accepts or refuses with the line at fault, and
// what it accepts writes back to the same thing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/ProfileFile.h"
#include "sim/Monitor.h"
#include "sim/SimFiles.h"
#include "sim/SimulatedHardware.h"
#include "tests/robustness/Random.h"
#include "tests/support/TempDir.h"

namespace orvane::sim {
namespace {

// Feeds seeded damaged and random text to the hex dump, monitor and jig parsers, then does the
// same to a file inside a whole simulation directory. The first two tests work on strings alone,
// so a refusal must begin with the line at fault. The last two go through a temporary directory,
// where the file's name comes ahead of the line. Accepted input is written out and parsed again to
// show that nothing changes on the way.
TEST(SimFilesRobustness, HexDumpsOfAnyTextStayInsideTheMemory) {
    test::Random random(0x51);
    std::vector<std::uint8_t> memory(256);
    // The cast keeps the low eight bits, so i = 20 gives 260 - 256 = 4. As 13 is odd, the 256
    // cells hold 256 different values and a misplaced byte shows.
    for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = std::uint8_t(i * 13);
    const std::string good = FormatHexDump(memory.data(), memory.size(), "EEPROM");
    for (int i = 0; i < 600; ++i) {
        // About one run in four asks for 0 to 300 bytes, so a dump of 256 can be too long or too
        // short for the memory it is read into.
        const std::size_t size =
            static_cast<std::size_t>(random.OneIn(4) ? random.Int(0, 300) : 256);
        std::string text;
        switch (i % 3) {
            case 0:
                text = random.Mutate(good);
                break;
            case 1:
                text = random.From("0123456789abcdefxX:-# \n", random.Int(0, 200));
                break;
            default:
                text = random.Bytes(random.Int(0, 200));
                break;
        }
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (ParseHexDump(text, size, &bytes, &error)) {
            // This has to stop the test: the dump below reads size bytes from bytes.data() and
            // would run past a shorter vector.
            ASSERT_EQ(bytes.size(), size);
            std::vector<std::uint8_t> again;
            EXPECT_TRUE(ParseHexDump(FormatHexDump(bytes.data(), size, "t"), size, &again, &error));
            EXPECT_EQ(again, bytes);
        } else {
            EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        }
    }
}

TEST(SimFilesRobustness, MonitorAndJigIniOfAnyTextAreAcceptedOrRefusedByLine) {
    test::Random random(0x52);
    const std::string monitor = FormatMonitorIni(MonitorConfig{}, "port1-analog");
    const std::string jig = FormatJigIni(5);
    for (int i = 0; i < 600; ++i) {
        const std::string text =
            i % 2 ? random.Mutate(monitor)
                  : random.From("abcdefghijklmnoprstuvwxyz_=0123456789x-#\n ", random.Int(0, 120));
        MonitorConfig config;
        std::string error;
        if (ParseMonitorIni(text, &config, &error)) {
            const std::string written = FormatMonitorIni(config, "t");
            MonitorConfig again;
            ASSERT_TRUE(ParseMonitorIni(written, &again, &error)) << error;
            EXPECT_EQ(FormatMonitorIni(again, "t"), written);
        } else {
            EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        }

        const std::string jigText = random.Mutate(jig);
        int ports = -1;
        // A message left by the monitor parser also begins with "line " and would satisfy the jig
        // check below.
        error.clear();
        if (ParseJigIni(jigText, &ports, &error)) {
            EXPECT_TRUE(ports == 2 || ports == 3 || ports == 5) << jigText;
        } else {
            EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        }
    }
}

// Maps each file name to its bytes. The map sorts by name, so a seeded index picks the same file
// whatever order the directory is listed in.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string bytes;
        EXPECT_TRUE(orvane::ReadWholeFile(entry.path().string(), &bytes));
        files[entry.path().filename().string()] = bytes;
    }
    return files;
}

TEST(SimFilesRobustness, ADirectoryWithOneDamagedFileOpensOrNamesItAndIsLeftAsItWas) {
    test::Random random(0x53);
    for (int i = 0; i < 25; ++i) {
        test::TempDir dir;
        const std::string path = dir.Path().string();
        std::string error;
        ASSERT_NE(SimulatedHardware::Open(path, &error), nullptr) << error;
        auto files = Snapshot(dir.Path());
        auto victim = files.begin();
        std::advance(victim, random.Int(0, int(files.size()) - 1));
        const std::string name = victim->first;
        // victim points into files, so the map now holds the damaged bytes, and the last
        // comparison expects the damage to be kept.
        victim->second = random.Mutate(victim->second);
        dir.Write(name, victim->second);

        error.clear();
        const auto hw = SimulatedHardware::Open(path, &error);
        // An edit may leave the file valid, for instance by changing a comment, so opening is
        // allowed to succeed.
        if (!hw) {
            EXPECT_NE(error.find(path + "/" + name + ": line "), std::string::npos) << error;
        }
        // Whatever the outcome, the files that were there keep their bytes.
        const auto after = Snapshot(dir.Path());
        // Looping over the earlier names lets the second open add files, but not drop or change
        // one.
        for (const auto& [file, bytes] : files) {
            ASSERT_TRUE(after.count(file)) << file;
            EXPECT_EQ(after.at(file), bytes) << file;
        }
    }
}

TEST(SimFilesRobustness, ABrokenMemoryFileIsReportedAndTheMemoryKept) {
    test::TempDir dir;
    MonitorConfig config;
    Monitor monitor(config);
    monitor.Eeprom()[0] = 0x12;
    dir.Write("port1-analog.eeprom.hex", "00: 00 FF\n10: zz\n");
    std::string error;
    EXPECT_FALSE(LoadMonitorMemories(dir.Path().string(), "port1-analog", monitor, &error));
    EXPECT_NE(error.find("port1-analog.eeprom.hex: line 2: bad byte \"zz\""), std::string::npos)
        << error;
    EXPECT_EQ(monitor.Eeprom()[0], 0x12);
}

}  // namespace
}  // namespace orvane::sim
