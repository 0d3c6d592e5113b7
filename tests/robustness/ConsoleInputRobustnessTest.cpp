// The console's standard input as a line controller or a person may send it: labels with
// stray bytes, commands with wrong arguments, answers to boxes and dialogs that are not the
// ones asked for, file names of things that are not .ddc files. The station runs every
// script to its end and closes as Exit does.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "console/ConsoleApp.h"
#include "station/Station.h"
#include "tests/console/ConsoleFixture.h"
#include "tests/robustness/Random.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"

namespace orvane {
namespace {

// Names without their leading colon, which RandomLine adds. Some entries are deliberately no plain
// command, such as "nonsense" and the empty name. The quit command is not listed, so a script
// normally ends because its input does.
const char* const kCommands[] = {"help",
                                 "type",
                                 "key",
                                 "switch",
                                 "settings",
                                 "wait",
                                 "recent",
                                 "menu",
                                 "status",
                                 "#",
                                 "file-open",
                                 "week-input",
                                 "ddc-info",
                                 "hex-edid",
                                 "system-config",
                                 "io-test",
                                 "delete-recent",
                                 "about",
                                 "f9",
                                 "model-info",
                                 "auto-count",
                                 "disconnect",
                                 "2dvi-on",
                                 "2dvi-off",
                                 "new",
                                 "open",
                                 "copy",
                                 "cut",
                                 "paste",
                                 "undo",
                                 "fields",
                                 "ok",
                                 "cancel",
                                 "yes",
                                 "no",
                                 "select",
                                 "click",
                                 "set",
                                 "nonsense",
                                 "",
                                 "F5",
                                 "ctrl+alt+shift+z"};

// Arguments are drawn without regard to the command they will follow, so most pairs do not fit:
// small numbers including negative ones, larger ones, key words, a real sample path, or raw bytes.
// Raw bytes may include a line break, in which case one command spills over into another input
// line.
std::string RandomArgs(test::Random& random, const std::string& samples) {
    switch (random.Int(0, 7)) {
        case 0:
            return "";
        case 1:
            return std::to_string(random.Int(-5, 20));
        case 2:
            return std::to_string(random.Int(0, 3000));
        case 3:
            return "press";
        case 4:
            return "release";
        case 5:
            return samples + "/LHWDEL41F43D6C.ddc";
        case 6:
            return random.From("0123456789 ;abc-", random.Int(0, 15));
        default:
            return random.Bytes(random.Int(0, 10));
    }
}

// Makes one input line without its line end, which the caller adds. Three of the ten cases are
// commands; the rest are labels, file names, numbers and answers to boxes, given whether or not
// anything has asked for them.
std::string RandomLine(test::Random& random, const std::string& dir, const std::string& samples) {
    switch (random.Int(0, 9)) {
        case 0:
        case 1:
        case 2: {
            // The upper bound is the table's last index, so entries can be added to kCommands
            // without a change here.
            const std::string name = kCommands[random.Int(0, int(std::size(kCommands)) - 1)];
            return ":" + name + " " + RandomArgs(random, samples);
        }
        case 3:
            return random.From("ABCDEFGHJKLMNPRSTUVWXYZ0123456789", random.Int(0, 20));
        case 4: {
            std::string label = random.Bytes(random.Int(0, 30));
            // A line feed would split the label in two, so it becomes a space. A carriage return
            // and every other byte stay in.
            for (char& c : label)
                if (c == '\n') c = ' ';
            return label;
        }
        case 5: {
            // A file name, as a file-open box takes it.
            const std::string names[] = {samples + "/LHWDEL41F43D6C.ddc",
                                         samples + "/LHWAOC1912E5F5.ddc",
                                         dir + "/broken.ddc",
                                         dir,
                                         "/dev/null",
                                         dir + "/missing.ddc",
                                         ""};
            return names[random.Int(0, int(std::size(names)) - 1)];
        }
        case 6:
            return std::to_string(random.Int(-3, 300));
        case 7:
            return random.OneIn(2) ? "ok" : "cancel";
        case 8:
            return random.OneIn(2) ? "y" : "n";
        default:
            // Only separators and command marks, which gives blank lines and commands without a
            // name.
            return random.From(":;# \t\r", random.Int(0, 4));
    }
}

// Each script gets a fresh directory, profile and station, so nothing carries over but the random
// generator. Because the 20 scripts draw from that one generator, an added or removed draw
// anywhere changes every script after it.
TEST(ConsoleInputRobustness, RandomScriptsRunToTheirEndAndTheStationCloses) {
    test::Random random(0xC0);
    for (int script = 0; script < 20; ++script) {
        test::TempDir dir;
        console::test::WriteModelFile(dir);
        dir.Write("broken.ddc", std::string(300, 'Z'));
        // A hand-edited recent-file list: long, odd and broken entries.
        std::string profile = "[DDC System Initialize]\r\n";
        for (int row = 1; row <= 15; ++row) {
            // Skipped rows leave gaps in the numbering, so the list may hold File1 and File4 with
            // nothing between them.
            if (random.OneIn(2)) continue;
            std::string value = random.OneIn(3) ? random.From("C:\\ab/.ddc", random.Int(0, 300))
                                                : random.Bytes(random.Int(0, 40));
            // Line breaks are replaced so that each value stays on its own row; otherwise the rest
            // of it would be read as further lines of the profile.
            for (char& c : value)
                if (c == '\n' || c == '\r') c = '_';
            profile += "File" + std::to_string(row) + "=" + value + "\r\n";
        }
        // The profile has to be on disk before the Station is built with its path.
        dir.Write("profile.ini", profile);
        StationOptions options;
        options.workingDir = dir.Path().string();
        options.profilePath = dir / "profile.ini";
        options.directPortAccess = true;
        // The clock and the hardware are declared before the station, which is built on them, so
        // they are destroyed after it.
        VirtualClock clock;
        const auto hardware = test::TestHardware(true);
        auto station = std::make_unique<Station>(options, clock, *hardware);

        std::string text;
        const int lines = random.Int(5, 40);
        for (int i = 0; i < lines; ++i)
            text += RandomLine(random, dir.Path().string(), ORVANE_SAMPLES_DIR) +
                    (random.OneIn(4) ? "\r\n" : "\n");
        // About a third of the scripts end in the middle of a line, as when the sender is cut off.
        if (random.OneIn(3)) text += random.Bytes(random.Int(0, 40));  // no line end at the end

        std::istringstream in(text);
        std::ostringstream out;
        const int rc = console::Run(*station, in, out);
        // Either exit status is accepted, since random input may well contain failing commands.
        // What matters is that Run returns and that the station has been asked to close. The
        // script is printed on failure, so it can be replayed.
        EXPECT_TRUE(rc == 0 || rc == 1) << "script " << script << ":\n" << text;
        EXPECT_TRUE(station->frame.CloseRequested()) << "script " << script << ":\n" << text;
    }
}

// One line of 3 * 64 * 1024 = 196608 characters is followed by :quit. The console has to report
// the long line, drop it up to its line end and still obey the next one, which gives status 0.
TEST(ConsoleInputRobustness, AnEndlessLineCostsNoMoreThanItsLimit) {
    test::TempDir dir;
    console::test::WriteModelFile(dir);
    StationOptions options;
    options.workingDir = dir.Path().string();
    options.profilePath = dir / "profile.ini";
    options.directPortAccess = true;
    VirtualClock clock;
    const auto hardware = test::TestHardware(true);
    Station station(options, clock, *hardware);
    std::istringstream in(std::string(3 * 64 * 1024, 'A') + "\n:quit\n");
    std::ostringstream out;
    EXPECT_EQ(console::Run(station, in, out), 0);
    EXPECT_NE(out.str().find("Line too long"), std::string::npos);
}

}  // namespace
}  // namespace orvane
