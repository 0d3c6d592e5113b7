// The README's first production run, exactly as written there, against the real program.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#ifdef ORVANE_PROGRAM

namespace orvane::console {
namespace {

constexpr const char* kMarker = "<!-- first production run:";

// The shell block that follows the marker in README.md; "" when there is none.
std::string FirstRunBlock() {
    std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/README.md", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const auto marker = readme.find(kMarker);
    if (marker == std::string::npos) return "";
    const auto open = readme.find("```sh\n", marker);
    if (open == std::string::npos) return "";
    const auto start = open + 6;
    const auto close = readme.find("\n```", start);
    if (close == std::string::npos) return "";
    return readme.substr(start, close - start + 1);
}

// Each of lines in out, in this order.
testing::AssertionResult InOrder(const std::string& out, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const auto found = out.find(line + "\n", at);
        if (found == std::string::npos)
            return testing::AssertionFailure() << "missing, or out of order: " << line;
        at = found + line.size();
    }
    return testing::AssertionSuccess();
}

TEST(FirstRun, TheReadmesProductionRunPassesAsWritten) {
    std::string script = FirstRunBlock();
    ASSERT_FALSE(script.empty()) << "README.md has no first production run block";
    // The program of this build where the README names build/bin/orvane.
    const std::string named = "build/bin/orvane";
    for (auto at = script.find(named); at != std::string::npos; at = script.find(named, at))
        script.replace(at, named.size(), ORVANE_PROGRAM), at += std::string(ORVANE_PROGRAM).size();

    orvane::test::TempDir dir;
    dir.Write("first-run.sh", script);
    orvane::test::ProgramRun run;
    run.argv = {"/bin/bash", "-e", dir / "first-run.sh"};
    run.workDir = ORVANE_SOURCE_DIR;  // the README's commands run in the clone
    run.withStderr = true;
    run.setEnv = {{"XDG_CONFIG_HOME", dir / "config"}, {"TMPDIR", dir.Path().string()}};
    run.unsetEnv = {"ORVANE_PROFILE", "KESTRIX_DEVICE"};
    run.timeoutSeconds = 120;
    const orvane::test::ProgramResult result = orvane::test::RunProgram(run);
    ASSERT_EQ(result.rc, 0) << result.out;

    EXPECT_TRUE(InOrder(result.out,
                        {
                            // The write station: two serialised units, the lamps on the board.
                            "[PAINT] 1109 Write Station",
                            "[BARCODE] Read: CN0T4X00AB65",
                            "[DDC] #2 PORT: Digital EDID Writing(128 byte)...: Finish !!!",
                            "[DDC] #2 PORT: Digital EDID Read/Verify...: Good!!!",
                            "[PAINT] 1095 CN0T4X00AB65",
                            "[VERDICT] 1 DDC OK",
                            "[PAINT] 1030 OK [x]",
                            "[BARCODE] Read: CN0T4X00AC65",
                            "[PAINT] 1095 CN0T4X00AC65",
                            "[VERDICT] 1 DDC OK",
                            "[PAINT] 1030 OK [x]",
                            // The read station: the monitor read back.
                            "[PAINT] 1109 Read Station",
                            "[BARCODE] Read: CN0T4X00AC65",
                            "[DDC READ] #2 PORT: Digital EDID Verify(128 byte)...: Good !!!",
                            "[VERDICT] 1 DDC OK",
                            // The monitor with its fault.
                            "[PAINT] 1109 Read Station",
                            "[DDC Result]  ........... Etc. Data ERROR ............!!",
                            "[VERDICT] 3 DDC NG",
                        }))
        << result.out;
    EXPECT_EQ(result.out.find("[DIALOG] 150"), std::string::npos) << "no sequence dialog";
}

}  // namespace
}  // namespace orvane::console

#endif
