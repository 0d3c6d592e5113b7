// The station's dialogs driven with random operator actions from the console: cells clicked
// anywhere, any keys typed into the model table, any list entry chosen, Save pressed at any
// moment. Whatever the dialogs store must read back: the model file and the settings file
// are never left in a state the station cannot start from.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "console/ConsoleApp.h"
#include "core/StationSettings.h"
#include "models/ModelInfoTable.h"
#include "station/Station.h"
#include "tests/console/ConsoleFixture.h"
#include "tests/robustness/Random.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"

namespace orvane {
namespace {

// Draws one line of console input for the model table. Ten draws share eight kinds of line: cell
// clicks and typed table characters take two each, the others one, and a draw of 9 falls to the
// default. Raising a bound without adding a case therefore makes more noise lines.
std::string ModelEditorAction(test::Random& random) {
    const char* const kKeys[] = {"Backspace", "0", "9", "A", "F", "x", "-", " ", "Escape"};
    switch (random.Int(0, 9)) {
        case 0:
        case 1:
            // Rows and columns start at -1, so some clicks name a cell below any valid index.
            return "cell " + std::to_string(random.Int(-1, 6)) + " " +
                   std::to_string(random.Int(-1, 6));
        case 2:
            return "dblclick " + std::to_string(random.Int(-1, 6)) + " " +
                   std::to_string(random.Int(-1, 6));
        case 3:
            return std::string("key ") + kKeys[random.Int(0, int(std::size(kKeys)) - 2)];
        case 4:
        case 5:
            // The characters mix hex digits of both cases with letters, blanks and signs that are
            // no number, and a length of 0 types nothing.
            return "type " +
                   random.From("0123456789ABCDEFabcdefx_ -USER_DEL2DVI_I", random.Int(0, 12));
        case 6:
            return random.OneIn(2) ? "wheel down" : "wheel up";
        case 7:
            return random.OneIn(2) ? "click 1073" : "click 1074";
        case 8:
            // These are raw bytes, not picked characters. Should one be a newline, the script
            // gains an extra line, which is harmless here because the test expects no particular
            // count of actions.
            return "type " + random.Bytes(random.Int(0, 6));
        default:
            return random.From("abc 12", random.Int(0, 6));  // not an action
    }
}

// Draws one line for the settings sheet. Two of the six draws choose a list entry, since the lists
// are the largest part of what it can change.
std::string SettingsAction(test::Random& random) {
    const int kLists[] = {541, 542, 543, 544, 545, 546, 547, 548, 549, 551, 552, 553};
    switch (random.Int(0, 5)) {
        case 0:
        case 1:
            // The entry runs from -2 to 10, so a negative choice is tried on each list as well as
            // ordinary ones.
            return "select " + std::to_string(kLists[random.Int(0, int(std::size(kLists)) - 1)]) +
                   " " + std::to_string(random.Int(-2, 10));
        case 2:
            return "check 1001 " + std::to_string(random.Int(0, 1));
        case 3:
            return "page " + std::to_string(random.Int(0, 3));
        case 4:
            return "click 1045";
        default:
            // Built from the letters of a real command, so the line is mostly noise but can come
            // close to a select with its numbers missing.
            return random.From("select 54 ", random.Int(0, 12));
    }
}

// A working directory that outlives single station runs. What one Run writes to disk is what the
// next Run starts from, and this is how the tests check a restart.
struct Bench {
    Bench() {
        console::test::WriteModelFile(dir);
        options.workingDir = dir.Path().string();
        options.profilePath = dir / "profile.ini";
        options.directPortAccess = true;
    }
    // Clock, hardware and station are made anew for each call, so nothing held in memory carries
    // over between runs. The station takes references to the first two, so they are declared
    // before it and destroyed after it.
    int Run(const std::string& script) {
        VirtualClock clock;
        const auto hardware = test::TestHardware(true);
        Station station(options, clock, *hardware);
        std::istringstream in(script);
        std::ostringstream out;
        const int rc = console::Run(station, in, out);
        // Holds the text of the latest run alone, so a failure message must use it before Run is
        // called again.
        output = out.str();
        return rc;
    }
    test::TempDir dir;
    StationOptions options;
    std::string output;
};

TEST(DialogActionsRobustness, TheModelEditorOnlyEverStoresATableThatReadsBack) {
    test::Random random(0xD1A);
    for (int run = 0; run < 20; ++run) {
        Bench bench;
        std::string script = ":ctrl+alt+shift+z\n";
        const int actions = random.Int(5, 60);
        for (int i = 0; i < actions; ++i) script += ModelEditorAction(random) + "\n";
        // About one run in three leaves by cancel. The file must read back either way, so the
        // checks below do not ask which ending was drawn.
        script += random.OneIn(3) ? "cancel\n" : "ok\n";
        script += ":quit\n";
        EXPECT_EQ(bench.Run(script), 0) << script;

        ModelInfoTable table;
        // Loaded into a fresh table straight from disk, so the check does not depend on what the
        // station held in memory.
        const ModelFileResult read = LoadModelInfo(table, bench.dir / kModelInfoFileName);
        EXPECT_TRUE(read.ok()) << read.detail << "\n" << script;
        // ...and the station starts from it again.
        EXPECT_EQ(bench.Run(":quit\n"), 0) << bench.output;
    }
}

TEST(DialogActionsRobustness, TheSettingsSheetOnlyEverStoresAFileTheStationStartsFrom) {
    test::Random random(0xD1B);
    for (int run = 0; run < 20; ++run) {
        Bench bench;
        std::string script = ":settings\n";
        const int actions = random.Int(3, 30);
        for (int i = 0; i < actions; ++i) script += SettingsAction(random) + "\n";
        // The sheet is closed by cancel, then a second dialog is opened and accepted in the same
        // run, so the file checked below has been through both.
        script += "cancel\n:io-test\ncheck 621 1\nclick 2\nok\n:quit\n";
        EXPECT_EQ(bench.Run(script), 0) << script;

        StationSettings settings;
        settings.ReadAll(bench.dir / "Orvane.ini");
        // Each setting must have some text after ReadAll, whatever the random choices did to the
        // file.
        for (int i = 0; i < kSettingCount; ++i) EXPECT_FALSE(settings.Value(i).empty()) << i;
        EXPECT_EQ(bench.Run(":status\n:quit\n"), 0) << bench.output;
    }
}

}  // namespace
}  // namespace orvane
