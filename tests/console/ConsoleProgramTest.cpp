// The real program: orvane --console with a script from a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/console/ConsoleFixture.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#ifdef ORVANE_PROGRAM

namespace orvane::console {
namespace {

const std::string kDataDir = std::string(ORVANE_SOURCE_DIR) + "/tests/console/data/";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using Result = orvane::test::ProgramResult;

// Runs the program in dir with the script on its standard input.
Result RunProgram(const orvane::test::TempDir& dir, const std::string& scriptPath,
                  std::vector<std::string> args, const std::string& kestrixDevice = "") {
    orvane::test::ProgramRun run;
    run.argv.push_back(ORVANE_PROGRAM);
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    run.workDir = dir.Path().string();
    run.stdinPath = scriptPath;
    run.setEnv = {{"XDG_CONFIG_HOME", (dir.Path() / "config").string()},
                  {"QT_QPA_PLATFORM", "offscreen"}};
    if (!kestrixDevice.empty()) run.setEnv.emplace_back("KESTRIX_DEVICE", kestrixDevice);
    run.unsetEnv = {"ORVANE_PROFILE"};  // the profile stays in the test's directory
    return orvane::test::RunProgram(run);
}

// Start, the banner, the language switched to Korean through the settings command, quit.
// After a deliberate change of what the station shows, rewrite the expected output with
// ORVANE_UPDATE_EXPECTED=1 and read the difference before keeping it.
TEST(ConsoleProgram, ScriptedLanguageSessionIsTheExpectedOneOnEveryRun) {
    const std::string script = kDataDir + "language_session.txt";
    const std::string expectedPath = kDataDir + "language_session.expected";
    std::vector<std::string> runs;
    for (int run = 0; run < 2; ++run) {
        orvane::test::TempDir dir;
        test::WriteModelFile(dir);
        const Result result = RunProgram(dir, script, {"--console", "--virtual-clock", "--direct"});
        ASSERT_EQ(result.rc, 0) << result.out;
        // The working directory is the one thing that differs from run to run.
        std::string out = result.out;
        const std::string where = dir.Path().string();
        for (auto at = out.find(where); at != std::string::npos; at = out.find(where, at))
            out.replace(at, where.size(), "<workdir>");
        runs.push_back(out);
        // The Save went to the file: language 0, the other items at their defaults.
        const std::string ini = dir.Read("Orvane.ini");
        EXPECT_NE(ini.find("Menu Language (0:Korean, 1:English)=0\r\n"), std::string::npos) << ini;
    }
    EXPECT_EQ(runs[0], runs[1]);
    if (std::getenv("ORVANE_UPDATE_EXPECTED")) {
        std::ofstream(expectedPath, std::ios::binary) << runs[0];
    }
    EXPECT_EQ(runs[0], ReadFile(expectedPath));
}

TEST(ConsoleProgram, StartUpFailuresEndTheProgramWithTheirMessages) {
    struct Case {
        const char* name;
        bool modelFile;
        std::vector<std::string> args;
        std::string shown;
    };
    const Case cases[] = {
        {"no model file",
         false,
         {"--console", "--virtual-clock", "--direct"},
         "[BOX] Orvane | ERROR!!!: Can't find 'MODEL_INFORM.MIF' file\n[ANSWER] ok\n"
         "[BOX] Orvane | [Orvane] Program Exit..... OK!!!\n[ANSWER] ok\n"},
        // The driver path with no kestrixd behind the device.
        {"no driver",
         true,
         {"--console", "--virtual-clock"},
         "[BOX] Driver Open Error | Unable to open DDC driver\n[ANSWER] ok\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        orvane::test::TempDir dir;
        if (k.modelFile) test::WriteModelFile(dir);
        dir.Write("script.txt", "\n\n\n\n");
        const Result result = RunProgram(dir, dir / "script.txt", k.args, dir / "no-kestrix.sock");
        EXPECT_EQ(result.rc, 1);
        EXPECT_NE(result.out.find(k.shown), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("[TITLE]"), std::string::npos);  // no window was shown
    }
}

TEST(ConsoleProgram, UnknownOptionIsRefused) {
    orvane::test::TempDir dir;
    dir.Write("script.txt", "");
    const Result result = RunProgram(dir, dir / "script.txt", {"--console", "--frobnicate"});
    EXPECT_EQ(result.rc, 2);
    EXPECT_EQ(result.out, "");  // the usage goes to standard error
}

}  // namespace
}  // namespace orvane::console

#endif  // ORVANE_PROGRAM
