// The load dialog and "Select Model Code ..." driven with random operator actions from the
// console, on the demo's files, a damaged copy of one, a missing name and cancelled boxes, at
// every jig: the station never stops, and what a load leaves in the recent-file list is an entry
// the station replays after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "console/ConsoleApp.h"
#include "edid/LoadEntry.h"
#include "platform/AppProfile.h"
#include "station/Station.h"
#include "tests/robustness/Random.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {
    "W2007A.DDC", "P2217A.DDC", "p2217d.ddc", "S2421HD.DDC", "S2421HH.DDC",
    "FPD17A.DDC", "FPD17D.DDC", "BROKEN.DDC", "NOSUCH.DDC",  ""};
const int kButtons[] = {1021, 1022, 1023, 1024, 1026, 1027, 1028, 1032, 1035, 1, 2, 99};

// One line of what an operator might answer to whatever is open: mostly file names (a box
// with only OK takes any line), now and then a click, a grid action or noise.
std::string LoadAction(test::Random& random) {
    switch (random.Int(0, 9)) {
        case 0:
            return "click " + std::to_string(kButtons[random.Int(0, int(std::size(kButtons)) - 1)]);
        case 1:
            return "cell " + std::to_string(random.Int(-1, 5)) + " 1 614";
        case 2:
            return random.OneIn(2) ? "wheel down 614" : "key Down";
        case 3:
            return random.Bytes(random.Int(0, 6));
        default:
            return kFiles[random.Int(0, int(std::size(kFiles)) - 1)];
    }
}

TEST(LoadDialogsRobustness, RandomLoadsLeaveOnlyEntriesTheStationReplays) {
    test::Random random(0x10AD);
    int stored = 0;
    for (int run = 0; run < 16; ++run) {
        test::TempDir dir;
        for (const auto& e : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "demo-files"))
            fs::copy_file(e.path(), dir.Path() / e.path().filename());
        fs::rename(dir / "P2217D.DDC", dir / "p2217d.ddc");
        dir.Write("BROKEN.DDC", random.Mutate(dir.Read("W2007A.DDC")));
        const int jig = random.Int(0, 3);
        dir.Write("Orvane.ini",
                  "[DDC System Initialize]\r\nDDC Station Type (0:Write, 1:Read, 2:QC, "
                  "3:Service)=0\r\nDDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)=" +
                      std::to_string(jig) + "\r\n");
        // Mostly a button the jig offers, else any id.
        const std::vector<int> offered =
            jig == 1   ? std::vector<int>{1021, 1022, 1023, 1026, 1027, 1028, 1032, 1035}
            : jig == 2 ? std::vector<int>{1021, 1026, 1032, 1035}
                       : std::vector<int>{1021, 1022, 1026, 1035};
        StationOptions options;
        options.workingDir = dir.Path().string();
        options.profilePath = dir / "profile.ini";
        options.directPortAccess = true;
        const auto run_script = [&](const std::string& script) {
            VirtualClock clock;
            const auto hardware = test::TestHardware(true);
            Station station(options, clock, *hardware);
            std::istringstream in(script);
            std::ostringstream out;
            return console::Run(station, in, out);
        };

        std::string script;
        for (int load = 0; load < 6; ++load) {
            const int button =
                random.OneIn(4)
                    ? kButtons[random.Int(0, int(std::size(kButtons)) - 1)]
                    : offered[static_cast<std::size_t>(random.Int(0, int(offered.size()) - 1))];
            script += ":key F5\nclick " + std::to_string(button) + "\n";
            const int actions = random.Int(2, 8);
            for (int i = 0; i < actions; ++i) script += LoadAction(random) + "\n";
            script += "ok\nok\nok\ncancel\n";  // Next, the model code, the week; or the rest
        }
        ASSERT_EQ(run_script(script + ":quit\n"), 0) << script;

        // Every stored row is an entry with files, and replaying each one keeps the station up.
        const AppProfile profile(dir / "profile.ini");
        std::string replay;
        for (int row = 1; row <= 15; ++row) {
            const std::string entry =
                profile.GetString("DDC System Initialize", "File" + std::to_string(row), "");
            if (entry.empty()) continue;
            const ParsedEntry parsed = ParseLoadEntry(entry);
            EXPECT_TRUE(parsed.hasItems) << entry;
            EXPECT_NE(parsed.Ports(), 0u) << entry;
            replay += ":recent " + std::to_string(row) + "\nok\nok\nok\n";
        }
        EXPECT_EQ(run_script(replay + ":quit\n"), 0) << replay;
        stored += replay.empty() ? 0 : 1;
    }
    EXPECT_GE(stored, 5);  // the runs did load models
}

}  // namespace
}  // namespace orvane
