// The console's line loop over a real Station, in process.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "console/ConsoleApp.h"
#include "console/ConsoleSession.h"
#include "console/ConsoleSurface.h"
#include "console/LineInput.h"
#include "station/Startup.h"
#include "station/Station.h"
#include "station/Verdicts.h"
#include "tests/console/ConsoleFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"

namespace orvane::console {
namespace {

struct Session {
    Session() {
        test::WriteModelFile(dir);
        StationOptions options;
        options.workingDir = dir.Path().string();
        options.profilePath = dir / "profile.ini";
        options.directPortAccess = true;  // the simulated bench, in process
        station = std::make_unique<Station>(options, clock, *hardware);
    }
    void Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream o;
        rc = console::Run(*station, in, o);
        out = o.str();
    }
    bool Shows(const std::string& line) const { return out.find(line + "\n") != std::string::npos; }
    orvane::test::TempDir dir;
    VirtualClock clock;
    std::unique_ptr<hardware::ChosenHardware> hardware = orvane::test::TestHardware(true);
    std::unique_ptr<Station> station;
    std::string out;
    int rc = -1;
};

TEST(ConsoleSession, LinesAreTypedAsTheScannerTypesThemEnterIncluded) {
    // The input field shows what each line or key left in the input; Enter runs the input
    // cycle, which with nothing loaded is a system error and leaves the input empty.
    const struct {
        const char* script;
        std::vector<std::string> shown;
        const char* left;
    } cases[] = {
        {"ab1\n:quit\n",
         {"[PAINT] 1096 AB1", "[VERDICT] 10 System Error!!",
          "[ERROR] Please... Load EDID Data File!!"},
         ""},
        {":type cd\n:key Backspace\n:type e\n:key escape\n:type x\n:quit\n",
         {"[PAINT] 1096 CD", "[PAINT] 1096 C", "[PAINT] 1096 CE", "[PAINT] 1096", "[PAINT] 1096 X"},
         "X"},
        {"ab1\n:type cd\n:key Enter\n:quit\n", {"[PAINT] 1096 CD"}, ""},
    };
    for (const auto& c : cases) {
        Session s;
        s.Run(c.script);
        std::size_t at = 0;
        for (const std::string& line : c.shown) {
            at = s.out.find(line + "\n", at);
            ASSERT_NE(at, std::string::npos) << c.script << ": " << line << "\n" << s.out;
        }
        EXPECT_EQ(s.station->inputBuffer, c.left) << c.script;
        EXPECT_EQ(s.rc, 0);
    }
    // Each Enter ran one cycle.
    Session twice;
    twice.Run("ab1\n\n:quit\n");
    std::size_t errors = 0;
    for (auto at = twice.out.find("[VERDICT] 10 "); at != std::string::npos;
         at = twice.out.find("[VERDICT] 10 ", at + 1))
        ++errors;
    EXPECT_EQ(errors, 2u) << twice.out;
}

// The session's pieces as console::Run puts them together, for a test that acts between lines
// where the station's own routines (the input cycle, a load) will act.
struct LiveSession {
    explicit LiveSession(Station& station)
        : station(station), surface(input, out, station.TheClock(), [&station](int code) {
              const VerdictStyle* style = FindVerdict(code);
              return std::string(style ? style->text.In(station.Language()) : "");
          }) {
        station.Attach(surface);
        session.Attach();
        EXPECT_TRUE(StartStation(station));
        session.ShowMainWindow();
    }
    ~LiveSession() {
        session.HandleLine(":quit");
        StopStation(station);
        station.Detach();
    }
    Station& station;
    std::istringstream in;
    LineInput input{in};
    std::ostringstream out;
    ConsoleSurface surface;
    ConsoleSession session{station, surface, input};
};

TEST(ConsoleSession, TheEndOfInputClosesTheStationAfterTheLastScan) {
    Session s;
    s.Run("first\nab12\n");  // the end of input closes the station as Exit does
    EXPECT_EQ(s.station->inputBuffer, "");
    EXPECT_TRUE(s.station->frame.CloseRequested());
    // Nothing of the console's own invention reaches the log.
    EXPECT_EQ(s.out.find("ab12"), std::string::npos);
    EXPECT_TRUE(s.Shows("[PAINT] 1096 AB12"));
    EXPECT_TRUE(s.Shows("[BOX] Orvane | [Orvane] Program Exit..... OK!!!"));
    EXPECT_EQ(s.rc, 0);
}

// A line controller that sends :quit and keeps its pipe open must not be left waiting: the
// shutdown box is answered without reading another line.
TEST(ConsoleSession, QuitAnswersTheShutdownBoxWithoutReadingOn) {
    Session s;
    std::istringstream in(":quit\nfor whoever reads next\n");
    std::ostringstream out;
    EXPECT_EQ(console::Run(*s.station, in, out), 0);
    EXPECT_NE(out.str().find("[BOX] Orvane | [Orvane] Program Exit..... OK!!!\n[ANSWER] ok\n"),
              std::string::npos)
        << out.str();
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "for whoever reads next");
}

