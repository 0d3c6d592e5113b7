/*
 * The constructor fills a temporary directory with copies of the demo files, so a test may rewrite
 * or delete a table without touching the source tree. Start then writes the settings as
 * Orvane.ini, builds the station on that directory and starts it. Tests drive the station through
 * S() and read the outcome from the scripted surface, the profile and the station's own state.
 * Start has to run before S(), which dereferences the pointer Start fills.
 */
#pragma once
// A station on the simulated bench in a working directory holding the demo's model file,
// tables and EDIDs, started with the settings a test gives.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "station/Startup.h"
#include "station/Station.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"

namespace orvane::test {

inline const std::filesystem::path kDemoFiles =
    std::filesystem::path(ORVANE_SOURCE_DIR) / "demo-files";

struct StationSetup {
    int stationType = 0;  // 0 Write ... 3 Service
    int jig = 2;          // 0 ZAR-2055, 1 ZUV-2058, 2 RAD-2059, 3 IR
    int autoModelChange = 1;
    bool weekFix = false;
    int language = 1;  // 0 Korean, 1 English

    std::string Ini() const {
        const auto line = [](const char* key, int value) {
            return std::string(key) + "=" + std::to_string(value) + "\r\n";
        };
        return "[DDC System Initialize]\r\n" +
               line("DDC Station Type (0:Write, 1:Read, 2:QC, 3:Service)", stationType) +
               line("DDC Interface Type (0:ZAR-2055(2-Port), 1:ZUV-2058(3-Port)", jig) +
               line("Use Auto model change function?(0:No, 1:Yes)", autoModelChange) +
               line("S/N & Week Fix -PDP Only- (0:No, 1:Yes)", weekFix ? 1 : 0) +
               line("Menu Language (0:Korean, 1:English)", language);
    }
};

struct ChangeRig {
    TempDir dir;
    VirtualClock clock;
    ScriptedSurface ui;
    std::unique_ptr<hardware::ChosenHardware> hardware = TestHardware(true);
    // Declared after the clock, surface and hardware it works with, so it is destroyed before
    // them.
    std::unique_ptr<Station> station;
    int frameChanges = 0;

    ChangeRig() {
        for (const auto& e : std::filesystem::directory_iterator(kDemoFiles))
            if (e.is_regular_file())  // a stray log/ of a console run stays behind
                std::filesystem::copy_file(e.path(), dir.Path() / e.path().filename());
    }
    // Runs before the members are destroyed, so the station stops while its surface is still
    // alive; a rig never started has nothing to stop.
    ~ChangeRig() {
        if (station) StopStation(*station);
    }
    bool Start(const StationSetup& setup = {}) {
        dir.Write("Orvane.ini", setup.Ini());
        StationOptions options;
        options.workingDir = dir.Path().string();
        options.profilePath = dir / "profile.ini";
        options.directPortAccess = true;
        station = std::make_unique<Station>(options, clock, *hardware);
        station->Attach(ui);
        // Set before StartStation, so changes during the start count too; a test compares with a
        // count taken beforehand.
        station->frame.SetListener([this] { ++frameChanges; });
        return StartStation(*station);
    }
    Station& S() { return *station; }
    // The marker keeps a field that was never painted apart from one painted with empty text,
    // which some tests expect.
    std::string Painted(int field) const {
        const auto* p = ui.LastPaint(field);
        return p ? p->text : "<not painted>";
    }
    std::string Recent(int row) const {
        return AppProfile(dir / "profile.ini")
            .GetString("DDC System Initialize", "File" + std::to_string(row), "");
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& b : ui.boxes) texts.push_back(b.text);
        return texts;
    }
};

}  // namespace orvane::test
