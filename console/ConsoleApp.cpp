#include "console/ConsoleApp.h"

#include <csignal>
#include <iostream>

#include "console/ConsoleSession.h"
#include "console/ConsoleSurface.h"
#include "console/LineInput.h"
#include "platform/Clock.h"
#include "station/CommandLine.h"
#include "station/Startup.h"
#include "station/Station.h"
#include "station/Verdicts.h"

namespace orvane::console {

int Run(Station& station, std::istream& in, std::ostream& out,
        const std::vector<std::string>& commandLineFiles) {
    LineInput input(in);
    ConsoleSurface surface(input, out, station.TheClock(), [&station](int code) {
        const VerdictStyle* style = FindVerdict(code);
        return std::string(style ? style->text.In(station.Language()) : "");
    });
    station.Attach(surface);
    int exitCode = 0;
    {
        ConsoleSession session(station, surface, input);
        session.Attach();
        if (StartStation(station, commandLineFiles)) {
            session.ShowMainWindow();
            session.Loop();
            StopStation(station);
        } else if (station.worker) {
            StopStation(station);  // the view existed: its shutdown runs (once)
        } else {
            station.bus.Close();
        }
        exitCode = station.exitCode;
    }
    station.Detach();  // the surface goes with this call; the Station lives on
    out.flush();
    return exitCode;
}

int Main(const CommandLine& commandLine, Hardware& hardware) {
    // A reader of our output that goes away (a closed pipe) must not end the station.
    std::signal(SIGPIPE, SIG_IGN);
    RealClock realClock;
    VirtualClock virtualTime;
    Clock& clock = commandLine.virtualClock ? static_cast<Clock&>(virtualTime) : realClock;
    Station station(commandLine.station, clock, hardware);
    return Run(station, std::cin, std::cout, commandLine.files);
}

}  // namespace orvane::console