TEST(ConsoleSession, VerdictsAreShownInTheDisplayLanguageOfTheMoment) {
    Session s;
    std::string out;
    {
        LiveSession live(*s.station);
        // Stands in for the input cycle: a scan shows verdict 6.
        live.session.HandleLine("x");
        s.station->Ui().ShowVerdict(6);
        live.session.HandleLine(":settings select 541 0; click 1045; ok");
        live.session.HandleLine("x");
        s.station->Ui().ShowVerdict(6);
        out = live.out.str();
    }
    const auto english = out.find("[VERDICT] 6 S/No Out of Range\n");
    const auto korean = out.find("[VERDICT] 6 S/No 범위가 틀림\n");
    ASSERT_NE(english, std::string::npos) << out;
    ASSERT_NE(korean, std::string::npos) << out;
    EXPECT_LT(english, korean);
}

TEST(ConsoleSession, TwoDviIndicatorIsShownWhenItChanges) {
    Session s;
    LiveSession live(*s.station);
    // Stands in for two loads, one of each kind of model.
    s.station->frame.ShowTwoDviIndicator(true);
    s.station->frame.ShowTwoDviIndicator(false);
    EXPECT_NE(live.out.str().find("[INDICATOR] 2 DVI_I ON\n[INDICATOR] 2 DVI_I OFF\n"),
              std::string::npos)
        << live.out.str();
}

TEST(ConsoleSession, SettingsActionsLeftWhenTheSheetClosesAreNeverTyped) {
    Session s;
    s.Run(":settings cancel; select 541 0\n:quit\n");
    EXPECT_TRUE(s.Shows("[DIALOG-END] 141 cancel")) << s.out;
    EXPECT_TRUE(s.Shows("[CONSOLE] Not done, the sheet was closed: select 541 0")) << s.out;
    EXPECT_EQ(s.station->inputBuffer, "");
    EXPECT_EQ(s.station->typed.language, MenuLanguage::English);
}

TEST(ConsoleSession, RecentFileGridIsShownAndFollowsItsChanges) {
    Session s;
    s.station->appProfile.WriteString("DDC System Initialize", "File1", "C:\\DDC\\LHWAOC.ddc");
    s.station->appProfile.WriteString("DDC System Initialize", "File2", "LHWDEL.ddc");
    s.Run(":delete-recent\n:quit\n");
    const auto shown = s.out.find("[RECENT] 1 LHWAOC.ddc\n[RECENT] 2 LHWDEL.ddc\n");
    const auto emptied = s.out.find("[RECENT] 1\n[RECENT] 2\n", shown);
    EXPECT_NE(shown, std::string::npos) << s.out;
    EXPECT_NE(emptied, std::string::npos) << s.out;
    EXPECT_EQ(s.out.find("[RECENT] 3"), std::string::npos);  // rows that stay empty
}

TEST(ConsoleSession, KeysAndNamesReachTheStationCommands) {
    struct Case {
        const char* script;
        InterfaceType after;
    };
    const Case cases[] = {
        {":key F9\n", InterfaceType::IR},
        {":key F9\n:f9\n", InterfaceType::ZAR2055},  // twice: back to the configured type
        {":F9\n:F9\n:F9\n", InterfaceType::IR},
    };
    for (const Case& k : cases) {
        Session s;
        s.Run(k.script);
        EXPECT_EQ(s.station->typed.interfaceType, k.after) << k.script;
    }
}

