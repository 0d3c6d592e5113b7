// An "Orvane.ini" edited by hand holds numbers no settings page would write: negative, past
// the last choice, huge, or not numbers at all. The station must start, draw its screen, menus
// and status panes, open its settings sheet and close with such a file, and lose none of it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "console/ConsoleApp.h"
#include "core/StationSettings.h"
#include "platform/ProfileFile.h"
#include "station/Station.h"
#include "tests/console/ConsoleFixture.h"
#include "tests/robustness/Random.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"

namespace orvane {
namespace {

std::string RandomSettingValue(test::Random& random) {
    const char* const kOdd[] = {"-1",  "4",           "5",          "9",           "99",
                                "255", "-2147483648", "2147483647", "99999999999", "abc",
                                "",    "0x10",        " 2 ",        "1.5",         "3abc"};
    if (random.OneIn(3)) return std::to_string(random.Int(0, 3));
    return kOdd[random.Int(0, int(std::size(kOdd)) - 1)];
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Every screen, menu and dialog the console reaches without a jig, then Exit.
constexpr const char* kTour =
    ":status\n:menu\n:help\n:f9\n:status\n:f9\n"
    ":settings page 2; page 1; cancel\n"
    ":io-test\ncancel\n:about\nok\n:week-input\ncancel\n"
    "AB1234567\n:wait 3000\n:quit\n";

void RunTour(const std::vector<std::pair<std::string, std::string>>& keys) {
    test::TempDir dir;
    console::test::WriteModelFile(dir);
    ProfileFile ini(dir / "Orvane.ini");
    ASSERT_TRUE(ini.WriteStrings(kSettingsSection, keys));
    StationOptions options;
    options.workingDir = dir.Path().string();
    options.profilePath = dir / "profile.ini";
    options.directPortAccess = true;
    VirtualClock clock;
    const auto hardware = test::TestHardware(true);
    Station station(options, clock, *hardware);
    std::istringstream in(kTour);
    std::ostringstream out;
    const int rc = console::Run(station, in, out);
    EXPECT_TRUE(rc == 0 || rc == 1);
}

// Every item at the ends of the integer range at once: the input port after the largest DIO
// address and the scanner list entry below the smallest scanner type are the arithmetic that
// once overflowed.
TEST(SettingsFileRobustness, EveryItemAtTheEndsOfTheIntegerRange) {
    for (const char* value : {"2147483647", "-2147483648", "-1", "99999999999"}) {
        // Once with every item at the value, once with a PCL-725 polled at that address.
        for (const char* startMethod : {value, "1"}) {
            std::vector<std::pair<std::string, std::string>> keys;
            for (int i = 0; i < kSettingCount; ++i)
                keys.emplace_back(StationSettings::Key(i),
                                  i == kItemStartMethod ? startMethod : value);
            SCOPED_TRACE(std::string(value) + ", start method " + startMethod);
            RunTour(keys);
        }
    }
}

TEST(SettingsFileRobustness, OutOfRangeSettingsStartTheStationAndAreKept) {
    test::Random random(0x5E7);
    for (int run = 0; run < 24; ++run) {
        test::TempDir dir;
        console::test::WriteModelFile(dir);
        std::vector<std::pair<std::string, std::string>> keys;
        for (int i = 0; i < kSettingCount; ++i)
            keys.emplace_back(StationSettings::Key(i), RandomSettingValue(random));
        ProfileFile ini(dir / "Orvane.ini");
        ASSERT_TRUE(ini.WriteStrings(kSettingsSection, keys));

        StationOptions options;
        options.workingDir = dir.Path().string();
        options.profilePath = dir / "profile.ini";
        options.directPortAccess = true;
        VirtualClock clock;
        const auto hardware = test::TestHardware(true);
        auto station = std::make_unique<Station>(options, clock, *hardware);
        std::istringstream in(kTour);
        std::ostringstream out;
        std::string settings;
        for (const auto& [key, value] : keys) settings += key + "=" + value + "\n";
        const int rc = console::Run(*station, in, out);
        EXPECT_TRUE(rc == 0 || rc == 1) << settings;
        // Opening the sheet writes every item back (the four connection items as the station
        // rule leaves them); no key may be lost and no other value changed.
        for (int i = 0; i < kSettingCount; ++i) {
            if (i == kItemStartMethod || i == kItemTolvaHardware || i == kItemTolvaPort ||
                i == kItemTolvaReply)
                continue;
            EXPECT_EQ(ini.ReadString(kSettingsSection, keys[i].first, "<lost>"),
                      Trimmed(keys[i].second))
                << keys[i].first << "\n"
                << settings;
        }
    }
}

}  // namespace
}  // namespace orvane
