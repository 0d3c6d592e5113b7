// The station's log file: the log box's lines whole, stamped, one file a day, and a file that
// cannot be written costs only its lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "station/StationLog.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A wall clock the test moves: 2024-03-09 23:59:58.250 local time to start with.
struct TestClock {
    std::time_t seconds;
    int ms = 250;
    TestClock() {
        std::tm tm{};
        tm.tm_year = 2024 - 1900;
        tm.tm_mon = 2;
        tm.tm_mday = 9;
        tm.tm_hour = 23;
        tm.tm_min = 59;
        tm.tm_sec = 58;
        tm.tm_isdst = -1;
        seconds = std::mktime(&tm);
    }
    std::function<WallTime()> Fn() {
        return [this] { return WallTime{seconds, ms}; };
    }
};

TEST(StationLog, LinesAreWholeStampedAndADayHasItsOwnFile) {
    test::TempDir dir;
    TestClock clock;
    std::vector<std::string> problems;
    {
        StationLogFile log(dir / "log", clock.Fn(),
                           [&](const std::string& p) { problems.push_back(p); });
        // A progress text, its retries and its outcome are one line of the box.
        log.Append("[DDC] #1 PORT: Analog EDID Writing(128 byte)...", false);
        clock.seconds += 1;
        log.Append("@(8)", false);
        log.Append(": Finish !!!", true);
        // Line breaks inside a text end lines too; an empty line is a line.
        log.Append("first\r\nsecond\nthird", true);
        log.Append("", true);
        clock.seconds += 1;  // midnight: the next line goes to the next day's file
        log.Append("[Week Input] 11st of 2024 (03/10)", true);
        log.Append("open at the end", false);
    }
    EXPECT_TRUE(problems.empty());
    const test::TempDir& d = dir;
    EXPECT_EQ(d.Read("log/Orvane-20240309.log"),
              "2024-03-09 23:59:58.250 [DDC] #1 PORT: Analog EDID Writing(128 byte)...@(8): "
              "Finish !!!\n"
              "2024-03-09 23:59:59.250 first\n"
              "2024-03-09 23:59:59.250 second\n"
              "2024-03-09 23:59:59.250 third\n"
              "2024-03-09 23:59:59.250 \n");
    const std::string nextDay =
        "2024-03-10 00:00:00.250 [Week Input] 11st of 2024 (03/10)\n"
        "2024-03-10 00:00:00.250 open at the end\n";
    EXPECT_EQ(d.Read("log/Orvane-20240310.log"), nextDay);

    // The next run of the station appends to the day's file.
    StationLogFile again(dir / "log", clock.Fn());
    again.Append("[Orvane] next run", true);
    EXPECT_EQ(d.Read("log/Orvane-20240310.log"),
              nextDay + "2024-03-10 00:00:00.250 [Orvane] next run\n");
}

TEST(StationLog, AFileThatCannotBeWrittenIsSaidOnceAndStopsNothing) {
    test::TempDir dir;
    TestClock clock;
    std::vector<std::string> problems;
    StationLogFile log(dir / "log", clock.Fn(),
                       [&](const std::string& p) { problems.push_back(p); });

    // A file where the log directory should be: the directory cannot be made (even by root).
    dir.Write("log", "not a directory");
    for (int i = 0; i < 3; ++i) log.Append("[DDC] lost line", true);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "[ERROR] The station log " + dir / "log/Orvane-20240309.log" +
                               " cannot be written (" + dir / "log" +
                               " is not a directory): the station goes on, its lines are not kept");

    // A full disk: the day's file is the full device.
    fs::remove(dir / "log");
    fs::create_directories(dir / "log");
    if (access("/dev/full", W_OK) == 0) {
        fs::create_symlink("/dev/full", dir / "log/Orvane-20240309.log");
        log.Append("[DDC] lost on a full disk", true);
        EXPECT_EQ(problems.size(), 1u);  // still the one failure
        fs::remove(dir / "log/Orvane-20240309.log");
    }

    // Room again: the file goes on and says how much it missed.
    log.Append("[DDC] kept", true);
    const unsigned lost = access("/dev/full", W_OK) == 0 ? 4 : 3;
    ASSERT_EQ(problems.size(), 2u);
    const std::string again = "[Save] The station log " + dir / "log/Orvane-20240309.log" +
                              " is written again (" + std::to_string(lost) + " lines lost)";
    EXPECT_EQ(problems[1], again);
    EXPECT_EQ(dir.Read("log/Orvane-20240309.log"),
              "2024-03-09 23:59:58.250 [DDC] kept\n2024-03-09 23:59:58.250 " + again + "\n");
}

}  // namespace
}  // namespace orvane
