// The window front end: the Qt main window over the Station.
#include "gui/WindowApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/AboutDlgView.h"
#include "gui/MainWindow.h"
#include "gui/OrvaneView.h"
#include "gui/PaintedField.h"
#include "gui/QtSurface.h"
#include "gui/SequenceDlgView.h"
#include "platform/Clock.h"
#include "platform/NullSurface.h"
#include "station/CommandLine.h"
#include "station/Startup.h"
#include "station/Station.h"

namespace orvane::gui {

namespace {

// Shown nothing, answers every box with its default: for the unattended window grab and for
// anything the station says after the window is gone.
class QuietSurface final : public NullSurface {
  public:
    QuietSurface() : NullSurface(MsgAnswer::Ok) {}
};

// Unattended window grab (./run screenshots): ORVANE_GRAB=FILE.png, with
// ORVANE_GRAB_LANGUAGE=0|1 and ORVANE_GRAB_VERDICT=N; ORVANE_GRAB_TYPE=TEXT typed on the main
// screen first, as a scanner types it (a line break is Enter), the load's dialogs answered by
// Enter; ORVANE_GRAB_SEQUENCE=MODE grabs the sequence dialog of that mode (1..4) instead.
struct Grab {
    std::string file;
    int language = -1;
    int verdict = -1;
    std::string typed;
    int sequenceMode = 0;
};

Grab GrabFromEnvironment() {
    Grab grab;
    if (const char* g = std::getenv("ORVANE_GRAB")) grab.file = g;
    if (const char* l = std::getenv("ORVANE_GRAB_LANGUAGE")) grab.language = std::atoi(l);
    if (const char* v = std::getenv("ORVANE_GRAB_VERDICT")) grab.verdict = std::atoi(v);
    if (const char* t = std::getenv("ORVANE_GRAB_TYPE")) grab.typed = t;
    if (const char* m = std::getenv("ORVANE_GRAB_SEQUENCE")) grab.sequenceMode = std::atoi(m);
    return grab;
}

// The sequence dialog as it stands over the window, for the grab.
bool GrabSequenceDialog(const Grab& grab, Station& station, QWidget* window) {
    const auto mode = static_cast<SequenceMode>(std::clamp(grab.sequenceMode, 1, 4));
    SequenceDlg dialog(mode, mode == SequenceMode::PoUnder ? "CN0T4X00AA65" : "CN0T4X00AC65",
                       "CN0T4X00AE65", station.Language());
    SequenceDlgLogic logic(dialog);
    SequenceDlgView view(logic, window);
    view.show();
    QApplication::processEvents();
    return view.grab().save(QString::fromStdString(grab.file));
}

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] != '\0';
}

}  // namespace

bool DisplayAvailable(bool platformGiven) {
    return platformGiven || Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

int RunWindow(int argc, char** argv, const CommandLine& commandLine, Hardware& hardware) {
    const Grab grab = GrabFromEnvironment();
    QuietSurface quiet;
    RealClock clock;
    Station station(commandLine.station, clock, hardware);  // before the application object
    QApplication app(argc, argv);
    app.setWindowIcon(StationIcon());

    int rc = 0;
    {
        CMainFrame frame(station);
        QtSurface surface(station, &frame, frame.View());
        station.Attach(surface);
        const bool grabbing = !grab.file.empty();
        surface.SetUnattended(grabbing, !grab.typed.empty());  // no box may wait for a person
        if (!StartStation(station, commandLine.files)) {
            station.Attach(quiet);
            return station.exitCode;
        }
        frame.UpdateCommandUi();
        frame.show();

        if (grabbing) {
            if (grab.language == 0 || grab.language == 1) {
                station.typed.language = static_cast<MenuLanguage>(grab.language);
                station.SwitchMenu();
            }
            if (grab.verdict >= 0) surface.ShowVerdict(grab.verdict);
            QTimer::singleShot(600, &frame, [&] {
                for (const char c : grab.typed)
                    frame.FeedKey(c == '\n' ? 0x0D : static_cast<unsigned char>(c));
                RepaintMainScreen(station);
                frame.UpdateCommandUi();
                app.processEvents();
                // A blinking "DDC OK" is grabbed in its lit half.
                QElapsedTimer blink;
                blink.start();
                while (frame.View()->Verdict()->Code() == 2 && blink.elapsed() < 1500)
                    app.processEvents(QEventLoop::AllEvents, 10);
                const bool saved = grab.sequenceMode > 0
                                       ? GrabSequenceDialog(grab, station, &frame)
                                       : frame.grab().save(QString::fromStdString(grab.file));
                if (!saved) std::fprintf(stderr, "orvane: cannot write %s\n", grab.file.c_str());
                rc = saved ? 0 : 1;
                frame.close();
            });
        }
        const int loop = app.exec();
        if (!grabbing) rc = loop;
        StopStation(station);  // the exit box comes while the surface still exists
        station.Attach(quiet);
    }
    return rc;
}

}  // namespace orvane::gui
