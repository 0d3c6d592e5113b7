#pragma once
// The targets that run a whole station: a working directory holding the demo's model file,
// tables and EDIDs (the targets replace what they fuzz), and an operator who answers each
// dialog with the actions given for its template and records the verdicts and the log.
#include <unistd.h>

#include <map>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "hardware/HardwareChoice.h"
#include "platform/Clock.h"
#include "platform/NullSurface.h"
#include "station/Startup.h"
#include "station/Station.h"

namespace orvane::fuzz {

class AnsweringSurface final : public NullSurface {
  public:
    void ShowVerdict(int code) override { verdicts.push_back(code); }
    void AppendLog(const std::string& text, bool newline) override {
        log += text;
        if (newline) log += "\n";
    }
    // A dialog without answers is cancelled, as is one whose actions do not close it.
    DialogResult RunDialog(DialogLogic& dialog) override {
        const auto it = answers.find(dialog.TemplateId());
        if (it != answers.end()) {
            for (const DialogAction& a : it->second) {
                const ActionOutcome outcome = dialog.Act(a);
                if (outcome.closed) return outcome.result;
            }
        }
        dialog.Act(action::Click(kIdCancel));
        return DialogResult::Cancel;
    }

    std::map<int, std::vector<DialogAction>> answers;
    std::vector<int> verdicts;
    std::string log;
};

// Copies the demo's files into the scratch directory, emptied first, and works there.
inline void DemoWorkingDir() {
    const ScratchDir& dir = Scratch();
    static const bool inside = ::chdir(dir.Path().c_str()) == 0;
    FUZZ_CHECK(inside);
    dir.Clear();
    for (const auto& e : std::filesystem::directory_iterator(ORVANE_FUZZ_DEMO_FILES))
        std::filesystem::copy_file(e.path(), dir.Path() + "/" + e.path().filename().string());
}

// A station of the simulated bench in the scratch directory, started with these settings
// lines ("key=value", CR LF each) in its [DDC System Initialize].
struct FuzzStation {
    VirtualClock clock;
    AnsweringSurface ui;
    std::unique_ptr<hardware::ChosenHardware> hardware;
    std::unique_ptr<Station> station;

    explicit FuzzStation(const std::string& settingsLines) {
        Scratch().Write("Orvane.ini", "[DDC System Initialize]\r\n" + settingsLines);
        HardwareOptions options;
        options.directPortAccess = true;
        hardware = hardware::ChooseHardware(options);
        StationOptions so;
        so.workingDir = Scratch().Path();
        so.profilePath = Scratch() / "profile.ini";
        so.directPortAccess = true;
        station = std::make_unique<Station>(so, clock, *hardware);
        station->Attach(ui);
        FUZZ_CHECK(StartStation(*station));
    }
    ~FuzzStation() { StopStation(*station); }
    FuzzStation(const FuzzStation&) = delete;
    FuzzStation& operator=(const FuzzStation&) = delete;
    Station& S() { return *station; }
};

inline std::string SettingLine(const char* key, int value) {
    return std::string(key) + "=" + std::to_string(value) + "\r\n";
}

}  // namespace orvane::fuzz
