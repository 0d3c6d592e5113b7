// The program's command line as a person types it: the real orvane binary, its exit code and
// what it says, before any window exists.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/console/ConsoleFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#ifdef ORVANE_PROGRAM

namespace orvane::test {
namespace {

using Result = ProgramResult;  // standard output and error together

// Runs orvane in dir with args; display: the value of QT_QPA_PLATFORM, or empty for a machine
// with no display at all.
Result RunOrvane(const TempDir& dir, std::vector<std::string> args, const std::string& display,
                 const std::string& grab = "") {
    ProgramRun run;
    run.argv.push_back(ORVANE_PROGRAM);
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    run.workDir = dir.Path().string();
    run.withStderr = true;
    run.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "ORVANE_PROFILE", "QT_QPA_PLATFORM"};
    run.setEnv = {{"XDG_CONFIG_HOME", (dir.Path() / "config").string()}};
    if (!display.empty()) run.setEnv.emplace_back("QT_QPA_PLATFORM", display);
    if (!grab.empty()) run.setEnv.emplace_back("ORVANE_GRAB", grab);
    return RunProgram(run);
}

TEST(ProgramCommandLine, HelpBadOptionsAndAMissingDisplayEndBeforeTheWindow) {
    struct Case {
        std::vector<std::string> args;
        const char* display;
        int rc;
        const char* says;
    };
    const Case cases[] = {
        {{"--help"}, "offscreen", 0, "usage: orvane [--direct [--port DEVICE]]"},
        {{"--help"}, "", 0, "usage: orvane"},  // no display needed for the usage
        {{"--version"}, "", 0, "orvane 4.65\n"},
        {{"--console", "--version"}, "", 0, "orvane 4.65\n"},
        {{"--bogus"}, "offscreen", 2, "orvane: unknown option --bogus\nusage: orvane"},
        {{"--port", "/dev/parport0"}, "offscreen", 2, "--port needs --direct"},
        {{"--direct", "--port"}, "offscreen", 2, "--port needs a value"},
        {{"--console", "--port", "/dev/parport0"}, "", 2, "--port needs --direct"},
        {{}, "", 2, "orvane: no display: use orvane --console\n"},
        {{"--direct"}, "", 2, "orvane: no display: use orvane --console\n"},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const auto& a : c.args) name += a + " ";
        SCOPED_TRACE(name + "| QT_QPA_PLATFORM=" + c.display);
        TempDir dir;
        console::test::WriteModelFile(dir);
        const Result r = RunOrvane(dir, c.args, c.display);
        EXPECT_EQ(r.rc, c.rc) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // Nothing was started: no settings file, no profile.
        EXPECT_FALSE(std::filesystem::exists(dir / "Orvane.ini"));
    }
}

// --port reaches the station: the window grabs itself on the simulated bench, and a port that
// cannot be opened ends start-up instead.
TEST(ProgramCommandLine, TheWindowTakesTheDirectPathsPort) {
    TempDir dir;
    console::test::WriteModelFile(dir);
    const Result bench = RunOrvane(dir, {"--direct"}, "offscreen", dir / "bench.png");
    EXPECT_EQ(bench.rc, 0) << bench.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "bench.png"));

    const Result port = RunOrvane(dir, {"--direct", "--port", dir / "no-such-parport"}, "offscreen",
                                  dir / "port.png");
    EXPECT_EQ(port.rc, 1) << port.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "port.png"));
}

}  // namespace
}  // namespace orvane::test

#endif  // ORVANE_PROGRAM
