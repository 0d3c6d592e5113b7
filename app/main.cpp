// orvane: the station program. The command line is read once (station/CommandLine.h), the
// hardware is chosen once (hardware/HardwareChoice.h), then the window runs, or with --console
// the line-oriented front end (console/ConsoleApp.h).
#include <cstdio>

#include "console/ConsoleApp.h"
#include "hardware/HardwareChoice.h"
#include "station/CommandLine.h"
#if ORVANE_WITH_WINDOW
#include "gui/WindowApp.h"
#endif

namespace {

#if ORVANE_WITH_WINDOW
constexpr bool kWithWindow = true;
#else
constexpr bool kWithWindow = false;
#endif

}  // namespace

int main(int argc, char** argv) {
    const orvane::CommandLine line = orvane::ParseCommandLine(argc, argv, kWithWindow);
    switch (line.action) {
        case orvane::CommandLine::Action::Help:
            std::fputs(orvane::CommandLineUsage(kWithWindow).c_str(), stdout);
            return 0;
        case orvane::CommandLine::Action::Version:
            std::printf("%s\n", orvane::VersionText().c_str());
            return 0;
        case orvane::CommandLine::Action::Bad:
            std::fprintf(stderr, "orvane: %s\n%s", line.error.c_str(),
                         orvane::CommandLineUsage(kWithWindow).c_str());
            return 2;
        case orvane::CommandLine::Action::Run:
            break;
    }
    if (!line.console) {
#if ORVANE_WITH_WINDOW
        if (!orvane::gui::DisplayAvailable(line.platformGiven)) {
            std::fputs("orvane: no display: use orvane --console\n", stderr);
            return 2;
        }
#else
        std::fputs("orvane: this build has no window: use orvane --console\n", stderr);
        return 2;
#endif
    }
    // Chosen once, before the Station exists; it outlives the Station.
    const auto hardware = orvane::hardware::ChooseHardware(line.hardware);
#if ORVANE_WITH_WINDOW
    if (!line.console) return orvane::gui::RunWindow(argc, argv, line, *hardware);
#endif
    return orvane::console::Main(line, *hardware);
}
