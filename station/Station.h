#pragma once
// The one object that owns the station's state and services. main creates it before the
// application object and keeps it for the whole run; tests create a fresh one per case.
// Subsystems keep their own state types; the Station holds one of each.
#include <memory>
#include <string>

#include "core/TypedSettings.h"
#include "platform/Clock.h"
#include "platform/OperatorSurface.h"

namespace orvane {

struct StationOptions {
    std::string workingDir = ".";  // where Orvane.ini and Model_Inform.mif live
    bool directPortAccess = false; // the non-NT family: bus and board driven in-process
    std::string simulationDir;     // simulated hardware state; empty = built-in default
    bool virtualClock = false;     // tests and scripted console runs
};

class Station {
public:
    Station(StationOptions options, Clock& clock);
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // The front end attaches its surface once it exists (the window comes after the Station).
    void Attach(OperatorSurface& surface) { ui_ = &surface; }
    OperatorSurface& Ui() { return *ui_; }
    Clock& TheClock() { return clock_; }
    const StationOptions& Options() const { return options_; }

    TypedSettings typed;

private:
    StationOptions options_;
    Clock& clock_;
    OperatorSurface* ui_;
};

}  // namespace orvane
