// orvane: the station program. Qt window by default, line-oriented console with --console.
//
//   orvane [--direct] [--simulate DIR] [--workdir DIR] [--profile FILE] [FILE.ddc ...]
//   orvane --console ...        (console/ConsoleApp.h)
#include <QApplication>
#include <QTimer>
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
#include "platform/Clock.h"
#include "station/BusStartup.h"
#include "station/Startup.h"
#include "station/Station.h"

namespace {

// Shown nothing, answers every box with its default: for the unattended window grab and for
// anything the station says after the window is gone.
class QuietSurface final : public orvane::OperatorSurface {
  public:
    void PaintField(int, const std::string&, int, orvane::Rgb, orvane::Rgb) override {}
    void ShowVerdict(int) override {}
    void AppendLog(const std::string&, bool) override {}
    orvane::MsgAnswer MessageBox(const std::string&, const std::string&,
                                 orvane::MsgButtons b) override {
        return b == orvane::MsgButtons::YesNo ? orvane::MsgAnswer::No : orvane::MsgAnswer::Ok;
    }
    std::vector<std::string> FileOpenBox(const orvane::FileOpenRequest&) override { return {}; }
    orvane::DialogResult RunDialog(orvane::DialogLogic&) override {
        return orvane::DialogResult::Cancel;
    }
    void PumpMessages() override {}
    void PostToUi(std::function<void()> work) override { work(); }
    void SetTimer(int, int, std::function<void()>) override {}
    void KillTimer(int) override {}
};

struct Options {
    orvane::StationOptions station;
    std::vector<std::string> files;
    // Unattended window grab (./run screenshots): ORVANE_GRAB=FILE.png, with
    // ORVANE_GRAB_LANGUAGE=0|1 and ORVANE_GRAB_VERDICT=N.
    std::string grab;
    int grabLanguage = -1;
    int grabVerdict = -1;
};

bool EndsWith(const std::string& s, const char* tail) {
    const std::size_t n = std::strlen(tail);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
    }
    return true;
}

bool Parse(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string* into) {
            if (i + 1 >= argc) return false;
            *into = argv[++i];
            return true;
        };
        if (a == "--direct") {
            o->station.directPortAccess = true;
        } else if (a == "--simulate" || a == "--sim") {
            if (!value(&o->station.simulationDir)) return false;
        } else if (a == "--workdir") {
            if (!value(&o->station.workingDir)) return false;
        } else if (a == "--profile") {
            if (!value(&o->station.profilePath)) return false;
        } else if (EndsWith(a, ".ddc")) {
            o->files.push_back(a);
        } else if (a.rfind("-", 0) == 0) {
            // Qt's own options (-platform, -style ...) are left to the application object.
            continue;
        }
    }
    if (const char* g = std::getenv("ORVANE_GRAB")) o->grab = g;
    if (const char* l = std::getenv("ORVANE_GRAB_LANGUAGE")) o->grabLanguage = std::atoi(l);
    if (const char* v = std::getenv("ORVANE_GRAB_VERDICT")) o->grabVerdict = std::atoi(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (orvane::console::Wanted(argc, argv)) return orvane::console::Main(argc, argv);

    Options options;
    if (!Parse(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: orvane [--direct] [--simulate DIR] [--workdir DIR] "
                     "[--profile FILE] [FILE.ddc ...]\n       orvane --console ...\n");
        return 2;
    }

    QuietSurface quiet;
    orvane::RealClock clock;
    orvane::Station station(options.station, clock);  // before the application object
    QApplication app(argc, argv);
    app.setWindowIcon(orvane::gui::StationIcon());

    int rc = 0;
    {
        orvane::gui::CMainFrame frame(station);
        orvane::gui::QtSurface surface(station, &frame, frame.View());
        station.Attach(surface);
        orvane::AttachBusHooks(station);
        const bool grabbing = !options.grab.empty();
        surface.SetUnattended(grabbing);  // no box may wait for a person
        if (!orvane::StartStation(station, options.files)) {
            station.Attach(quiet);
            return station.exitCode;
        }
        frame.UpdateCommandUi();
        frame.show();

        if (grabbing) {
            if (options.grabLanguage == 0 || options.grabLanguage == 1) {
                station.typed.language = static_cast<orvane::MenuLanguage>(options.grabLanguage);
                station.SwitchMenu();
            }
            if (options.grabVerdict >= 0) surface.ShowVerdict(options.grabVerdict);
            QTimer::singleShot(600, &frame, [&] {
                orvane::RepaintMainScreen(station);
                frame.UpdateCommandUi();
                app.processEvents();
                const bool saved = frame.grab().save(QString::fromStdString(options.grab));
                if (!saved) std::fprintf(stderr, "orvane: cannot write %s\n", options.grab.c_str());
                rc = saved ? 0 : 1;
                frame.close();
            });
        }
        const int loop = app.exec();
        if (!grabbing) rc = loop;
        orvane::StopStation(station);  // the exit box comes while the surface still exists
        station.Attach(quiet);
    }
    return rc;
}
