/*
 * Turns argv into one CommandLine value that either describes what to run or carries the reason it
 * was refused. ParseCommandLine first finds out whether the console is wanted, since this decides
 * if Qt's options are known, then walks the arguments once, and last checks the combinations that
 * involve more than one option. The first error ends the parse through Bad, so a caller must look
 * at action before it uses the other fields.
 */
#include "station/CommandLine.h"

#include <cctype>
#include <cstring>

#ifndef ORVANE_VERSION
// Used when the build defines no version; VersionText then gives "orvane unknown".
#define ORVANE_VERSION "unknown"
#endif

namespace orvane {

namespace {

constexpr const char* kUsage =
    "usage: orvane [--direct [--port DEVICE]] [--simulate DIR] [--simulated-board]\n"
    "              [--workdir DIR] [--profile FILE] [FILE.ddc ...]\n"
    "       orvane --console [--virtual-clock] [the same options]\n"
    "       orvane --help | --version\n"
    "  --console        the line-oriented front end on standard input and output: scanner\n"
    "                   lines and :commands (:help lists them)\n"
    "  --virtual-clock  the console's station time moves only with the station's own waits\n"
    "                   and :wait, so a script gives the same output on every run\n"
    "  --direct         direct port access instead of the driver (kestrixd)\n"
    "  --port DEVICE    the direct path's port: /dev/port or /dev/parportN (default: the\n"
    "                   simulated bench)\n"
    "  --simulate DIR   the simulated bench's state (--sim too); the direct path's\n"
    "  --simulated-board  the simulated D-I/O board (start switch, lamps) on real ports or\n"
    "                   beside kestrixd's jig, which have no board library of their own\n"
    "  --workdir DIR    where Orvane.ini and Model_Inform.mif are (default: the current one)\n"
    "  --profile FILE   the application profile (recent files)\n"
    "  FILE.ddc         loaded once the station has started, each as a one-file load on the\n"
    "                   port its kind belongs to (analog #1, digital #2, HDMI at the 5-port\n"
    "                   jig #4), with \"Select Model Code ...\" and the week as for File-Open\n"
    "  --help           this text\n"
    "  --version        the program's version\n";
constexpr const char* kQtLine =
    "Qt's own options (-platform NAME, -style NAME ...) are passed on to Qt (the window only).\n";

// Qt's own command-line options, left to the application object. Qt takes them with one dash
// or two, and a few as -name=value.
struct QtOption {
    const char* name;
    bool takesValue;
};
// clang-format off
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},          {"qwindowgeometry", true},    {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},            {"display", true},
    {"geometry", true},        {"style", true},              {"stylesheet", true},
    {"reverse", false},        {"widgetcount", false},       {"nograb", false},
    {"dograb", false},         {"sync", false},
};
// clang-format on

const QtOption* FindQtOption(const std::string& arg, bool* valueAttached) {
    // rfind at position 0 is a prefix test: two leading dashes are cut, otherwise one.
    // "-style=fusion" becomes "style=fusion", then "style" with *valueAttached true; "--sync"
    // becomes "sync" with it false.
    std::string name = arg.substr(arg.rfind("--", 0) == 0 ? 2 : 1);
    const std::size_t eq = name.find('=');
    *valueAttached = eq != std::string::npos;
    if (*valueAttached) name.resize(eq);
    for (const QtOption& q : kQtOptions) {
        if (name == q.name) return &q;
    }
    return nullptr;
}

bool Wanted(int argc, const char* const* argv, const char* option) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) return true;
    }
    return false;
}

CommandLine Bad(CommandLine line, std::string error) {
    line.action = CommandLine::Action::Bad;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, bool withWindow) {
    CommandLine line;
    // Looked up ahead of the loop because --console may stand after a Qt option, which must then
    // already be refused.
    line.console = Wanted(argc, argv, "--console");
    const bool qtOptions = withWindow && !line.console;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Stepping i here makes the loop pass over the value, so it is not read as an option or a
        // file. At the last argument nothing changes and the result is false.
        const auto value = [&](std::string* into) {
            if (i + 1 >= argc) return false;
            *into = argv[++i];
            return true;
        };
        // Help and version return at once: later arguments are not examined and the combination
        // checks are skipped, but an error earlier on the line has already won.
        if (a == "--help" || a == "-h") {
            line.action = CommandLine::Action::Help;
            return line;
        }
        if (a == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        }
        // An empty argument would otherwise pass the file test below, as its a[0] is the
        // terminating null, and add an empty file name.
        if (a.empty() || a == "--console") continue;
        if (a == "--virtual-clock") {
            line.virtualClock = true;
        } else if (a == "--direct") {
            line.station.directPortAccess = true;
        } else if (a == "--simulated-board") {
            line.hardware.simulatedBoard = true;
        } else if (a == "--port" || a == "--simulate" || a == "--sim" || a == "--workdir" ||
                   a == "--profile") {
            std::string* into = a == "--port"      ? &line.hardware.portDevice
                                : a == "--workdir" ? &line.station.workingDir
                                : a == "--profile" ? &line.station.profilePath
                                                   : &line.hardware.simulationDir;
            if (!value(into)) return Bad(std::move(line), a + " needs a value");
        } else if (a[0] != '-' || a.size() == 1) {
            // A lone "-" lands here too and is kept as a file name.
            line.files.push_back(a);
        } else {
            bool attached = false;
            // For the console, or without the window, q stays null and a Qt option is reported as
            // unknown.
            const QtOption* q = qtOptions ? FindQtOption(a, &attached) : nullptr;
            if (!q) return Bad(std::move(line), "unknown option " + a);
            if (std::strcmp(q->name, "platform") == 0) line.platformGiven = true;
            std::string ignored;
            // The value is dropped, since Qt reads argv itself, yet it must be consumed: in
            // "-style fusion a.ddc" only a.ddc becomes a file.
            if (q->takesValue && !attached && !value(&ignored))
                return Bad(std::move(line), a + " needs a value");
        }
    }
    // These checks wait for the end of the loop so that the order of options does not matter:
    // "--port X --direct" is accepted like "--direct --port X".
    if (!line.hardware.portDevice.empty() && !line.station.directPortAccess)
        return Bad(std::move(line), "--port needs --direct (the port is the direct path's)");
    if (!line.hardware.simulationDir.empty() && !line.station.directPortAccess)
        return Bad(std::move(line),
                   "--simulate needs --direct (on the driver path the jig is kestrixd's: "
                   "kestrixd --simulate DIR)");
    if (line.virtualClock && !line.console)
        return Bad(std::move(line), "--virtual-clock is the console's (--console)");
    // Station and hardware options each carry this flag; it is copied once the loop has settled
    // it.
    line.hardware.directPortAccess = line.station.directPortAccess;
    return line;
}

std::string CommandLineUsage(bool withWindow) {
    return std::string(kUsage) + (withWindow ? kQtLine : "");
}

std::string VersionText() {
    return std::string("orvane ") + ORVANE_VERSION;
}

}  // namespace orvane
