// The installer the station runs ("fastinst.exe kestrix.inf 0|1"): it starts kestrixd, records
// the version for the driver check, re-installs, and refuses information files it cannot trust.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "bus/DriverCheck.h"
#include "platform/AppProfile.h"
#include "platform/DeviceHandle.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Still running: a host the installer started has no parent left to reap it, so a stopped
// one may linger as a zombie.
bool Running(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(") ");
    return close != std::string::npos && stat[close + 2] != 'Z';
}

// The installer's package as a working directory: fastinst.exe, kestrix.inf, kestrixd.
struct Package {
    explicit Package(const std::string& backend, const std::string& version = "2.4.6.0") {
        fs::copy_file(fs::path(ORVANE_SOURCE_DIR) / "tools/fastinst/fastinst",
                      dir / "fastinst.exe");
        ::chmod((dir / "fastinst.exe").c_str(), 0755);
        fs::create_symlink(KESTRIXD_PATH, dir / "kestrixd");
        dir.Write("kestrix.inf", "[Version]\r\nDriverVer=" + version +
                                     "\r\n[Kestrix]\r\nBackend=" + backend + "\r\n");
        ::setenv("KESTRIX_DEVICE", (dir / "k.sock").c_str(), 1);
        ::setenv("ORVANE_PROFILE", (dir / "profile.ini").c_str(), 1);
    }
    ~Package() {
        StopHost();
        ::unsetenv("KESTRIX_DEVICE");
        ::unsetenv("ORVANE_PROFILE");
    }
    int HostPid() const {
        const std::string text = dir.Read("k.sock.pid");
        return text.empty() ? 0 : std::stoi(text);
    }
    // The host the installer started, by its recorded pid.
    void StopHost() {
        const int pid = HostPid();
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 200 && Running(pid); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        fs::remove(dir / "k.sock.pid");
    }
    test::TempDir dir;
};

TEST(Fastinst, InstallsStartsAndRecordsTheDriverThenReinstalls) {
    Package pkg("simulate:sim");
    SpawnCommandRunner runner;
    test::ScriptedSurface ui;
    ASSERT_TRUE(bus::InstallDriver(0, ui, runner, pkg.dir.Path().string()))
        << pkg.dir.Read("k.sock.log");
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(bus::InstalledDriverVersion(AppProfile(pkg.dir / "profile.ini")), "2.4.6.0");
    // The station's default profile is the one the installer recorded into ($ORVANE_PROFILE),
    // so its driver check finds the version and does not install again on every start.
    EXPECT_EQ(bus::InstalledDriverVersion(AppProfile()), "2.4.6.0");
    DeviceHandle handle;
    EXPECT_TRUE(handle.Open(kKestrixDeviceName));
    handle.Close();
    EXPECT_TRUE(fs::exists(pkg.dir / "sim/jig.ini"));  // the host runs on the simulated jig

    const int first = pkg.HostPid();
    ASSERT_TRUE(bus::InstallDriver(1, ui, runner, pkg.dir.Path().string()));
    EXPECT_NE(pkg.HostPid(), first);
    EXPECT_FALSE(Running(first));  // the old host was stopped
    EXPECT_TRUE(handle.Open(kKestrixDeviceName));
}

TEST(Fastinst, RefusesWhatItCannotTrust) {
    struct Case {
        const char* backend;
        const char* version;
    };
    const Case cases[] = {
        {"simulate:../elsewhere", "2.4.6.0"},
        {"simulate:$(touch pwned)", "2.4.6.0"},
        {"ppdev:/etc/passwd", "2.4.6.0"},
        {"simulate:sim", "2.4.7.0"},  // not the version kestrixd is
        {"bogus", "2.4.6.0"},
    };
    for (const Case& c : cases) {
        Package pkg(c.backend, c.version);
        SpawnCommandRunner runner;
        test::ScriptedSurface ui;
        EXPECT_FALSE(bus::InstallDriver(0, ui, runner, pkg.dir.Path().string())) << c.backend;
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Driver Install Fail..... Can't find < fastinst.exe >");
        EXPECT_FALSE(fs::exists(pkg.dir / "pwned"));
        EXPECT_FALSE(fs::exists(pkg.dir / "k.sock.pid")) << c.backend;
    }
    Package pkg("simulate:sim");
    SpawnCommandRunner runner;
    EXPECT_EQ(runner.Run({pkg.dir / "fastinst.exe", "kestrix.inf", "7"}, pkg.dir.Path().string()),
              2);
    EXPECT_EQ(
        runner.Run({pkg.dir / "fastinst.exe", "../kestrix.inf", "0"}, pkg.dir.Path().string()), 1);
}

}  // namespace
}  // namespace orvane
