// orvane-ddc against a bus host that goes away in the middle of a write, and against a socket
// the user may not open: each names its cause and has its own exit status, and neither is
// blamed on the jig's cable.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/orvane_ddc/ToolRun.h"
#include "tests/support/TempDir.h"

namespace orvane::test {
namespace {

namespace fs = std::filesystem;

// Runs the tool with its output on a pipe; once the output shows `mark`, the host is stopped
// where it stands and killed, so the host is gone in the middle of the operation.
struct Interrupted {
    int rc = -1;
    std::string out;
    bool cut = false;  // the host went before the tool had finished
};

Interrupted KillHostWhenSeen(Kestrixd& host, const std::vector<std::string>& argv,
                             const std::string& mark) {
    Interrupted result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        alarm(60);
        std::vector<char*> raw;
        for (const std::string& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        _exit(127);
    }
    close(fds[1]);
    char buffer[4096];
    bool killed = false;
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        result.out.append(buffer, static_cast<std::size_t>(n));
        if (!killed && result.out.find(mark) != std::string::npos) {
            host.Signal(SIGSTOP);  // the tool waits on its request from here on
            result.cut = result.out.find("[DDC Result]") == std::string::npos;
            host.Kill(SIGKILL);
            killed = true;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(OrvaneDdcHost, KestrixdKilledMidWriteIsTheHostGoneNotTheCable) {
    // The write takes some milliseconds; a host that outran the kill is tried again.
    Interrupted run;
    TempDir dir;
    for (int attempt = 0; attempt < 5 && !run.cut; ++attempt) {
        const std::string socket = dir / ("k" + std::to_string(attempt) + ".sock");
        Kestrixd host(dir / "sim", socket);
        ASSERT_TRUE(host.Up());
        run = KillHostWhenSeen(
            host, {ORVANE_DDC_TOOL, "--device", socket, "write", "2", Samples().back().string()},
            "EDID Writing(");
    }
    ASSERT_TRUE(run.cut) << run.out;
    EXPECT_EQ(run.rc, 6) << run.out;
    EXPECT_NE(run.out.find("[DDC Connection] .... ERROR: the bus host went away: kestrixd at "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("orvane-ddc: the bus host went away: kestrixd at " + dir / "k"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(" closed the connection (it stopped or crashed)\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Check connection of interface board"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Verified"), std::string::npos) << run.out;
}

TEST(OrvaneDdcHost, ASocketTheUserMayNotOpenIsNamedWithTheReason) {
    TempDir dir;
    ::chmod(dir.Path().c_str(), 0755);  // the way to the socket is open, the socket is not
    const std::string socket = dir / "kestrix.sock";
    Kestrixd host(dir / "sim", socket);
    ASSERT_TRUE(host.Up());
    ASSERT_EQ(::chmod(socket.c_str(), 0), 0);
    std::vector<std::string> argv{ORVANE_DDC_TOOL, "--device", socket, "probe", "1"};
    if (!AsOrdinaryUser(&argv)) GTEST_SKIP() << "running as root without setpriv";
    struct stat st {};
    ASSERT_EQ(::stat(socket.c_str(), &st), 0);
    const group* g = ::getgrgid(st.st_gid);
    const std::string groupName = g ? g->gr_name : std::to_string(st.st_gid);
    const RunResult r = Exec(argv);
    EXPECT_EQ(r.rc, 7) << r.out;
    EXPECT_NE(r.out.find("orvane-ddc: permission denied on " + socket + " (a socket of group " +
                         groupName + ", mode 0000): this user may not drive the jig; add the " +
                         "user to the group " + groupName),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("no kestrixd"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace orvane::test
