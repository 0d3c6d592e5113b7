#pragma once
// The window front end of the station program: the Qt main window over the Station, which is
// built here before the application object. The program's main (app/main.cpp) reads the
// command line and chooses the hardware first.
namespace orvane {
class Hardware;
struct CommandLine;
}  // namespace orvane

namespace orvane::gui {

// Without a display Qt aborts in the application object's constructor; the program says so
// first. A -platform given to Qt counts as a display.
bool DisplayAvailable(bool platformGiven);

// Start-up, the event loop, shutdown. argc and argv go to Qt for its own options. Returns the
// program's exit code.
int RunWindow(int argc, char** argv, const CommandLine& commandLine, Hardware& hardware);

}  // namespace orvane::gui
