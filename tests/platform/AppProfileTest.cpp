#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/AppProfile.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using test::TempDir;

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

TEST(AppProfile, DefaultPathFollowsXdgConfigHome) {
    const char* old = getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(AppProfile::DefaultPath(), "/tmp/xdg-test/orvane/profile.ini");
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace orvane
