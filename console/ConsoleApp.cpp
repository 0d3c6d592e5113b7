#include "console/ConsoleApp.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <string_view>

#include "console/ConsoleSession.h"
#include "console/ConsoleSurface.h"
#include "console/LineInput.h"
#include "hardware/HardwareChoice.h"
#include "platform/Clock.h"
#include "station/Verdicts.h"
#include "station/Startup.h"
#include "station/Station.h"

namespace orvane::console {

namespace {

constexpr const char* kUsage =
    "usage: orvane --console [--virtual-clock] [--workdir DIR] [--direct [--port DEVICE]]\n"
    "                        [--simulate DIR] [--profile FILE] [FILE.ddc ...]\n"
    "Reads scanner lines and :commands on standard input (:help lists them).\n";

}  // namespace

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

bool Wanted(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--console") == 0) return true;
    }
    return false;
}

int Main(int argc, char** argv) {
    StationOptions options;
    HardwareOptions machine;
    std::vector<std::string> files;
    bool virtualClock = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--console") {
        } else if (arg == "--virtual-clock") {
            virtualClock = true;
        } else if (arg == "--direct") {
            options.directPortAccess = true;
        } else if (arg == "--port" && hasValue) {
            machine.portDevice = argv[++i];
        } else if (arg == "--workdir" && hasValue) {
            options.workingDir = argv[++i];
        } else if ((arg == "--sim" || arg == "--simulate") && hasValue) {
            machine.simulationDir = argv[++i];
        } else if (arg == "--profile" && hasValue) {
            options.profilePath = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "orvane: unknown option " << arg << "\n" << kUsage;
            return 2;
        } else {
            files.emplace_back(arg);
        }
    }
    if (!machine.portDevice.empty() && !options.directPortAccess) {
        std::cerr << "orvane: --port needs --direct (the port is the direct path's)\n" << kUsage;
        return 2;
    }
    // A reader of our output that goes away (a closed pipe) must not end the station.
    std::signal(SIGPIPE, SIG_IGN);
    RealClock realClock;
    VirtualClock virtualTime;
    Clock& clock = virtualClock ? static_cast<Clock&>(virtualTime) : realClock;
    machine.directPortAccess = options.directPortAccess;
    const auto chosen = hardware::ChooseHardware(machine);
    Station station(options, clock, *chosen);
    return Run(station, std::cin, std::cout, files);
}

}  // namespace orvane::console
