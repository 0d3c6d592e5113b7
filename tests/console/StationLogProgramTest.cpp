// The real program's log beyond the log box: the station's log file after a run, a log file
// that cannot be written, and the driver device that does not open, each cause named.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/console/ConsoleFixture.h"
#include "tests/kestrix/KestrixdProcess.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#if defined(ORVANE_PROGRAM) && defined(KESTRIXD_PATH)

namespace orvane::console {
namespace {

namespace fs = std::filesystem;
using Result = orvane::test::ProgramResult;

const std::string kDataDir = std::string(ORVANE_SOURCE_DIR) + "/tests/console/data/";

// Runs `orvane` (after `prefix`, e.g. setpriv) in dir with the script on its standard input.
Result RunOrvane(const orvane::test::TempDir& dir, const std::string& script,
           std::vector<std::string> args, std::vector<std::string> prefix = {},
           const std::string& device = "") {
    orvane::test::ProgramRun run;
    run.argv = prefix;
    run.argv.push_back(ORVANE_PROGRAM);
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    run.workDir = dir.Path().string();
    run.stdinPath = script;
    run.setEnv = {{"XDG_CONFIG_HOME", (dir.Path() / "config").string()}};
    if (device.empty()) {
        run.unsetEnv = {"ORVANE_PROFILE", "KESTRIX_DEVICE"};
    } else {
        run.unsetEnv = {"ORVANE_PROFILE"};
        run.setEnv.emplace_back("KESTRIX_DEVICE", device);
    }
    return orvane::test::RunProgram(run);
}

std::string LogFiles(const fs::path& dir) {
    std::string text;
    if (!fs::is_directory(dir)) return text;
    for (const auto& e : fs::directory_iterator(dir)) {
        EXPECT_EQ(e.path().filename().string().rfind("Orvane-", 0), 0u);
        std::ifstream in(e.path());
        std::stringstream s;
        s << in.rdbuf();
        text += s.str();
    }
    return text;
}

// The lines of the log box in the console's output: those that are not the console's tagged
// lines (the log's own tags are activities, such as [DDC] or [Save]).
std::vector<std::string> LogBoxLines(const std::string& out) {
    static const char* kTags[] = {"[VERDICT]", "[BOX]",   "[ANSWER]", "[FILE-OPEN]", "[DIALOG]",
                                  "[FIELD]",   "[DIALOG-END]", "[PAINT]", "[TITLE]", "[MENU]",
                                  "[STATUS]",  "[RECENT]", "[INDICATOR]", "[HELP]", "[CONSOLE]"};
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        bool tagged = false;
        for (const char* t : kTags) tagged = tagged || line.rfind(std::string(t), 0) == 0;
        if (!tagged) lines.push_back(line);
    }
    return lines;
}

TEST(StationLogProgram, ARunLeavesTheDayFileWithEveryLogLineStamped) {
    orvane::test::TempDir dir;
    test::WriteModelFile(dir);
    const Result r = RunOrvane(dir, kDataDir + "language_session.txt",
                         {"--console", "--virtual-clock", "--direct"});
    ASSERT_EQ(r.rc, 0) << r.out;
    const std::vector<std::string> shown = LogBoxLines(r.out);
    ASSERT_GE(shown.size(), 3u) << r.out;

    std::vector<std::string> kept;
    std::istringstream file(LogFiles(dir.Path() / "log"));
    for (std::string line; std::getline(file, line);) {
        // "YYYY-MM-DD HH:MM:SS.mmm " and the line as the box had it.
        ASSERT_GE(line.size(), 24u) << line;
        EXPECT_EQ(line[4], '-');
        EXPECT_EQ(line[19], '.');
        kept.push_back(line.substr(24));
    }
    EXPECT_EQ(kept, shown);
}

TEST(StationLogProgram, ALogDirectoryThatCannotBeMadeStopsNothing) {
    orvane::test::TempDir dir;
    test::WriteModelFile(dir);
    dir.Write("log", "a file where the log directory goes");
    const Result r = RunOrvane(dir, kDataDir + "language_session.txt",
                         {"--console", "--virtual-clock", "--direct"});
    EXPECT_EQ(r.rc, 0) << r.out;
    const std::string said = "[ERROR] The station log " + dir / "log/Orvane-";
    const std::size_t at = r.out.find(said);
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(said, at + 1), std::string::npos) << r.out;  // said once
    EXPECT_NE(r.out.find("[ANSWER] ok"), std::string::npos) << r.out;  // the session went on
    EXPECT_EQ(dir.Read("log"), "a file where the log directory goes");
}