TEST(ConsoleSession, BadCommandsAreExplainedAndTheSessionGoesOn) {
    Session s;
    s.Run(
        ":frobnicate\n:wait soon\n:recent 99\n:switch sideways\n:key Hyper\n"
        ":io-test\n:switch press\n:status\n:quit\n");
    for (const char* line : {
             "[CONSOLE] Unknown command: :frobnicate (:help lists them)",
             "[CONSOLE] Use :wait MS (0 to 86400000)",
             "[CONSOLE] Use :recent ROW (1 to 15)",
             "[CONSOLE] Use :switch press or :switch release",
             "[CONSOLE] Unknown key: Hyper",
             "[CONSOLE] Not available now: :io-test",  // no board configured
             "[CONSOLE] No auto start/end board in use (Config, System Ini.): the start "
             "switch starts nothing",
             "[STATUS] DDC Manager Type: 2-Port | Start signal type: No Use | "
             "Check S/N Range:Disable",
         })
        EXPECT_TRUE(s.Shows(line)) << line;
    EXPECT_EQ(s.rc, 0);
    EXPECT_EQ(s.station->inputBuffer, "");  // none of it was typed
}

// :help says which commands are not available now, so an operator does not try them.
TEST(ConsoleSession, HelpMarksTheCommandsThatAreNotAvailableNow) {
    // At a Service station File-Open opens "Load File... by Modelcode" (the working directory
    // has no model code table: its box, then the dialog with an empty list).
    Session s;
    s.dir.Write(
        "Orvane.ini",
        "[DDC System Initialize]\r\nDDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)=3\r\n");
    s.Run(":help\n:file-open\nok\ncancel\n:quit\n");
    for (const char* line : {
             "[HELP] :file-open - File-Open[F5]: load the model's DDC files",
             "[HELP] :recent ROW - double-click row ROW (1-15) of the recent-file grid",
             "[HELP] :week-input - WeekInput[F6]: choose the production date",
             "[HELP] :copy - Ctrl+C",  // nothing to do by design, not missing
             "[HELP] :io-test - Input/Output Test: the digital I/O board by hand (not available "
             "now)",
             "[BOX] Orvane | Can't NOT found file DDC_ModeCode.txt",
             "[DIALOG] 158 Load File... by Modelcode",
             "[DIALOG-END] 158 cancel",
         })
        EXPECT_TRUE(s.Shows(line)) << line << "\n" << s.out;
    EXPECT_EQ(s.out.find("(not built yet)"), std::string::npos) << s.out;
}

TEST(ConsoleSession, AnOverlongLineIsCutAndSaidSo) {
    Session s;
    s.Run(std::string(LineInput::kMaxLine + 10, 'A') + "\n");
    EXPECT_TRUE(s.Shows("[CONSOLE] Line too long: only its first 65536 characters are used"));
    EXPECT_TRUE(s.Shows("[PAINT] 1096 " + std::string(LineInput::kMaxLine, 'A')));
    EXPECT_EQ(s.rc, 0);
}

TEST(ConsoleSession, StartSwitchAndTimersWorkInsideADialog) {
    Session s;
    // A PCI-1761 board (the simulated one) so that the test dialog is available.
    s.dir.Write("Orvane.ini",
                "[DDC System Initialize]\r\n"
                "Auto Start/End Method (0:Not Use, 1:PCL-725, 2:PCI-1761=2\r\n");
    s.Run(":io-test\n:switch press\n:wait 100\n:switch release\n:wait 100\nexit\n:quit\n");
    const auto press = s.out.find("[FIELD] Start ( DC 24V Input ): [x]");
    const auto release = s.out.find("[FIELD] Start ( DC 24V Input ): [ ]", press);
    EXPECT_NE(press, std::string::npos) << s.out;
    EXPECT_NE(release, std::string::npos) << s.out;
    EXPECT_TRUE(s.Shows("[DIALOG-END] 146 ok")) << s.out;
}

}  // namespace
}  // namespace orvane::console
