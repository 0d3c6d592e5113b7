// The real program loads a model from a script: File-Open at the 5-port jig, then, in a second
// run on the same working directory and profile, the recent-file row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#ifdef ORVANE_PROGRAM

namespace orvane::console {
namespace {

namespace fs = std::filesystem;

// Ends with a slash because RunScript appends the bare script name to it.
const std::string kDataDir = std::string(ORVANE_SOURCE_DIR) + "/tests/console/data/";

// Passes dir both as the working directory and as the home of profile.ini, so two calls with the
// same dir see each other's saved state. A call with a new dir starts from nothing.
orvane::test::ProgramResult RunScript(const orvane::test::TempDir& dir, const std::string& script) {
    orvane::test::ProgramRun run;
    run.argv = {ORVANE_PROGRAM, "--console",         "--virtual-clock", "--direct",
                "--workdir",    dir.Path().string(), "--profile",       dir / "profile.ini"};
    run.stdinPath = kDataDir + script;
    // The date is fixed because the status line prints the production week: 11 June is day 163 of
    // 2024, a year that began on a Monday, so it falls in week 24 and shows as "24th of 2024".
    run.setEnv = {{"ORVANE_TODAY", "2024-06-11"}, {"XDG_CONFIG_HOME", dir / "config"}};
    run.unsetEnv = {"ORVANE_PROFILE"};
    return orvane::test::RunProgram(run);
}

// The newline is part of the search, so text that goes on after the expected words does not match.
// The start is not tied to a line start.
bool Shows(const std::string& out, const std::string& line) {
    return out.find(line + "\n") != std::string::npos;
}

TEST(ConsoleLoadProgram, FileOpenAtTheFivePortJigThenTheRecentRowAfterARestart) {
    orvane::test::TempDir dir;
    // The files are copied next to the profile, so the script can name them without a folder and
    // the second run still finds them. A failed copy throws and ends the test here.
    for (const auto& e : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "demo-files"))
        fs::copy_file(e.path(), dir.Path() / e.path().filename());
    dir.Write("Orvane.ini",
              "[DDC System Initialize]\r\nDDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)=0\r\n"
              "DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)=2\r\n");

    // ASSERT, not EXPECT: the second run depends on the recent row this one leaves behind, so a
    // failed exit code stops the test.
    const auto first = RunScript(dir, "load_session.txt");
    ASSERT_EQ(first.rc, 0) << first.out;
    for (const std::string& line : std::vector<std::string>{
             "[FILE-OPEN] [Open] 1/2 For Two Model:  | Analog,DVI or HDMI DDC File (*.ddc)|*.ddc||",
             // A bare name is in the folder the box opens in.
             "[ANSWER] " + (dir / "S2421HD.DDC"),
             "[BOX] Orvane | [Load File] S2421HD.DDC is Digital File\\n\t Connect to #2-Port",
             "[BOX] Orvane | [Load File] S2421HH.DDC is HDMI File\\n\t Connect to #4-Port",
             "[DIALOG] 165 Select Model Code ...",
             "[DIALOG-END] 135 ok",
             "[RECENT] 1 #2: S2421HD.DDC,#4: S2421HH.DDC",
             "[STATUS] Loaded model: Files: S2421HD.DDC, S2421HH.DDC | Port no.: #2,4 | "
             "EDID Writed In: EEPROM | Buyer: DELL | Mfr. Name: DEL | Prod. Code: F441 | "
             "Week: 24th of 2024 | Model Code: S2421HS | OSD S/No.: No",
         })
        EXPECT_TRUE(Shows(first.out, line)) << line << "\n" << first.out;

    // No files are copied again and no settings rewritten: the row comes from what the first run
    // stored. Ports, files and week must match the first run, while Model Code differs because the
    // first run got S2421HS from the model dialog.
    const auto second = RunScript(dir, "recent_session.txt");
    ASSERT_EQ(second.rc, 0) << second.out;
    EXPECT_TRUE(Shows(second.out,
                      "[STATUS] Loaded model: Files: S2421HD.DDC, S2421HH.DDC | "
                      "Port no.: #2,4 | EDID Writed In: EEPROM | Buyer: DELL | "
                      "Mfr. Name: DEL | Prod. Code: F441 | Week: 24th of 2024 | "
                      "Model Code: Manaul Select | OSD S/No.: No"))
        << second.out;
}

}  // namespace
}  // namespace orvane::console

#endif
