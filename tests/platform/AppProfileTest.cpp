/*
 * Writes settings through one AppProfile and reads them back through another, then checks where
 * the default profile path comes from. Ordinary sections and registry values go into the same
 * file, so a second object on the same path must find both. The path test changes the process's
 * environment variables and has to put them back, since they are shared with whatever runs later
 * in this process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/AppProfile.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using test::TempDir;

// The key is given without its root; the file's section name puts HKEY_LOCAL_MACHINE in front of
// it.
constexpr const char* kClassKey =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e978-e325-11ce-bfc1-08002be10318}\\0000";

TEST(AppProfile, ProfileAndRegistryValuesShareOneFile) {
    TempDir dir;
    AppProfile profile(dir / "sub/profile.ini");  // the directory is created on first write
    ASSERT_TRUE(profile.WriteString("DDC System Initialize", "File1",
                                    "/srv/ddc/a very long path/"
                                    "of a model/file.ddc"));
    ASSERT_TRUE(profile.WriteInt("Settings", "Count", 15));
    ASSERT_TRUE(profile.WriteRegistryValue(kClassKey, "MatchingDeviceId", "root\\kestrix"));

    // A second object on the same path shows that the values come from the file and not from the
    // first object's memory.
    AppProfile again(dir / "sub/profile.ini");
    EXPECT_EQ(again.GetString("DDC System Initialize", "File1"),
              "/srv/ddc/a very long path/of a model/file.ddc");
    EXPECT_EQ(again.GetInt("Settings", "Count", 0), 15);
    EXPECT_EQ(again.GetInt("Settings", "Missing", 7), 7);
    std::string value;
    ASSERT_TRUE(again.ReadRegistryValue(kClassKey, "MatchingDeviceId", &value));
    EXPECT_EQ(value, "root\\kestrix");
    EXPECT_FALSE(again.ReadRegistryValue(kClassKey, "DriverVersion", &value));
    EXPECT_NE(dir.Read("sub/profile.ini").find("[HKEY_LOCAL_MACHINE\\SYSTEM\\"), std::string::npos);
}

// The station, kestrixd --record-version and the installer all take this default, so the
// version the installer records is the one the station's driver check reads.
TEST(AppProfile, DefaultPathIsOrvaneProfileElseXdgConfigHomeElseHome) {
    struct Case {
        const char* orvaneProfile;  // nullptr: unset
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/line/profile.ini", "/tmp/xdg-test", "/srv/line/profile.ini"},
        {"", "/tmp/xdg-test", "/tmp/xdg-test/orvane/profile.ini"},  // empty counts as unset
        {nullptr, "/tmp/xdg-test", "/tmp/xdg-test/orvane/profile.ini"},
        {nullptr, nullptr, "/home/tester/.config/orvane/profile.ini"},
    };
    const char* names[] = {"ORVANE_PROFILE", "XDG_CONFIG_HOME", "HOME"};
    std::string saved[3];
    bool had[3];
    // Whether a variable was set is kept apart from its value, so an empty one is restored as
    // empty and an unset one is unset again.
    for (int i = 0; i < 3; ++i) {
        const char* v = getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
    }
    auto put = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // HOME stays fixed for the whole loop; the last case builds its path from it.
    setenv("HOME", "/home/tester", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        put("ORVANE_PROFILE", c.orvaneProfile);
        put("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(AppProfile::DefaultPath(), c.expected);
        EXPECT_EQ(AppProfile().Path(), c.expected);
    }
    for (int i = 0; i < 3; ++i) put(names[i], had[i] ? saved[i].c_str() : nullptr);
}

}  // namespace
}  // namespace orvane
