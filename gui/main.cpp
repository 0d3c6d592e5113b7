// orvane: the station program. Qt window by default, line-oriented console with --console.
//
//   orvane [--direct [--port DEVICE]] [--simulate DIR] [--workdir DIR] [--profile FILE]
//          [FILE.ddc ...]
//   orvane --console ...        (console/ConsoleApp.h)
#include <QApplication>
#include <QTimer>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/ConsoleApp.h"
#include "gui/AboutDlgView.h"
#include "gui/MainWindow.h"
#include "gui/OrvaneView.h"
#include "gui/QtSurface.h"
#include "hardware/HardwareChoice.h"
#include "platform/Clock.h"
#include "platform/NullSurface.h"
#include "station/Startup.h"
#include "station/Station.h"

namespace {

// Shown nothing, answers every box with its default: for the unattended window grab and for
// anything the station says after the window is gone.
class QuietSurface final : public orvane::NullSurface {
  public:
    QuietSurface() : NullSurface(orvane::MsgAnswer::Ok) {}
};

// Filled by Parse and read by main. The station and hardware parts go to different constructors,
// so a setting both of them need has to be copied across.
struct Options {
    orvane::StationOptions station;
    orvane::HardwareOptions hardware;
    std::vector<std::string> files;
    // Unattended window grab (./run screenshots): ORVANE_GRAB=FILE.png, with
    // ORVANE_GRAB_LANGUAGE=0|1 and ORVANE_GRAB_VERDICT=N.
    std::string grab;
    // -1 means not asked for; main acts on the language only when it is 0 or 1 and on the verdict
    // from 0 up.
    int grabLanguage = -1;
    int grabVerdict = -1;
};

// Compares the last characters of s, lowered, with tail, so tail itself must be in lower case.
// With ".ddc", "TV.DDC" matches: its size is 6, n is 4, and the comparison starts at index 2.
bool EndsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
    }
    return true;
}

constexpr const char* kUsage =
    "usage: orvane [--direct [--port DEVICE]] [--simulate DIR] [--workdir DIR] [--profile FILE]\n"
    "              [FILE.ddc ...]\n"
    "       orvane --console ...   (the line-oriented front end: orvane --console --help)\n"
    "  --direct         direct port access instead of the driver (kestrixd)\n"
    "  --port DEVICE    the direct path's port: /dev/port or /dev/parportN (default: the\n"
    "                   simulated bench)\n"
    "  --simulate DIR   simulated hardware state (--sim too)\n"
    "  --workdir DIR    where Orvane.ini and Model_Inform.mif are (default: the current one)\n"
    "  --profile FILE   the application profile (recent files)\n"
    "Qt's own options (-platform NAME, -style NAME ...) are passed on to Qt.\n";

// Qt's own command-line options, left to the application object. Qt takes them with one dash
// or two, and a few as -name=value.
struct QtOption {
    // The name stands without dashes, as FindQtOption compares it after stripping them.
    const char* name;
    // True when the option's value may follow as a separate argument, which Parse must then skip.
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"geometry", true},
    {"style", true},           {"stylesheet", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},
};

// Strips one or two dashes, cuts the name at '=' and looks it up in kQtOptions; null when Qt has
// no such option listed. For "--platform=xcb" the name becomes "platform" and *valueAttached is
// true. The argument must not be empty, which Parse ensures.
const QtOption* FindQtOption(const std::string& arg, bool* valueAttached) {
    std::string name = arg.substr(arg.rfind("--", 0) == 0 ? 2 : 1);
    const std::size_t eq = name.find('=');
    *valueAttached = eq != std::string::npos;
    if (*valueAttached) name.resize(eq);
    for (const QtOption& q : kQtOptions) {
        if (name == q.name) return &q;
    }
    return nullptr;
}

enum class ParseResult { Run, Help, Bad };

