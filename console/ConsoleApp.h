#pragma once
// orvane --console: the same Station as the window, with a line-oriented front end on
// standard input and output, for scripts, tests and headless lines (docs/console.md).
//
// gui/main.cpp hands the console options to Main before any Qt object exists:
//
//   if (orvane::console::Wanted(argc, argv)) return orvane::console::Main(argc, argv);
#include <iosfwd>
#include <string>
#include <vector>

namespace orvane {
class Station;
}

namespace orvane::console {

// Start-up (station/Startup.h), the line loop, shutdown. Returns the program's exit code.
int Run(Station& station, std::istream& in, std::ostream& out,
        const std::vector<std::string>& commandLineFiles = {});

// True when the command line asks for the console ("--console").
bool Wanted(int argc, char** argv);

// The console program: parses its options, builds the Station (on a virtual clock with
// --virtual-clock) and runs it on standard input and output.
//   --console            this front end
//   --virtual-clock      station time moves only with the station's own waits and :wait
//   --workdir DIR        where Orvane.ini and Model_Inform.mif are (default: the current one)
//   --direct             direct port access instead of the driver (kestrixd)
//   --port DEVICE        the direct path's port: /dev/port or /dev/parportN (default: the
//                        simulated bench)
//   --simulate DIR       simulated hardware state (--sim too)
//   --profile FILE       the application profile (recent files)
//   FILE.ddc ...         opened at start-up through the normal open path
int Main(int argc, char** argv);

}  // namespace orvane::console
