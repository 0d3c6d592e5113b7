// The driver version check and the installer command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "bus/DriverCheck.h"
#include "ddc/kestrix/DriverRegistry.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"

namespace orvane::bus {
namespace {

// Follows the driver version from the registry profile to the decision to install. The check looks
// up the key that names the driver, compares its version with the required one, and when it falls
// short shows a box and starts fastinst.exe. A recording runner captures the command line for most
// tests, while a spawning runner executes a small script in a temporary directory. The last test
// closes the loop: what RecordDriverVersion writes is what InstalledDriverVersion reads back.
constexpr const char* kNeedUpdate =
    "Need Update DDC Driver(2.4.6.0) \r\n\r\n Now new version install...";

TEST(DriverVersionCheck, ComparesVersionsAsTextAndInstallsWhenOlder) {
    struct Case {
        const char* installed;  // nullptr: no key names the driver
        bool keeps;
    };
    const Case cases[] = {
        {"2.4.5.9", false}, {"2.4.6.0", true}, {"2.4.10.0", false},  // textual: "1" < "6"
        {"2.4.7.0", true},  {nullptr, false},  {"", false},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        AppProfile registry(dir / "profile.ini");
        // Key 0 belongs to another device and key 1 is never written, so the lookup has to pass a
        // foreign key and a gap before it finds the driver under key 2.
        registry.WriteRegistryValue(PortsClassKey(0), "MatchingDeviceId", "pci\\ven_8086");
        if (c.installed != nullptr) {
            registry.WriteRegistryValue(PortsClassKey(2), "MatchingDeviceId", "root\\kestrix");
            registry.WriteRegistryValue(PortsClassKey(2), "DriverVersion", c.installed);
        }
        test::ScriptedSurface ui;
        RecordingCommandRunner runner;
        const std::string what = c.installed ? c.installed : "(no key)";
        // True means the installed driver is kept. False is returned even when the installer ran
        // without error, as the single box below shows: a failed run would have added a second
        // one.
        EXPECT_EQ(DriverVersionCheck(kRequiredDriverVersion, registry, ui, runner, dir / "wd"),
                  c.keeps)
            << what;
        if (c.keeps) {
            EXPECT_TRUE(ui.boxes.empty()) << what;
            EXPECT_TRUE(runner.calls.empty()) << what;
            continue;
        }
        ASSERT_EQ(ui.boxes.size(), 1u) << what;
        EXPECT_EQ(ui.boxes[0].title, "DDC Driver Install");
        EXPECT_EQ(ui.boxes[0].text, kNeedUpdate);
        ASSERT_EQ(runner.calls.size(), 1u);
        // The program is named by its full path in the working directory, and the last argument is
        // the number handed to InstallDriver, 0 for an update.
        EXPECT_EQ(runner.calls[0].argv,
                  (std::vector<std::string>{dir / "wd/fastinst.exe", "kestrix.inf", "0"}));
        EXPECT_EQ(runner.calls[0].workingDir, dir / "wd");
    }
}

TEST(DriverVersionCheck, OnlyTheDriverPathWithAZuvOrRadBoardIsChecked) {
    struct Case {
        bool nt;
        InterfaceType type;
        bool checked;
    };
    // Neither condition is enough alone: ZAR2055 and IR are skipped with the flag set, and ZUV2058
    // is skipped without it.
    const Case cases[] = {
        {true, InterfaceType::ZAR2055, false},  {true, InterfaceType::ZUV2058, true},
        {true, InterfaceType::RAD2059, true},   {true, InterfaceType::IR, false},
        {false, InterfaceType::ZUV2058, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DriverCheckNeeded(c.nt, c.type), c.checked) << int(c.type) << c.nt;
    }
}

TEST(InstallDriver, ReportsAnInstallerThatFailsOrIsMissing) {
    test::TempDir dir;
    test::ScriptedSurface ui;
    RecordingCommandRunner recorder;
    // Any text about a missing file comes from InstallDriver itself: an installer that runs and
    // exits with 3 gets the same message as one that isn't there.
    recorder.exitCode = 3;
    EXPECT_FALSE(InstallDriver(1, ui, recorder, dir.Path().string()));
    EXPECT_EQ(recorder.calls.at(0).argv.at(2), "1");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Driver Install Fail..... Can't find < fastinst.exe >");

    // The real runner, with no installer in the working directory.
    SpawnCommandRunner spawn;
    test::ScriptedSurface ui2;
    EXPECT_FALSE(InstallDriver(0, ui2, spawn, dir.Path().string()));
    EXPECT_EQ(ui2.boxes.size(), 1u);

    // An installer that works: its arguments arrive as given, no shell in between.
    dir.Write("fastinst.exe", "#!/bin/sh\n[ \"$1\" = kestrix.inf ] && [ \"$2\" = 0 ] && : > ran\n");
    ::chmod((dir / "fastinst.exe").c_str(), 0755);
    test::ScriptedSurface ui3;
    EXPECT_TRUE(InstallDriver(0, ui3, spawn, dir.Path().string()));
    EXPECT_TRUE(ui3.boxes.empty());
    // The script creates this file by a relative name, and only if both arguments match, so its
    // presence proves the arguments and the working directory together.
    EXPECT_TRUE(std::filesystem::exists(dir / "ran"));

    // A working directory given relative to ours finds the same installer.
    std::filesystem::remove(dir / "ran");
    const std::filesystem::path ours = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is put back before the
    // expectations run. From the parent, the directory's bare name is a valid relative path;
    // resolving it again after changing into that directory would look one level too deep.
    std::filesystem::current_path(dir.Path().parent_path());
    const bool ran = InstallDriver(0, ui3, spawn, dir.Path().filename().string());
    std::filesystem::current_path(ours);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ui3.boxes.empty());
    // The earlier marker was removed first, so this one can only come from the second run.
    EXPECT_TRUE(std::filesystem::exists(dir / "ran"));
}

TEST(DriverVersionCheck, WhatTheInstallerRecordsSatisfiesTheCheck) {
    test::TempDir dir;
    AppProfile registry(dir / "profile.ini");
    // Key 0 is taken by a serial port, which the recording must leave alone.
    registry.WriteRegistryValue(PortsClassKey(0), "MatchingDeviceId", "acpi\\pnp0501");
    std::string key;
    ASSERT_TRUE(kestrix::RecordDriverVersion(registry, "2.4.6.0", &key));
    EXPECT_EQ(key, PortsClassKey(1));  // the first free key; the serial port's stays
    EXPECT_EQ(InstalledDriverVersion(registry), "2.4.6.0");
    ASSERT_TRUE(kestrix::RecordDriverVersion(registry, "2.4.7.0", &key));
    EXPECT_EQ(key, PortsClassKey(1));  // re-install: the same key again
    // A new AppProfile on the same path shows that the version reached the file and not just the
    // first object's memory.
    EXPECT_EQ(InstalledDriverVersion(AppProfile(dir / "profile.ini")), "2.4.7.0");
}

}  // namespace
}  // namespace orvane::bus
