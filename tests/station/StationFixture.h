#pragma once
// A fresh station in a temporary working directory, on a virtual clock, with the scripted
// operator surface attached.
#include <memory>
#include <vector>

#include "models/ModelInfoTable.h"
#include "platform/SerialPort.h"
#include "station/Startup.h"
#include "station/Station.h"
#include "tests/support/ScriptedSurface.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestHardware.h"

namespace orvane::test {

// The frame of a front end, recording the menus the station switched to.
struct RecordingFrontEnd final : FrontEnd {
    std::vector<int> menus;
    void SetMenu(int menuResource) override { menus.push_back(menuResource); }
};

struct StationRig {
    TempDir dir;
    VirtualClock clock;
    ScriptedSurface ui;
    RecordingFrontEnd frame;
    std::unique_ptr<hardware::ChosenHardware> hardware;
    std::unique_ptr<Station> station;

    explicit StationRig(bool direct = false) : StationRig(TestHardware(direct), direct) {}
    StationRig(std::unique_ptr<hardware::ChosenHardware> chosen, bool direct)
        : hardware(std::move(chosen)) {
        StationOptions options;
        options.workingDir = dir.Path().string();
        options.profilePath = dir / "profile.ini";
        options.directPortAccess = direct;
        station = std::make_unique<Station>(options, clock, *hardware);
        station->Attach(ui);
        station->SetFrontEnd(&frame);
    }
    ~StationRig() {
        if (station) StopStation(*station);
    }
    void WriteModelFile(int records = 2) {
        ModelInfoTable table;
        for (int i = 0; i < records; ++i)
            table.records.push_back({0, 0x10AC, 0x1000 + i, 0, 0, "m"});
        SaveModelInfo(table, dir / kModelInfoFileName);
    }
    // Settings may name serial ports: no test station reaches a serial device of the machine,
    // COM1..COM8 lead nowhere until a test maps its port to a peer.
    void WriteSettings(const std::string& body) {
        dir.Write("Orvane.ini", "[DDC System Initialize]\r\n" + body);
        for (int n = 1; n <= 8; ++n) {
            const std::string com = "COM" + std::to_string(n);
            station->appProfile.WriteString(kSerialPortSection, com, dir / (com + "-not-attached"));
        }
    }
    std::string Setting(const char* key) const {
        return ProfileFile(dir / "Orvane.ini").ReadString(kSettingsSection, key, "<missing>");
    }
    Station& S() { return *station; }
    // The simulated digital I/O board the station's library and front panel are.
    sim::DioBoardModel& Board() { return hardware->Board(); }
};

}  // namespace orvane::test
