#pragma once
// orvane --console: the same Station as the window, with a line-oriented front end on
// standard input and output, for scripts, tests and headless lines (docs/console.md).
//
// The program's main (app/main.cpp) reads the command line (station/CommandLine.h), chooses the
// hardware and hands both to Main before any Qt object exists.
#include <iosfwd>
#include <string>
#include <vector>

namespace orvane {
class Hardware;
class Station;
struct CommandLine;
}  // namespace orvane

namespace orvane::console {

// Start-up (station/Startup.h), the line loop, shutdown. Returns the program's exit code.
int Run(Station& station, std::istream& in, std::ostream& out,
        const std::vector<std::string>& commandLineFiles = {});

// The console program: builds the Station on the hardware (on a virtual clock with
// --virtual-clock) and runs it on standard input and output.
int Main(const CommandLine& commandLine, Hardware& hardware);

}  // namespace orvane::console
