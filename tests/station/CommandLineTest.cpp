// The station program's one command line, as each front end reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "station/CommandLine.h"

namespace orvane {
namespace {

// Builds the argument array as main() gets it, with the program name first. The pointers belong to
// the strings in args, which live until the call returns.
CommandLine Parse(std::vector<std::string> args, bool withWindow = true) {
    std::vector<const char*> argv = {"orvane"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    // The array has no closing null pointer, so the parser has to go by the count, which includes
    // the program name.
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), withWindow);
}

TEST(CommandLine, OptionsReachTheStationAndTheHardware) {
    // Mixes the forms an option can take: a value as the next argument, one with a space in it,
    // and one joined with an equals sign. The single --direct must reach both the station's and
    // the hardware's settings.
    const CommandLine line =
        Parse({"--direct", "--port", "/dev/parport0", "--sim", "bench", "--workdir", "line 3",
               "--profile", "p.ini", "-platform", "offscreen", "-style=fusion", "a.ddc", "B.DDC"});
    ASSERT_EQ(line.action, CommandLine::Action::Run) << line.error;
    EXPECT_FALSE(line.console);
    EXPECT_TRUE(line.station.directPortAccess);
    EXPECT_TRUE(line.hardware.directPortAccess);
    EXPECT_EQ(line.hardware.portDevice, "/dev/parport0");
    EXPECT_EQ(line.hardware.simulationDir, "bench");
    EXPECT_FALSE(line.hardware.driverInProcess);
    EXPECT_EQ(line.station.workingDir, "line 3");
    EXPECT_EQ(line.station.profilePath, "p.ini");
    EXPECT_TRUE(line.platformGiven);
    // Only the two plain arguments count as files. A value such as "offscreen" belongs to the
    // option before it and must not turn up here; the order and the case of the names are kept.
    EXPECT_EQ(line.files, (std::vector<std::string>{"a.ddc", "B.DDC"}));

    const CommandLine console = Parse({"--virtual-clock", "--console", "--simulated-board"});
    ASSERT_EQ(console.action, CommandLine::Action::Run) << console.error;
    EXPECT_TRUE(console.console);
    EXPECT_TRUE(console.virtualClock);
    // Without --direct the hardware is reached through the driver, and --simulated-board is
    // accepted on that path.
    EXPECT_FALSE(console.hardware.directPortAccess);  // the driver family
    EXPECT_TRUE(console.hardware.simulatedBoard);
    EXPECT_FALSE(line.hardware.simulatedBoard);
}

TEST(CommandLine, HelpVersionAndWhatIsRefused) {
    const struct {
        std::vector<std::string> args;
        bool withWindow;
        CommandLine::Action action;
        const char* error;
    } cases[] = {
        {{"--help"}, true, CommandLine::Action::Help, ""},
        {{"--console", "-h"}, true, CommandLine::Action::Help, ""},
        {{"--version"}, false, CommandLine::Action::Version, ""},
        {{"--bogus"}, true, CommandLine::Action::Bad, "unknown option --bogus"},
        {{"--port", "/dev/port"}, true, CommandLine::Action::Bad, "--port needs --direct"},
        // On the driver path the jig is kestrixd's: a bench named here would do nothing.
        {{"--simulate", "s"}, true, CommandLine::Action::Bad, "--simulate needs --direct"},
        {{"--direct", "--port"}, true, CommandLine::Action::Bad, "--port needs a value"},
        {{"--console", "--workdir"}, true, CommandLine::Action::Bad, "--workdir needs a value"},
        {{"-platform"}, true, CommandLine::Action::Bad, "-platform needs a value"},
        // Qt's options belong to the window.
        {{"--console", "-platform", "x"}, true, CommandLine::Action::Bad, "unknown option"},
        {{"-style", "fusion"}, false, CommandLine::Action::Bad, "unknown option -style"},
        {{"--virtual-clock"}, true, CommandLine::Action::Bad, "the console's"},
    };
    for (const auto& c : cases) {
        std::string name;
        for (const auto& a : c.args) name += a + " ";
        SCOPED_TRACE(name);
        // withWindow says whether the front end has a window at all. Qt's options need one, so
        // they are refused both when it is false and when --console gives the window up.
        const CommandLine line = Parse(c.args, c.withWindow);
        EXPECT_EQ(line.action, c.action);
        // The expected text is only a part of the message. For the help and version cases it is
        // empty, which find always matches at 0, so those rows check the action alone.
        EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
    }
    EXPECT_EQ(VersionText(), "orvane 4.65");
    EXPECT_NE(CommandLineUsage(true).find("--version"), std::string::npos);
    // The usage text follows the same rule as the parser: a front end without a window must not
    // offer options it would refuse.
    EXPECT_EQ(CommandLineUsage(false).find("Qt's own options"), std::string::npos);
}

}  // namespace
}  // namespace orvane
