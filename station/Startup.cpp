#include "station/Startup.h"

#include "core/Texts.h"
#include "station/BusStartup.h"
#include "station/DioStartup.h"
#include "station/InputPath.h"
#include "station/ProcessCycle.h"
#include "station/RecentList.h"
#include "station/Station.h"
#include "station/StationPorts.h"

namespace orvane {

namespace {

constexpr std::uint32_t kWorkerSettleMs = 500;

// The worker's step, every 10 ms: the start switch (station/ProcessCycle.h).
void PollStep(Station& station) {
    PollStartSwitch(station);
}

}  // namespace

std::string MainWindowTitle(const std::string& versionText) {
    return std::string(kAppTitle) + " [DDC Ver: " + versionText + kProgramVersionSuffix;
}

bool OpenStaticServices(Station& station) {
    // The one decision that stands for the operating-system test: the driver family unless
    // direct port access was asked for on the command line.
    station.typed.ntFlag = !station.Options().directPortAccess;
    // The bus access opens here: on the driver family the driver device, whose failure shows
    // "Driver Open Error" / "Unable to open DDC driver", re-installs the driver and ends the
    // program with exit code 1; then jig port 1, analog lines, interface type 1 and a bus reset.
    if (!OpenBus(station)) {
        station.exitCode = 1;
        return false;
    }
    return true;
}

bool CreateFrame(Station& station) {
    TypedSettings& typed = station.typed;

    station.settings.ReadAll(station.SettingsPath());
    TakeFrameSettings(station.settings, typed);

    typed.ntFlag = !station.Options().directPortAccess;
    if (!CheckDriverVersion(station)) {
        station.exitCode = 1;
        return false;
    }

    SelectAndResetBus(station);

    OpenDioBoard(station);  // a board that does not open: none for this run; the file keeps it

    station.edid.fileLoaded = false;
    station.edid.fileValid = false;

    station.SwitchMenu();
    return true;
}

void InitialUpdate(Station& station) {
    if (station.worker) return;  // File New / Open: the start-up block ran already

    PublishSwitchSettings(station);  // what the frame read, until the view's settings are in
    station.worker =
        std::make_unique<StartSwitchWorker>(station.TheClock(), [&station] { PollStep(station); });
    station.TheClock().SleepMs(kWorkerSettleMs);

    TypedSettings& typed = station.typed;
    TakeViewSettings(station.settings, typed);

    // Reports a previous run left unsent go out first, with the next send.
    station.links.tolva.RestoreQueue();
    if (typed.scannerPort != 0 || typed.tolvaPort != 0 || typed.irPort != 0)
        OpenStationPorts(station);

    // A hand-edited negative type is no TOLVA line either.
    typed.tolvaInUse =
        static_cast<int>(typed.tolvaHardware) > 0 && typed.stationType != StationType::Service;
    PublishSwitchSettings(station);
    ShowTolvaPanel(station);

    // Port 1 counts as a 128-byte image with a zero checksum cell until a file is loaded.
    PrepareSlotsAtStartup(station.edid);
    RefreshRecentList(station);

    station.Ui().AppendLog(kLogOnBanner, true);
    station.Ui().AppendLog(LogSeparator(), true);
    RepaintMainScreen(station);
}

bool LoadModelFile(Station& station) {
    const ModelFileResult result = LoadModelInfo(station.modelInfo, station.ModelInfoPath());
    if (!result.ok()) {
        const std::string text = result.status == ModelFileStatus::CannotOpen
                                     ? std::string(kModelFileMissingText)
                                     : ModelFileDamagedText(station.Language(), result.detail);
        station.Ui().MessageBox(text, kStationBoxTitle, MsgButtons::Ok);
        DestroyView(station);
        station.exitCode = 1;
        return false;
    }
    station.windowTitle = MainWindowTitle(station.modelInfo.versionText);
    return true;
}

bool StartStation(Station& station, const std::vector<std::string>& commandLineFiles) {
    station.exitCode = 0;
    if (!OpenStaticServices(station)) return false;
    station.windowTitle = kAppTitle;
    if (!CreateFrame(station)) return false;
    InitialUpdate(station);
    if (!LoadModelFile(station)) return false;
    // A document is a load, which identifies its model in the model information table.
    for (const auto& file : commandLineFiles) OpenDocument(station, file);
    return true;
}

void DestroyView(Station& station) {
    if (station.viewDestroyed) return;
    station.viewDestroyed = true;
    station.modelInfo.Clear();
    if (station.worker) station.worker->RequestStop();
    station.dio.Close();
    station.Ui().MessageBox(kProgramExitText, kStationBoxTitle, MsgButtons::Ok);
}

void StopStation(Station& station) {
    if (station.stopped) return;
    station.stopped = true;
    DestroyView(station);
    station.worker.reset();  // waits for the thread
    ReleaseStationPorts(station);
    station.bus.Close();
}

}  // namespace orvane
