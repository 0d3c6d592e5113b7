// The program's command line as a person types it: the real orvane binary, its exit code and
// what it says, before any window exists.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/console/ConsoleFixture.h"
#include "tests/support/TempDir.h"

#ifdef ORVANE_PROGRAM

namespace orvane::test {
namespace {

struct Result {
    int rc = -1;
    std::string out;  // standard output and error together
};

// Runs orvane in dir with args; display: the value of QT_QPA_PLATFORM, or empty for a machine
// with no display at all.
Result RunOrvane(const TempDir& dir, std::vector<std::string> args, const std::string& display,
                 const std::string& grab = "") {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(127);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("ORVANE_PROFILE");
        setenv("XDG_CONFIG_HOME", (dir.Path() / "config").c_str(), 1);
        if (display.empty())
            unsetenv("QT_QPA_PLATFORM");
        else
            setenv("QT_QPA_PLATFORM", display.c_str(), 1);
        if (!grab.empty()) setenv("ORVANE_GRAB", grab.c_str(), 1);
        alarm(60);
        std::vector<char*> argv{const_cast<char*>(ORVANE_PROGRAM)};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(ORVANE_PROGRAM, argv.data());
        _exit(127);
    }
    close(fds[1]);
    Result r;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        r.out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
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
