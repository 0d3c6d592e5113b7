// The service tool as a technician runs it: the real orvane-ddc binary on a simulated jig, in
// process and through a real kestrixd.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/DeviceHandle.h"
#include "tests/orvane_ddc/ToolRun.h"
#include "tests/support/TempDir.h"

namespace orvane::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAndReadEverySample(const std::vector<std::string>& jig, const TempDir& dir) {
    int port = 1;
    for (const fs::path& sample : Samples()) {
        SCOPED_TRACE(sample.filename().string());
        const std::string portText = std::to_string(port);
        std::vector<std::string> write = {ORVANE_DDC_TOOL};
        write.insert(write.end(), jig.begin(), jig.end());
        write.insert(write.end(), {"write", portText, sample.string()});
        const RunResult w = Exec(write);
        ASSERT_EQ(w.rc, 0) << w.out;
        EXPECT_NE(w.out.find("EDID Read/Verify...: Good!!!\n"), std::string::npos) << w.out;

        const std::string back = dir / (sample.stem().string() + ".back.ddc");
        std::vector<std::string> read = {ORVANE_DDC_TOOL};
        read.insert(read.end(), jig.begin(), jig.end());
        const std::string bytes = fs::file_size(sample) >= 512 ? "256" : "128";
        read.insert(read.end(), {"--bytes", bytes, "read", portText, back});
        const RunResult r = Exec(read);
        ASSERT_EQ(r.rc, 0) << r.out;
        EXPECT_EQ(ReadFile(back), ReadFile(sample));
        port = port % 5 + 1;
    }
}

TEST(OrvaneDdc, EverySampleGoesOntoASimulatedMonitorAndComesBack) {
    TempDir dir;
    WriteAndReadEverySample({"--simulate", dir / "sim"}, dir);
}

TEST(OrvaneDdc, TheSameThroughKestrixd) {
    TempDir dir;
    const std::string socket = dir / "kestrix.sock";
    Kestrixd daemon(dir / "sim", socket);
    ASSERT_TRUE(daemon.Up());
    WriteAndReadEverySample({"--device", socket}, dir);

    const RunResult probe = Exec({ORVANE_DDC_TOOL, "--device", socket, "probe", "3"});
    EXPECT_EQ(probe.rc, 0) << probe.out;
    const RunResult controller = Exec({ORVANE_DDC_TOOL, "--device", socket, "controller", "3"});
    EXPECT_EQ(controller.rc, 0) << controller.out;
    EXPECT_EQ(controller.out,
              "port 3: controller type 1: OSD serial write (the station writes the serial into "
              "the OSD and reads it back)\n");

    // A station holding the jig: the tool is refused and says why, not "is kestrixd running?".
    DeviceHandle station;
    ASSERT_TRUE(station.OpenSocket(socket));
    const RunResult held = Exec({ORVANE_DDC_TOOL, "--device", socket, "probe", "3"});
    EXPECT_EQ(held.rc, 7) << held.out;
    EXPECT_NE(held.out.find("is in use by another station"), std::string::npos) << held.out;
    EXPECT_EQ(held.out.find("is kestrixd running"), std::string::npos) << held.out;
}

TEST(OrvaneDdc, AWriteThatDoesNotVerifyExitsWithOne) {
    // The bytes arrive, but address 37 reads back wrong three times: written, not verified.
    TempDir dir;
    dir.Write("sim/jig.ini", "board = 5\n");
    dir.Write("sim/port1-analog.ini", "flip_address = 37\nflip_mask = 0x10\nflip_reads = 3\n");
    const RunResult write = Exec(
        {ORVANE_DDC_TOOL, "--simulate", dir / "sim", "write", "1", Samples().front().string()});
    EXPECT_EQ(write.rc, 1) << write.out;
    EXPECT_NE(write.out.find("\n: Error!!! Address(37): "), std::string::npos) << write.out;
    EXPECT_EQ(write.out.find("Good!!!"), std::string::npos) << write.out;
}

TEST(OrvaneDdc, ABrokenJigOrFileIsReportedAndNothingIsWritten) {
    TempDir dir;
    // A 2-port board driven as the 5-port one: its port 3 does not exist, its lines never move.
    fs::create_directories(dir / "sim");
    dir.Write("sim/jig.ini", "board = 2\n");
    const RunResult probe = Exec({ORVANE_DDC_TOOL, "--simulate", dir / "sim", "probe", "3"});
    EXPECT_EQ(probe.rc, 1);
    EXPECT_NE(probe.out.find("port 3: "), std::string::npos) << probe.out;

    const RunResult read =
        Exec({ORVANE_DDC_TOOL, "--simulate", dir / "sim", "read", "3", dir / "x.ddc"});
    EXPECT_EQ(read.rc, 1) << read.out;
    EXPECT_NE(read.out.find("[DDC Connection]"), std::string::npos) << read.out;
    EXPECT_NE(read.out.find("\n[DDC READ] #3 PORT: Read Error!!! Address(0)\n"), std::string::npos)
        << read.out;
    EXPECT_FALSE(fs::exists(dir / "x.ddc"));

    // What was read cannot be saved: the file named, with the reason, and no stray file left.
    const RunResult unsaved = Exec({ORVANE_DDC_TOOL, "--simulate", dir / "bench", "read", "1",
                                    dir / "missing/x.ddc"});
    EXPECT_EQ(unsaved.rc, 3) << unsaved.out;
    EXPECT_NE(unsaved.out.find("cannot write " + dir / "missing/x.ddc" +
                               ": No such file or directory"),
              std::string::npos)
        << unsaved.out;

    // The station's write picks the lines itself; an analog write would land on the digital ones.
    const RunResult analog = Exec({ORVANE_DDC_TOOL, "--simulate", dir / "sim", "--analog", "write",
                                   "3", Samples().front().string()});
    EXPECT_EQ(analog.rc, 2) << analog.out;
    EXPECT_EQ(analog.out.find("[DDC]"), std::string::npos) << analog.out;

    // No kestrixd behind the socket: the socket tried and why, with its own status.
    const RunResult noDevice =
        Exec({ORVANE_DDC_TOOL, "--device", dir / "nothing.sock", "probe", "1"});
    EXPECT_EQ(noDevice.rc, 7) << noDevice.out;
    EXPECT_NE(noDevice.out.find("no kestrixd is serving \\\\.\\KESTRIX at " + dir / "nothing.sock" +
                                " (No such file or directory)"),
              std::string::npos)
        << noDevice.out;

    const RunResult help = Exec({ORVANE_DDC_TOOL, "--help"});
    EXPECT_EQ(help.rc, 0);
    EXPECT_NE(help.out.find("write PORT FILE.ddc"), std::string::npos);
    EXPECT_NE(help.out.find("  6  the bus host went away"), std::string::npos);
}

}  // namespace
}  // namespace orvane::test
