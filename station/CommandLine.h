#pragma once
// The station program's command line, read once for both front ends:
//
//   orvane [--direct [--port DEVICE]] [--simulate DIR] [--workdir DIR] [--profile FILE]
//          [FILE.ddc ...]                      the window (Qt's own options pass on to Qt)
//   orvane --console [--virtual-clock] ...     the console front end, the same options
//   orvane --help | --version
//
// It says what the Station is given (StationOptions), what the hardware is chosen from
// (HardwareOptions) and which front end runs.
#include <string>
#include <vector>

#include "platform/Hardware.h"
#include "station/Station.h"

namespace orvane {

struct CommandLine {
    enum class Action { Run, Help, Version, Bad };
    Action action = Action::Run;
    std::string error;  // Bad: what is wrong, e.g. "unknown option --bogus"

    bool console = false;       // --console
    bool virtualClock = false;  // --virtual-clock (the console's)
    StationOptions station;
    HardwareOptions hardware;
    std::vector<std::string> files;  // opened at start-up through the document path
    bool platformGiven = false;      // the window: Qt was given a -platform
};

// withWindow: the program has the window, so Qt's own options are taken (and left in argv for
// the application object); the console, and a program built without the window, know none.
CommandLine ParseCommandLine(int argc, const char* const* argv, bool withWindow);

// The usage text, for --help (standard output) and a bad command line (standard error).
std::string CommandLineUsage(bool withWindow);

// "orvane <version>".
std::string VersionText();

}  // namespace orvane
