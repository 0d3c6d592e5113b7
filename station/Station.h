#pragma once
// The one object that owns the station's state and services. main creates it, on the hardware
// chosen at the program's start, before the application object and keeps it for the whole run;
// tests create a fresh one per case. Subsystems keep their own state types; the Station holds
// one of each, and a service that joins later becomes one more member that the station's
// routines call directly.
//
// Start-up and shutdown are in station/Startup.h.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "bus/BusAccess.h"
#include "bus/DdcOperations.h"
#include "colour/ColourCheck.h"
#include "core/StationSettings.h"
#include "core/TypedSettings.h"
#include "edid/EdidState.h"
#include "edid/LoadState.h"
#include "links/DioBoard.h"
#include "links/StartSwitchWorker.h"
#include "links/StationLinks.h"
#include "models/ModelInfoTable.h"
#include "platform/AppProfile.h"
#include "platform/Clock.h"
#include "platform/CommandRunner.h"
#include "platform/Hardware.h"
#include "platform/OperatorSurface.h"
#include "station/FrontEnd.h"
#include "station/MainFrame.h"
#include "station/MainScreen.h"
#include "station/StationLog.h"
#include "station/StationTolva.h"

namespace orvane {

// What the program runs on (ports, board, simulated bench) is not an option of the Station: it
// is chosen before the Station exists and handed in (platform/Hardware.h).
struct StationOptions {
    std::string workingDir = ".";   // where Orvane.ini and Model_Inform.mif live
    bool directPortAccess = false;  // the non-NT family: bus and board driven in-process
    std::string profilePath;        // application profile; empty = AppProfile::DefaultPath()
};

class Station {
  public:
    // The hardware outlives the Station.
    Station(StationOptions options, Clock& clock, Hardware& hardware);
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // The front end attaches its surface once it exists (the window comes after the Station).
    // The station reaches it through its log surface, which keeps the log file as well.
    void Attach(OperatorSurface& surface) { logging_.SetFront(surface); }
    // A front end whose surface goes before the Station (the console's) detaches it.
    void Detach();
    // The front end's frame (station/FrontEnd.h); nullptr detaches it.
    void SetFrontEnd(FrontEnd* frontEnd) { frontEnd_ = frontEnd; }
    OperatorSurface& Ui() { return logging_; }
    // The station's log file (station/StationLog.h): "<working dir>/log/Orvane-YYYYMMDD.log".
    StationLogFile& LogFile() { return logging_.File(); }
    Clock& TheClock() { return clock_; }
    const StationOptions& Options() const { return options_; }
    MenuLanguage Language() const { return typed.language; }

    // Paths in the working directory.
    std::string SettingsPath() const;   // "<working dir>/Orvane.ini"
    std::string ModelInfoPath() const;  // "<working dir>/Model_Inform.mif"

    // Writes the 17 items to the settings file; on failure the operator is told (the old
    // file is kept). Returns whether the file was written.
    bool WriteSettings();
    // Switches the frame's menu to the display language (128 English, 129 Korean).
    void SwitchMenu();

    TypedSettings typed;
    StationSettings settings;
    MainScreen screen;  // form 111 besides its painted fields (station/MainScreen.h)
    MainFrame frame;    // the frame's two-DVI-I button and close request (station/MainFrame.h)

    // Model information table.
    ModelInfoTable modelInfo;

    // What the station runs on: the direct path's ports, the boards' library, the front panel
    // of a simulated board (platform/Hardware.h).
    Hardware& hardware;

    // The EDID operations on the jig with everything they work on (bus/DdcOperations.h); the
    // members below name its parts as the rest of the station knows them.
    bus::DdcOperations ddc;
    bus::BusAccess& bus;  // opened at start-up (station/BusStartup.h)
    // The three EDID slots, load flags, production date and week text (edid/EdidState.h).
    EdidState& edid;
    // Set by the load dialog: the jig ports that hold a file (port 1 = 0x10000 ... 5 = 0x1).
    unsigned& loadedPortSet;
    // The loaded model's flags for the bus routines and the station values of the serial fields.
    LoadedModel& loadedModel;
    SerialState& serial;
    // What the operator typed or scanned so far, upper-cased (station/InputCycle.h).
    std::string& inputBuffer;
    // Choosing and loading a model's files: the load dialog's selection, the loaded model's
    // screen texts, the model code, the folder bare file names are found in
    // (edid/LoadState.h; the load routines are station/LoadRoutines.h).
    LoadState load;

    // The colour data check of the models that carry colour data (colour/ColourCheck.h): its
    // coefficients and chromaticity fields, which the DDC information dialog shows and fills.
    ColourCheck colourCheck;
    // The slot (0..2) the DDC information dialog last selected, kept for the whole run: the
    // serial text of other screens reads that slot's image (station/ViewerDialogs.h).
    int ddcInfoSlot = 0;

    // The station cycle's state (station/InputCycle.h, station/ProcessCycle.h). All of it
    // belongs to the user-interface thread but cycleBusy, which the start-switch worker claims
    // too: its test and setting are one step.
    std::string lastInput;               // the input of the last cycle whose DDC result was OK
    bool inputLocked = false;            // an Enter-terminated input is being handled
    std::atomic<bool> cycleBusy{false};  // a processing step runs, or the worker claimed one
    bool mismatchPending = false;        // the second label of the mismatch check is awaited
    int mismatchErrors = 0;              // consecutive failed mismatch checks
    std::string firstLabel;              // the input of the cycle that opened the mismatch step
    bool blinkPhase = false;             // which half of the "DDC OK" blink is showing
    bool switchCycleWaiting = false;     // the switch's step waits for the input cycle's end
    bool switchCycleFixMode = false;     // ... and is the S/N & week fix mode's
    std::uint64_t cycleStartMs = 0;

    // The digital I/O board, opened on the hardware's library or ports (station/DioStartup.h).
    DioBoard dio;

    // The start-switch worker, created once by the view's first update, and the inputs its
    // poll last read.
    std::unique_ptr<StartSwitchWorker> worker;
    std::atomic<std::uint16_t> dioInputs{0};
    // The worker's copy of the typed settings its poll decides with (PublishSwitchSettings).
    std::atomic<std::uint8_t> switchSettings{0};

    // Outside programs (the driver installer); tests swap in a recorder.
    SpawnCommandRunner spawnRunner;
    CommandRunner* commandRunner = &spawnRunner;

    // Application profile and registry stand-in (from options.profilePath).
    AppProfile appProfile;

    // The serial lines: the TOLVA line and link, the infrared adapter's channel and the link
    // the bus operations use at interface type 3 (links/StationLinks.h). Their deadlines run
    // on a clock of their own in real time, since a device or a peer process is on the far
    // end even when the station's clock is virtual. Bound to the station in the constructor
    // (station/StationTolva.h); opened and closed by station/StationPorts.h.
    RealClock lineClock;
    StationLinks links{lineClock, &appProfile};
    StationTolva tolvaStation{*this};
    // The last input the TOLVA link took as a P/O or control label (station/TolvaCalls.h).
    std::string lastTolvaLabel;

    // Start-up results.
    int frameMenu = 0;        // menu resource in use (128 / 129), 0 before the frame exists
    std::string windowTitle;  // the main window's title
    bool viewDestroyed = false;
    bool stopped = false;
    int exitCode = 0;

  private:
    StationOptions options_;
    Clock& clock_;
    LoggingSurface logging_;
    FrontEnd* frontEnd_ = nullptr;
};

}  // namespace orvane