// Walks the arguments once, the program's own options first, then .ddc files, then Qt's. *o may be
// half filled on Help or Bad, so it is meant for use only after Run. argv is left unchanged, since
// Qt reads its own options from it afterwards.
ParseResult Parse(int argc, char** argv, Options* o, bool* platformGiven) {
    *platformGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and moves the loop's own index past it, so
        // the value is not parsed as an option in its turn. It is taken as it stands, even when it
        // begins with a dash.
        auto value = [&](std::string* into) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "orvane: %s needs a value\n", a.c_str());
                return false;
            }
            *into = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") return ParseResult::Help;
        if (a == "--direct") {
            o->station.directPortAccess = true;
        } else if (a == "--port") {
            if (!value(&o->hardware.portDevice)) return ParseResult::Bad;
        } else if (a == "--simulate" || a == "--sim") {
            if (!value(&o->hardware.simulationDir)) return ParseResult::Bad;
        } else if (a == "--workdir") {
            if (!value(&o->station.workingDir)) return ParseResult::Bad;
        } else if (a == "--profile") {
            if (!value(&o->station.profilePath)) return ParseResult::Bad;
        } else if (EndsWith(a, ".ddc")) {
            o->files.push_back(a);
        } else if (a.size() > 1 && a[0] == '-') {
            bool attached = false;
            const QtOption* q = FindQtOption(a, &attached);
            if (!q) {
                std::fprintf(stderr, "orvane: unknown option %s\n", a.c_str());
                return ParseResult::Bad;
            }
            // Noted for DisplayAvailable: a platform named here needs no display variable in the
            // environment.
            if (std::strcmp(q->name, "platform") == 0) *platformGiven = true;
            // "-style NAME" takes up two arguments and "-style=NAME" one. The separate value is
            // stepped over here and dropped, because Qt reads it from argv itself.
            if (q->takesValue && !attached) {
                std::string ignored;
                if (!value(&ignored)) return ParseResult::Bad;
            }
        }
    }
    // Checked after the loop because --port may come before --direct on the command line.
    if (!o->hardware.portDevice.empty() && !o->station.directPortAccess) {
        std::fprintf(stderr, "orvane: --port needs --direct (the port is the direct path's)\n");
        return ParseResult::Bad;
    }
    if (const char* g = std::getenv("ORVANE_GRAB")) o->grab = g;
    if (const char* l = std::getenv("ORVANE_GRAB_LANGUAGE")) o->grabLanguage = std::atoi(l);
    if (const char* v = std::getenv("ORVANE_GRAB_VERDICT")) o->grabVerdict = std::atoi(v);
    return ParseResult::Run;
}

// A variable that is set but empty counts as not set, so "DISPLAY=" gives no display.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] != '\0';
}

// Without a display Qt aborts in the application object's constructor; say so first.
bool DisplayAvailable(bool platformGiven) {
    return platformGiven || Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

}  // namespace

// Settles the front end, the options and the display before anything is built. Then the quiet
// surface, clock, hardware and station come to life in that order, so each outlives the station
// that uses it. Exit code 2 means a bad command line or no display.
int main(int argc, char** argv) {
    // Comes before Parse, which knows no --console and would turn it down as an unknown option.
    if (orvane::console::Wanted(argc, argv)) return orvane::console::Main(argc, argv);

    Options options;
    bool platformGiven = false;
    switch (Parse(argc, argv, &options, &platformGiven)) {
        case ParseResult::Help:
            std::fputs(kUsage, stdout);
            return 0;
        case ParseResult::Bad:
            std::fputs(kUsage, stderr);
            return 2;
        case ParseResult::Run:
            break;
    }
    if (!DisplayAvailable(platformGiven)) {
        std::fprintf(stderr, "orvane: no display: use orvane --console\n");
        return 2;
    }

    QuietSurface quiet;
    orvane::RealClock clock;
    // Parse sets the flag only in the station's options. Without this copy the hardware would be
    // chosen for the driver while the station ran on the direct path.
    options.hardware.directPortAccess = options.station.directPortAccess;
    const auto hardware = orvane::hardware::ChooseHardware(options.hardware);
    orvane::Station station(options.station, clock, *hardware);  // before the application object
    QApplication app(argc, argv);
    app.setWindowIcon(orvane::gui::StationIcon());

    int rc = 0;
    {
        // The frame and the surface live only in this block while the station lives on after it,
        // so each way out of the block attaches the quiet surface first.
        orvane::gui::CMainFrame frame(station);
        orvane::gui::QtSurface surface(station, &frame, frame.View());
        station.Attach(surface);
        const bool grabbing = !options.grab.empty();
        surface.SetUnattended(grabbing);  // no box may wait for a person
        if (!orvane::StartStation(station, options.files)) {
            station.Attach(quiet);
            return station.exitCode;
        }
        frame.UpdateCommandUi();
        frame.show();

        if (grabbing) {
            // The range check comes before the cast, so only the two known values become a
            // MenuLanguage.
            if (options.grabLanguage == 0 || options.grabLanguage == 1) {
                station.typed.language = static_cast<orvane::MenuLanguage>(options.grabLanguage);
                station.SwitchMenu();
            }
            if (options.grabVerdict >= 0) surface.ShowVerdict(options.grabVerdict);
            // Runs once from inside app.exec(), 600 ms on, so the window has had time to show. The
            // captured locals are still alive then, because exec returns before the block ends.
            QTimer::singleShot(600, &frame, [&] {
                orvane::RepaintMainScreen(station);
                frame.UpdateCommandUi();
                // Lets the pending paint events run before the window is grabbed.
                app.processEvents();
                const bool saved = frame.grab().save(QString::fromStdString(options.grab));
                if (!saved) std::fprintf(stderr, "orvane: cannot write %s\n", options.grab.c_str());
                rc = saved ? 0 : 1;
                // Closing the last window ends the event loop, so an unattended run finishes by
                // itself.
                frame.close();
            });
        }
        const int loop = app.exec();
        // In a grab run rc already tells whether the picture was written, and the loop's own code
        // must not overwrite it.
        if (!grabbing) rc = loop;
        orvane::StopStation(station);  // the exit box comes while the surface still exists
        station.Attach(quiet);
    }
    return rc;
}