TEST(StationLogProgram, ADriverThatDoesNotOpenNamesTheSocketAndWhy) {
    // No kestrixd: the socket tried, and the installer (not in the directory) is run.
    {
        orvane::test::TempDir dir;
        test::WriteModelFile(dir);
        dir.Write("script.txt", "\n");
        const Result r =
            RunOrvane(dir, dir / "script.txt", {"--console", "--virtual-clock"}, {}, dir / "none.sock");
        EXPECT_EQ(r.rc, 1);
        EXPECT_NE(r.out.find("[ERROR] DDC driver: no kestrixd is serving \\\\.\\KESTRIX at " +
                             dir / "none.sock" + " (No such file or directory)"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("[BOX] Driver Open Error | Unable to open DDC driver"),
                  std::string::npos);
        EXPECT_NE(r.out.find("Driver Install Fail"), std::string::npos) << r.out;
        EXPECT_NE(LogFiles(dir.Path() / "log").find("[ERROR] DDC driver: no kestrixd"),
                  std::string::npos);
    }
    // The default device, where no kestrixd serves on this machine.
    if (!fs::exists("/run/kestrix.sock")) {
        orvane::test::TempDir dir;
        test::WriteModelFile(dir);
        dir.Write("script.txt", "\n");
        const Result r = RunOrvane(dir, dir / "script.txt", {"--console", "--virtual-clock"});
        EXPECT_NE(r.out.find("no kestrixd is serving \\\\.\\KESTRIX at /run/kestrix.sock ("),
                  std::string::npos)
            << r.out;
    }
}

TEST(StationLogProgram, ASocketTheUserMayNotOpenIsNamedAndNoInstallerRuns) {
    orvane::test::TempDir dir;
    ::chmod(dir.Path().c_str(), 0777);  // the unprivileged station writes its log here
    test::WriteModelFile(dir);
    dir.Write("script.txt", "\n");
    orvane::test::KestrixdProcess daemon;
    ASSERT_TRUE(daemon.Start({"--simulate", dir / "sim", "--socket", dir / "k.sock"},
                             dir / "kestrixd.log"));
    ASSERT_EQ(::chmod((dir / "k.sock").c_str(), 0), 0);
    std::vector<std::string> prefix;
    if (!orvane::test::AsOrdinaryUser(&prefix)) GTEST_SKIP() << "root without setpriv";
    const Result r =
        RunOrvane(dir, dir / "script.txt", {"--console", "--virtual-clock"}, prefix, dir / "k.sock");
    EXPECT_EQ(r.rc, 1) << r.out;
    struct stat st {};
    ASSERT_EQ(::stat((dir / "k.sock").c_str(), &st), 0);
    const group* g = ::getgrgid(st.st_gid);
    const std::string line = "[ERROR] DDC driver: permission denied on " + dir / "k.sock" +
                             " (a socket of group " + (g ? g->gr_name : "?") +
                             ", mode 0000): this user may not drive the jig";
    EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[BOX] Driver Open Error | Unable to open DDC driver"), std::string::npos);
    // Re-installing the driver gives no user a right: the installer is not run.
    EXPECT_EQ(r.out.find("Driver Install Fail"), std::string::npos) << r.out;
    EXPECT_NE(LogFiles(dir.Path() / "log").find(line), std::string::npos);
}

}  // namespace
}  // namespace orvane::console

#endif
