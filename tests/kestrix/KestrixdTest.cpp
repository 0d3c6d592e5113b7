// The real kestrixd over its socket: start-up, logging, refusals, the block read contract,
// SIGTERM, and the installer's --record-version.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "bus/DriverCheck.h"
#include "ddc/kestrix/ControlCodes.h"
#include "platform/AppProfile.h"
#include "platform/DeviceHandle.h"
#include "tests/kestrix/KestrixdProcess.h"
#include "tests/support/TempDir.h"

namespace orvane::kestrix {
namespace {

TEST(Kestrixd, ServesLogsRefusesAndStopsCleanlyOnSigterm) {
    test::TempDir dir;
    const std::string sock = dir / "k.sock";
    test::KestrixdProcess daemon;
    ASSERT_TRUE(daemon.Start({"--simulate", dir / "sim", "--socket", sock}, dir / "log"))
        << daemon.Log();
    // Start returned true only because the log already contained "started", so the client below
    // connects without retrying. The log checks at the end run after Stop has waited for the
    // process to exit.
    EXPECT_NE(daemon.Log().find("port I/O: simulated jig in " + (dir / "sim")), std::string::npos);

    struct stat st {};
    ASSERT_EQ(::lstat(sock.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u);

    DeviceHandle h;
    ASSERT_TRUE(h.OpenSocket(sock));
    const std::uint8_t sel[3] = {1, 0, 1};
    std::uint8_t out[2] = {0xEE, 0xEE};
    std::uint32_t n = 0;
    ASSERT_TRUE(h.IoControl(ioctl::kBusReset, sel, 3, out, 1, &n));
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(out[0], 0);
    // The unserved code: refused, no bytes, and the handle stays usable.
    EXPECT_FALSE(h.IoControl(ioctl::kUnserved809, sel, 3, out, 2, &n));
    EXPECT_EQ(h.LastStatus(), 0xC000000Du);
    EXPECT_EQ(n, 0u);
    EXPECT_FALSE(h.IoControl(ioctl::kBusStart, sel, 2, out, 1, &n));  // short input
    EXPECT_EQ(h.LastStatus(), 0xC0000023u);
    EXPECT_TRUE(h.IoControl(ioctl::kBusStop, nullptr, 0, out, 1, &n));
    h.Close();

    EXPECT_EQ(daemon.Stop(), 0);
    const std::string log = daemon.Log();
    // The low half of the code, 0x2024, shifted right by its two method bits gives 0x809, the
    // number in the constant's name.
    EXPECT_NE(log.find("refused control code 0xC3502024"), std::string::npos) << log;
    EXPECT_NE(log.find("stopped"), std::string::npos) << log;
    EXPECT_NE(::lstat(sock.c_str(), &st), 0);  // the socket is gone
}

TEST(Kestrixd, BlockReadOf499AgainstANineByteReply) {
    test::TempDir dir;
    const std::string sock = dir / "k.sock";
    test::KestrixdProcess daemon;
    ASSERT_TRUE(daemon.Start({"--simulate", dir / "sim", "--socket", sock}, dir / "log"));
    DeviceHandle h;
    ASSERT_TRUE(h.OpenSocket(sock));
    std::uint8_t out[499];
    std::uint32_t n = 0;
    const std::uint8_t sel[3] = {1, 0, 2};
    ASSERT_TRUE(h.IoControl(ioctl::kBusReset, sel, 3, out, 1, &n));
    ASSERT_TRUE(h.IoControl(ioctl::kBusStart, sel, 3, out, 1, &n));
    // The controller's byte-read message; the monitor clocks its reply back itself.
    const std::uint8_t message[] = {0x6E, 0x50, 0x84, 0xC1, 0x09, 0x01, 0x10, 0x63};
    // The last byte is the XOR of the seven before it: 0x6E ^ 0x50 ^ 0x84 ^ 0xC1 ^ 0x09 ^ 0x01 ^
    // 0x10 = 0x63. The bytes go one per call, and each call must answer 0 before the next byte is
    // sent.
    for (std::uint8_t b : message) {
        ASSERT_TRUE(h.IoControl(ioctl::kSendByte, &b, 1, out, 1, &n));
        ASSERT_EQ(out[0], 0) << int(b);
    }
    const std::uint8_t wait[2] = {100, 0};
    std::memset(out, 0xEE, sizeof out);
    ASSERT_TRUE(h.IoControl(ioctl::kSlaveClockedRead, wait, 2, out, 499, &n));
    // The count covers the whole block asked for, not the reply: n is 499 although the monitor
    // sent nine bytes. The reply's own length stands in the last two bytes, low byte first: 9 + 0
    // * 256 = 9.
    EXPECT_EQ(n, 499u);
    EXPECT_EQ(out[0], 0x6F);
    EXPECT_EQ(out[1], 0x6E);
    // The low seven bits are a length: 0x85 & 0x7F = 5. Two bytes before it, this byte, five of
    // data and a checksum make 2 + 1 + 5 + 1 = 9.
    EXPECT_EQ(out[2], 0x85);
    EXPECT_EQ(out[6], 0x10);
    EXPECT_EQ(out[497], 9);
    EXPECT_EQ(out[498], 0);
}

// The variable is set before Start because the child is spawned with this process's environment,
// and it stays set until Open has run because the client resolves the device name through it too.
// The results are kept in locals and asserted only after the variable is removed, so a failed
// assertion can't leave it behind for later tests.
TEST(Kestrixd, FindsItsSocketInTheEnvironment) {
    test::TempDir dir;
    const std::string sock = dir / "env.sock";
    ::setenv("KESTRIX_DEVICE", sock.c_str(), 1);
    test::KestrixdProcess daemon;
    const bool started = daemon.Start({"--simulate", dir / "sim"}, dir / "log");
    DeviceHandle h;
    const bool opened = h.Open(kKestrixDeviceName);  // "\\.\KESTRIX" maps to the same path
    ::unsetenv("KESTRIX_DEVICE");
    ASSERT_TRUE(started) << daemon.Log();
    EXPECT_TRUE(opened);
    EXPECT_NE(daemon.Log().find(sock), std::string::npos);
}

TEST(Kestrixd, RefusesToStartOnABadCommandLineOrABrokenBench) {
    test::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    dir.Write("broken/jig.ini", "ports = seven\n");
    dir.Write("notasocket", "keep me");
    // Exit code 2 marks a refused command line, 1 a well-formed one whose bench or socket path
    // can't be used.
    const Case cases[] = {
        {{"--frobnicate"}, 2, "kestrixd: unknown argument --frobnicate (kestrixd --help shows"},
        {{"--simulate"}, 2, "kestrixd: --simulate needs a directory: the simulated jig is kept"},
        {{"--simulate", "--socket", dir / "k.sock"}, 2, "--simulate needs a directory"},
        {{"--simulate", dir / "sim", "--ppdev", "/dev/parport0"},
         2,
         "--simulate and --ppdev choose different port I/O back ends: give one"},
        {{"--dev-port", "--simulate", dir / "sim"}, 2, "--dev-port and --simulate choose"},
        {{"--simulate", dir / "broken", "--socket", dir / "k.sock"}, 1, "jig.ini"},
        {{"--simulate", dir / "sim", "--socket", dir / "notasocket"}, 1, "not a socket"},
    };
    for (const Case& c : cases) {
        // Start truncates the log, so a message from the previous case can't satisfy this one. It
        // also returns false on a timeout, but then the exit code is still -1 and the check on it
        // fails.
        test::KestrixdProcess daemon;
        EXPECT_FALSE(daemon.Start(c.args, dir / "log"));
        EXPECT_EQ(daemon.ExitCode(), c.exitCode) << c.args[0];
        EXPECT_NE(daemon.Log().find(c.says), std::string::npos) << daemon.Log();
    }
    EXPECT_EQ(dir.Read("notasocket"), "keep me");
}

// Its lines carry their time, unless the journal (which stamps them itself) takes them; a
// bench it makes anew is said.
TEST(Kestrixd, StampsItsLinesUnlessTheJournalDoesAndSaysWhenItMakesANewBench) {
    for (bool journal : {false, true}) {
        test::TempDir dir;
        const std::string logPath = dir / "log";
        // The file must exist before its device and inode numbers can be read. Start opens the
        // same path with O_TRUNC, which empties the file but keeps its inode, so the numbers still
        // describe the daemon's standard error.
        dir.Write("log", "");
        struct stat st {};
        ASSERT_EQ(::stat(logPath.c_str(), &st), 0);
        const std::string stream = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
        if (journal) ::setenv("JOURNAL_STREAM", stream.c_str(), 1);
        test::KestrixdProcess daemon;
        const bool started =
            daemon.Start({"--simulate", dir / "sim", "--socket", dir / "k.sock"}, logPath);
        ::unsetenv("JOURNAL_STREAM");
        ASSERT_TRUE(started) << daemon.Log();
        EXPECT_EQ(daemon.Stop(), 0);
        const std::string log = daemon.Log();
        SCOPED_TRACE(log);
        std::istringstream lines(log);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            // "YYYY-MM-DD HH:MM:SS kestrixd: ..." or, for the journal, "kestrixd: ...".
            const std::size_t at = line.find("kestrixd: ");
            // A stamp is 10 characters of date, a space, 8 of time and a space, so the name begins
            // at 10 + 1 + 8 + 1 = 20.
            EXPECT_EQ(at, journal ? 0u : 20u) << line;
            if (!journal && line.size() > 20) {
                EXPECT_EQ(line[4], '-');
            }
        }
        EXPECT_GE(count, 3);
        EXPECT_NE(log.find("kestrixd: created a new simulated bench in " + dir / "sim" + ": "),
                  std::string::npos);
    }
    // A bench that is there already is not new.
    test::TempDir dir;
    test::KestrixdProcess first, second;
    ASSERT_TRUE(first.Start({"--simulate", dir / "sim", "--socket", dir / "k.sock"}, dir / "1"));
    // Both daemons use the same socket path, so the first has to be gone before the second starts.
    // Separate logs keep the first one's "created" line out of the check below.
    first.Stop();
    ASSERT_TRUE(second.Start({"--simulate", dir / "sim", "--socket", dir / "k.sock"}, dir / "2"));
    EXPECT_EQ(second.Log().find("created"), std::string::npos) << second.Log();
}

TEST(Kestrixd, RecordsItsVersionForTheStationsCheck) {
    test::TempDir dir;
    test::KestrixdProcess recorder;
    EXPECT_FALSE(recorder.Start({"--record-version", "--profile", dir / "profile.ini"},
                                dir / "log"));  // it records and ends
    // Start returns false here whether the recording worked or not, so the exit code is what tells
    // the two apart. A 0 also shows that the process has ended, so the profile is read after its
    // last write.
    EXPECT_EQ(recorder.ExitCode(), 0) << recorder.Log();
    AppProfile registry(dir / "profile.ini");
    EXPECT_EQ(bus::InstalledDriverVersion(registry), "2.4.6.0");
}

}  // namespace
}  // namespace orvane::kestrix
