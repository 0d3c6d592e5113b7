// The window front end: the Qt main window over the Station.
#include "gui/WindowApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "console/DialogWords.h"
#include "gui/AboutDlgView.h"
#include "gui/MainWindow.h"
#include "gui/OrvaneView.h"
#include "gui/PaintedField.h"
#include "gui/QtSurface.h"
#include "gui/SequenceDlgView.h"
#include "gui/ViewerGrab.h"
#include "platform/Clock.h"
#include "platform/NullSurface.h"
#include "station/CommandLine.h"
#include "station/Commands.h"
#include "station/PoInput.h"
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
// ORVANE_GRAB_LANGUAGE=0|1 and ORVANE_GRAB_VERDICT=N. ORVANE_GRAB_COMMAND=NAME runs a command
// (e.g. file-open) before the window is grabbed, and ORVANE_GRAB_DIALOG=ID with
// ORVANE_GRAB_DIALOG_FILE=FILE.png grabs the first dialog of that template the run shows, after
// ORVANE_GRAB_DIALOG_ACTIONS (the console's dialog words, separated by ';'). ORVANE_GRAB_PO=N
// hands the P/O number N to the input cycle's P/O step before the window is grabbed.
// ORVANE_GRAB_VIEWER=ddc-info|hex-edid grabs a viewer dialog instead of the window, with the
// variables of gui/ViewerGrab.h.
// ORVANE_GRAB_TYPE=TEXT is typed on the main screen first, as a scanner types it (a line
// break is Enter); ORVANE_GRAB_SEQUENCE=MODE grabs the sequence dialog of that mode (1..4).
struct Grab {
    std::string file;
    int language = -1;
    int verdict = -1;
    std::string viewer, slots, differ;
    std::string command;
    int dialog = -1;
    std::string dialogFile;
    std::string typed;
    int sequenceMode = 0;
    std::vector<DialogAction> dialogActions;
    std::string po;
};

Grab GrabFromEnvironment() {
    Grab grab;
    if (const char* g = std::getenv("ORVANE_GRAB")) grab.file = g;
    if (const char* l = std::getenv("ORVANE_GRAB_LANGUAGE")) grab.language = std::atoi(l);
    if (const char* v = std::getenv("ORVANE_GRAB_VERDICT")) grab.verdict = std::atoi(v);
    if (const char* d = std::getenv("ORVANE_GRAB_VIEWER")) grab.viewer = d;
    if (const char* s = std::getenv("ORVANE_GRAB_SLOTS")) grab.slots = s;
    if (const char* d = std::getenv("ORVANE_GRAB_DIFFER")) grab.differ = d;
    if (const char* c = std::getenv("ORVANE_GRAB_COMMAND")) grab.command = c;
    if (const char* d = std::getenv("ORVANE_GRAB_DIALOG")) grab.dialog = std::atoi(d);
    if (const char* f = std::getenv("ORVANE_GRAB_DIALOG_FILE")) grab.dialogFile = f;
    if (const char* t = std::getenv("ORVANE_GRAB_TYPE")) grab.typed = t;
    if (const char* m = std::getenv("ORVANE_GRAB_SEQUENCE")) grab.sequenceMode = std::atoi(m);
    if (const char* a = std::getenv("ORVANE_GRAB_DIALOG_ACTIONS")) {
        std::stringstream words(a);
        for (std::string word; std::getline(words, word, ';');) {
            if (const auto typed = console::ParseDialogWords(word))
                grab.dialogActions.push_back(*typed);
        }
    }
    if (const char* p = std::getenv("ORVANE_GRAB_PO")) grab.po = p;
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
        surface.SetUnattended(grabbing);  // no box may wait for a person
        if (grabbing && grab.dialog > 0)
            surface.GrabDialog(grab.dialog, grab.dialogFile, grab.dialogActions);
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
            if (!grab.slots.empty() && !FillSlotsForGrab(station, grab.slots, grab.differ)) rc = 1;
            QTimer::singleShot(600, &frame, [&] {
                if (!grab.po.empty()) CheckPoInput(station, grab.po);
                if (const CommandInfo* command = FindCommand(std::string_view(grab.command)))
                    frame.RunCommand(static_cast<int>(command->id));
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
                const bool saved =
                    rc == 0 && (grab.sequenceMode > 0 ? GrabSequenceDialog(grab, station, &frame)
                                : !grab.viewer.empty()
                                    ? GrabViewerDialog(station, &frame, grab.viewer, grab.file)
                                    : frame.grab().save(QString::fromStdString(grab.file)));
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
