// The real program's log beyond the log box: the station's log file after a run, a log file
// that cannot be written, and the driver device that does not open, each cause named.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    static const char* kTags[] = {"[VERDICT]",   "[BOX]",   "[ANSWER]",     "[FILE-OPEN]",
                                  "[DIALOG]",    "[FIELD]", "[DIALOG-END]", "[PAINT]",
                                  "[TITLE]",     "[MENU]",  "[STATUS]",     "[RECENT]",
                                  "[INDICATOR]", "[HELP]",  "[CONSOLE]"};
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
    EXPECT_EQ(r.out.find(said, at + 1), std::string::npos) << r.out;   // said once
    EXPECT_NE(r.out.find("[ANSWER] ok"), std::string::npos) << r.out;  // the session went on
    EXPECT_EQ(dir.Read("log"), "a file where the log directory goes");
}

TEST(StationLogProgram, ADriverThatDoesNotOpenNamesTheSocketAndWhy) {
    // No kestrixd: the socket tried, and the installer (not in the directory) is run.
    {
        orvane::test::TempDir dir;
        test::WriteModelFile(dir);
        dir.Write("script.txt", "\n");
        const Result r = RunOrvane(dir, dir / "script.txt", {"--console", "--virtual-clock"}, {},
                                   dir / "none.sock");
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
    const Result r = RunOrvane(dir, dir / "script.txt", {"--console", "--virtual-clock"}, prefix,
                               dir / "k.sock");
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

// A write station on the driver path: the model loads, a label is scanned, and kestrixd is
// stopped where it stands and killed as the write begins. The station logs the host's going,
// not a cable, shows DDC NG, keeps the line in its log file and goes on to its end.
struct Spawned {
    pid_t pid = -1;
    int in = -1, out = -1;
};

Spawned SpawnOrvane(const orvane::test::TempDir& dir, const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env) {
    Spawned s;
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return s;
    s.pid = fork();
    if (s.pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        dup2(fromChild[1], 2);
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
        if (chdir(dir.Path().c_str()) != 0) _exit(127);
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        unsetenv("ORVANE_PROFILE");
        alarm(60);
        std::vector<char*> argv{const_cast<char*>(ORVANE_PROGRAM)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    s.in = toChild[1];
    s.out = fromChild[0];
    return s;
}

TEST(StationLogProgram, KestrixdKilledAsTheWriteBeginsIsTheHostGoneInTheLog) {
    const std::string model = std::string(ORVANE_SOURCE_DIR) + "/demo-files/";
    for (int attempt = 0; attempt < 5; ++attempt) {
        orvane::test::TempDir dir;
        for (const char* f : {"Model_Inform.mif", "ddc_modelcode.txt", "P2217D.DDC"})
            fs::copy_file(model + f, dir.Path() / f);
        dir.Write("Orvane.ini",
                  "[DDC System Initialize]\r\nDDC Station Type (0:Write, 1:Read, 2:QC, "
                  "3:Service)=0\r\n");
        orvane::test::KestrixdProcess daemon;
        ASSERT_TRUE(daemon.Start({"--simulate", dir / "sim", "--socket", dir / "k.sock"},
                                 dir / "kestrixd.log"));
        Spawned station = SpawnOrvane(
            dir, {"--console", "--virtual-clock", "--profile", dir / "profile.ini", "P2217D.DDC"},
            {{"KESTRIX_DEVICE", dir / "k.sock"},
             {"ORVANE_TODAY", "2025-06-11"},
             {"XDG_CONFIG_HOME", dir / "config"}});
        ASSERT_GT(station.pid, 0);
        // The model code and the week confirmed, then a label scanned.
        const std::string typed = "ok\nok\nCN0T4X00AB65\n";
        ASSERT_EQ(write(station.in, typed.data(), typed.size()), ssize_t(typed.size()));
        std::string out;
        char buffer[4096];
        bool killed = false, cut = false;
        for (ssize_t n; (n = read(station.out, buffer, sizeof buffer)) > 0;) {
            out.append(buffer, std::size_t(n));
            if (!killed && out.find("EDID Writing(") != std::string::npos) {
                daemon.Signal(SIGSTOP);  // the station waits on its request from here on
                cut = out.find("[VERDICT] 1") == std::string::npos;
                daemon.Kill();
                killed = true;
                const std::string quit = ":quit\n";
                if (write(station.in, quit.data(), quit.size()) < 0) break;
                close(station.in);
            }
        }
        close(station.out);
        int status = 0;
        waitpid(station.pid, &status, 0);
        if (!cut) continue;  // the write outran the kill: again
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
        const std::string gone =
            "[DDC Connection] .... ERROR: the bus host went away: kestrixd at " + dir / "k.sock" +
            " closed the connection (it stopped or crashed)";
        EXPECT_NE(out.find(gone), std::string::npos) << out;
        EXPECT_EQ(out.find("Check connection of interface board"), std::string::npos) << out;
        EXPECT_NE(out.find("[VERDICT] 3 DDC NG"), std::string::npos) << out;
        EXPECT_NE(LogFiles(dir.Path() / "log").find(gone), std::string::npos);
        return;
    }
    FAIL() << "the write finished before kestrixd could be stopped, five times";
}

}  // namespace
}  // namespace orvane::console

#endif
