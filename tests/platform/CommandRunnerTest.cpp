/*
 * Starts real child processes in a temporary directory and checks their exit status, their working
 * directory and that arguments arrive untouched by a shell.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/CommandRunner.h"
#include "tests/support/TempDir.h"

namespace orvane {
namespace {

using test::TempDir;

TEST(SpawnCommandRunner, RunsProgramFromWorkingDirWithLiteralArguments) {
    TempDir dir;
    // A stand-in installer that records its arguments, one per line.
    dir.Write("fastinst.exe",
              "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > args.txt\nexit 3\n");
    // The script needs its execute bit, or it could not be started and status 3 would never come
    // back.
    chmod((dir / "fastinst.exe").c_str(), 0755);
    SpawnCommandRunner runner;
    const int rc =
        runner.Run({"fastinst.exe", "kestrix.inf", "0; touch pwned", "$(id)"}, dir.Path().string());
    EXPECT_EQ(rc, 3);
    EXPECT_EQ(dir.Read("args.txt"), "kestrix.inf\n0; touch pwned\n$(id)\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

// An empty argument list counts as a failed start too.
TEST(SpawnCommandRunner, MissingProgramIsMinusOne) {
    TempDir dir;
    SpawnCommandRunner runner;
    EXPECT_EQ(runner.Run({"no-such-installer.exe"}, dir.Path().string()), -1);
    EXPECT_EQ(runner.Run({}, dir.Path().string()), -1);
}

}  // namespace
}  // namespace orvane
