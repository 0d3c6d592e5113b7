// The viewers as the console presents them: their fields as tagged lines, the console's words
// as their actions.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "console/ConsoleSurface.h"
#include "edid/DdcInfoDlg.h"
#include "edid/HexViewDlg.h"
#include "tests/console/ConsoleFixture.h"
#include "tests/edid_viewers/Samples.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace orvane::console {
namespace {

// Feeds a script to a ConsoleSurface and collects its output in memory, so a whole dialog session
// runs without a terminal.
struct Console {
    explicit Console(const std::string& script)
        : in(script), input(in), surface(input, out, clock, [](int) { return std::string(); }) {}
    // The newline makes the match run to the end of an output line, so a line that goes on with
    // more text does not count. The start is not anchored.
    bool Shows(const std::string& line) const {
        return out.str().find(line + "\n") != std::string::npos;
    }
    // The order of these members matters: they are built in the order declared, input takes a
    // reference to in, and surface takes references to input, out and clock.
    std::istringstream in;
    std::ostringstream out;
    VirtualClock clock;
    LineInput input;
    ConsoleSurface surface;
};

// Two of the three slots hold sample models. The third stays empty, which gives the tests a
// disabled radio to try.
class ConsoleViewers : public ::testing::Test {
  protected:
    void SetUp() override {
        orvane::test::LoadSample(state.Slot(1), "LHWDEL41F43D6C.ddc");
        orvane::test::LoadSample(state.Slot(2), "LHWCPQ28262635.ddc");
        // Read-back data starts equal to the working data, so a difference in the hex view is one
        // the test made itself.
        for (EdidSlot& slot : state.slots) slot.readBackImage = slot.workingImage;
    }
    EdidState state;
};

TEST_F(ConsoleViewers, DdcInformationReadsAsItsGroupsAndTakesRadiosAndTabs) {
    // The first click names the radio of the empty slot and is refused, yet the dialog stays open
    // and takes the next words. Then the second model is chosen, the first descriptor tab is
    // selected, and exit closes the dialog with Ok.
    Console c("click 1023\nclick 1022\nselect 1051 0\nexit\n");
    int slot = 0;
    CDdcInfoDlg dialog(state, {}, slot);
    dialog.Open();
    EXPECT_EQ(c.surface.RunDialog(dialog), DialogResult::Ok);
    // Lines from before and after the radio click are looked for in the same output: DEL and tab
    // #2 belong to the opening state, CPQ and tab #1 to the state after the script's actions.
    for (const char* line : {
             "[DIALOG] 131 DDC Inform.",
             "[FIELD] [ Model File Selection ]: 2 Model(s) loaded :",
             "[FIELD] 1021: (o) LHWDEL41F43D6C.ddc",
             "[FIELD] 1022: ( ) LHWCPQ28262635.ddc",
             "[FIELD] 1023: (disabled)",
             "[FIELD] Mfr Name: DEL",
             "[FIELD] Gamma: 2.20",
             "[FIELD] [ Established timing Support ]: 720x400 @70Hz | 640x480 @60Hz | "
             "640x480 @75Hz | 800x600 @60Hz | 800x600 @75Hz | 1024x768 @60Hz | 1024x768 @75Hz | "
             "1280x1024 @75Hz",
             "[FIELD] [ Standard timing ]: 1152x864   @75Hz | 1280x1024 @60Hz | "
             "1600x900   @60Hz | 1920x1080 @60Hz",
             "[FIELD] 1051: Detail Timing [#2]",
             "[FIELD] Detail Timing [#2]: 40R24P3",
             "[CONSOLE] The dialog does not know: click 1023",
             // After the radio only what changed.
             "[FIELD] 1021: ( ) LHWDEL41F43D6C.ddc",
             "[FIELD] 1022: (o) LHWCPQ28262635.ddc",
             "[FIELD] Mfr Name: CPQ",
             "[FIELD] Detail Timing [#1]: Freq. (H/V): 47.7KHz/59.8Hz   Size(H/V): 410mm/230mm",
             "[DIALOG-END] 131 ok",
         })
        EXPECT_TRUE(c.Shows(line)) << line << "\n" << c.out.str();
    // The dialog writes its choice back into the caller's variable, counted from zero: radio 1022
    // is index 1, the slot reached with Slot(2).
    EXPECT_EQ(slot, 1);
}

TEST_F(ConsoleViewers, HexViewShowsRowsWithTheDifferencesMarked) {
    orvane::test::TempDir dir;
    // Flipping the lowest bit turns 0x42 into 0x43 in the read-back copy only, which gives exactly
    // one difference, the cell shown in brackets below.
    state.Slot(1).readBackImage[0x0C] ^= 0x01;
    // Cell positions count a heading row and a heading column, so cell 8 15 is byte (8 - 1) * 16 +
    // (15 - 1) = 126, the EDID extension flag. The save comes before the tab change, so the dump
    // is named after the first model; the second model has no differences and compares OK.
    Console c("cell 8 15\nwheel down\nclick 1072\nselect 1051 1\nkey Escape\n");
    CHexViewDlg dialog(state, dir.Path().string());
    EXPECT_EQ(c.surface.RunDialog(dialog), DialogResult::Cancel);
    for (const std::string& line : {
             std::string("[DIALOG] 136 EDID HEX View"),
             std::string("[FIELD] 1051: *LHWDEL41F43D6C.ddc | LHWCPQ28262635.ddc"),
             std::string("[FIELD] Address          :  0x00   0x01   0x02   0x03   0x04   0x05   "
                         "0x06   0x07   0x08   0x09   0x0A   0x0B   0x0C   0x0D   0x0E   0x0F"),
             std::string("[FIELD] Orginal Data 0x00:  0x00   0xFF   0xFF   0xFF   0xFF   0xFF   "
                         "0xFF   0x00   0x10   0xAC   0xF4   0x41   0x42   0x47   0x32   0x41"),
             std::string("[FIELD] Read Data    0x00:  0x00   0xFF   0xFF   0xFF   0xFF   0xFF   "
                         "0xFF   0x00   0x10   0xAC   0xF4   0x41  [0x43]  0x47   0x32   0x41"),
             std::string("[FIELD] Read Data    0xF0:"),  // a 256-byte image: sixteen rows
             std::string("[FIELD] 1223: [Compared] Result: 1 of different data.  ==> NG"),
             std::string("[FIELD] 1223: [EDID Info : Extention Flag"),
             std::string("[FIELD] Top row: 0x10"),
             "[FIELD] 1223: [File Save] " + (dir / "LHWDEL41F43D6C.txt") + " file Save... OK!!!",
             std::string("[FIELD] 1223: [Compared] Result: OK!!!"),
             std::string("[DIALOG-END] 136 cancel"),
         })
        EXPECT_NE(c.out.str().find(line), std::string::npos) << line << "\n" << c.out.str();
    // The file must match the dump text of the very snapshot the dialog displayed.
    EXPECT_EQ(dir.Read("LHWDEL41F43D6C.txt"), HexDumpText(dialog.Content().snapshot));
}

#ifdef ORVANE_PROGRAM
// Both menu commands in the real program's console: listed as built, each dialog opened and
// answered, the hex view's dump written where the station works.
TEST(ConsoleProgram, BothViewerCommandsOpenTheirDialogs) {
    orvane::test::TempDir dir;
    test::WriteModelFile(dir);
    // Words with a colon are commands to the console, the others go to the dialog open at that
    // moment, so each dialog must be closed before the next command. Cell 1 1 is byte 0, the first
    // header byte, and tab index 3 is shown as #4.
    dir.Write("script.txt",
              ":help\n:ddc-info\nclick 1022\nselect 1051 3\nexit\n"
              ":hex-edid\ncell 1 1\nclick 1072\nkey Escape\n:quit\n");
    orvane::test::ProgramRun run;
    run.argv = {ORVANE_PROGRAM, "--console", "--virtual-clock",
                "--direct",     "--profile", dir / "profile.ini"};
    // The dump is written to the working directory, so the run is placed in the temporary one.
    run.workDir = dir.Path().string();
    run.stdinPath = dir / "script.txt";
    // Keeps the run away from the configuration of the user who starts the tests.
    run.setEnv = {{"XDG_CONFIG_HOME", (dir.Path() / "config").string()}};
    const orvane::test::ProgramResult r = orvane::test::RunProgram(run);
    EXPECT_EQ(r.rc, 0) << r.out;
    for (const std::string& line : {
             std::string("[HELP] :ddc-info - DDC Information: the decoded EDID\n"),
             std::string("[HELP] :hex-edid - View HexEDID: the EDID bytes\n"),
             std::string("[DIALOG] 131 DDC Inform.\n"),
             std::string("[FIELD] 1022: (disabled)\n"),
             std::string("[CONSOLE] The dialog does not know: click 1022\n"),
             std::string("[FIELD] 1051: Detail Timing [#4]\n"),
             std::string("[DIALOG-END] 131 ok\n"),
             std::string("[DIALOG] 136 EDID HEX View\n"),
             std::string("[FIELD] 1223: [EDID Info : Header(0x00)\n"),
             "[FIELD] 1223: [File Save] " + (dir / ".txt") + " file Save... OK!!!\n",
             std::string("[DIALOG-END] 136 cancel\n"),
         })
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
    // No DDC file was loaded, so slot 1 has no file name and the dump's name is the extension
    // alone.
    EXPECT_TRUE(std::filesystem::exists(dir / ".txt"));
}
#endif

}  // namespace
}  // namespace orvane::console
