#include "station/ProcessCycle.h"

#include <algorithm>

#include "core/Texts.h"
#include "station/MainScreen.h"
#include "station/RepaintTable.h"
#include "station/Station.h"
#include "station/TolvaCalls.h"

namespace orvane {

namespace {

// The largest loaded port set the processing step takes (ports 1, 2 and 3).
constexpr unsigned kLargestPortSet = 0x11100;

constexpr BiText kBusyText{"[DDC] 스타트 스위치 작업 중... 다시 스캔하세요 !!",
                           "[DDC] Start Switch cycle running... Scan the label again !!"};

// What the processing step runs, by station kind and save kind: the first routine, then,
// only when it succeeded, the second (with the pause between them at writing stations).
using Routine = bool (bus::DdcOperations::*)();
struct CycleRow {
    bool writing;
    SaveKind kind;
    Routine first;
    Routine second;
};
constexpr CycleRow kCycleTable[] = {
    {true, SaveKind::Eeprom, &bus::DdcOperations::EepromWriteVerify, nullptr},
    {true, SaveKind::Mcu, &bus::DdcOperations::McuWrite, nullptr},
    {true, SaveKind::Both, &bus::DdcOperations::McuWrite, &bus::DdcOperations::EepromWriteVerify},
    {false, SaveKind::Eeprom, &bus::DdcOperations::EepromReadCompare, nullptr},
    {false, SaveKind::Mcu, &bus::DdcOperations::EepromReadCompare, nullptr},
    {false, SaveKind::Both, &bus::DdcOperations::McuReadVerify,
     &bus::DdcOperations::EepromReadCompare},
};

bool WritingStation(StationType type) {
    return type == StationType::Write || type == StationType::Service;
}

// Step 4: the routines of the table; a save kind it does not know is NG without the bus.
bool RunRoutines(Station& station) {
    const bool writing = WritingStation(station.typed.stationType);
    for (const CycleRow& row : kCycleTable) {
        if (row.writing != writing || row.kind != station.loadedModel.saveKind) continue;
        if (!(station.ddc.*row.first)()) return false;
        if (!row.second) return true;
        if (writing) station.bus.Delay(kMcuToEepromMs);
        return (station.ddc.*row.second)();
    }
    return false;
}

void LampPulses(Station& station) {
    if (station.typed.startMethod == StartMethod::None) return;
    PulseDioBit(station, kDioOkLamp, kLampPulseMs);
    station.TheClock().SleepMs(kLampGapMs);
    PulseDioBit(station, kDioOkLamp, kLampPulseMs);
}

void OnOk(Station& station) {
    OperatorSurface& ui = station.Ui();
    RefreshSerialFields(station);
    ui.ShowVerdict(cycle_verdict::kDdcOk);
    ui.SetTimer(kBlinkTimer, kBlinkPeriodMs, [&station] { OnBlinkTimer(station); });
    LampPulses(station);
    if (station.typed.mismatchMode == MismatchMode::None) {
        ui.SetTimer(kBlinkEndTimer, kBlinkEndMs, [&station] { OnBlinkEndTimer(station); });
    } else {
        StopBlinkTimers(station);  // the verdict stays; the mismatch step follows
    }
    TolvaReportUnit(station);
    station.lastInput = station.inputBuffer;
    // The repaint above came before the unit's input became the last one: the field shows it
    // now, as the paint that follows the step would.
    ui.PaintField(field::kInput, station.lastInput, 45, colour::kBlue, colour::kLightYellow);
}

void OnNg(Station& station) {
    station.inputLocked = false;
    station.Ui().ShowVerdict(cycle_verdict::kDdcNg);
    PulseDioBit(station, kDioNgLamp, kLampPulseMs);
}

// The processing step the start switch claimed, on the user-interface thread. An input cycle
// in progress (this runs inside one of its pumps) keeps the station: the step waits for its
// end, and then takes the switch's empty input, as the switch left it.
void RunSwitchCycle(Station& station, bool fixMode) {
    if (station.inputLocked) {
        station.switchCycleWaiting = true;
        station.switchCycleFixMode = fixMode;
        return;
    }
    station.inputBuffer.clear();
    if (fixMode) {
        // The copy the label step makes before it parses, which a failed write puts back: no
        // label step ran for this unit, and one of an earlier model may have left its own.
        for (EdidSlot& slot : station.edid.slots) {
            const int cells = std::clamp(slot.imageSize, 0, 256);
            std::copy_n(slot.workingImage.begin(), cells, slot.savedImage.begin());
        }
    }
    RunClaimedCycle(station);
}

}  // namespace

void StopBlinkTimers(Station& station) {
    station.Ui().KillTimer(kBlinkTimer);
    station.Ui().KillTimer(kBlinkEndTimer);
}

CycleResult ProcessCycle(Station& station) {
    if (station.loadedPortSet == 0 || station.loadedPortSet > kLargestPortSet)
        return CycleResult::NotRun;
    bool idle = false;
    if (!station.cycleBusy.compare_exchange_strong(idle, true)) {
        station.inputLocked = false;  // as after an NG: no mismatch step for this input
        station.Ui().AppendLog(kBusyText.In(station.Language()), true);
        return CycleResult::Refused;
    }
    return RunClaimedCycle(station);
}

CycleResult RunClaimedCycle(Station& station) {
    if (station.loadedPortSet == 0 || station.loadedPortSet > kLargestPortSet) {
        station.cycleBusy.store(false);
        return CycleResult::NotRun;
    }
    OperatorSurface& ui = station.Ui();
    StopBlinkTimers(station);
    station.cycleStartMs = station.TheClock().NowMs();
    ui.AppendLog("[DDC] Processing....", true);

    station.ddc.walk.EdidPortSelect();
    const bool ok = RunRoutines(station);

    RepaintMainScreen(station);
    station.cycleBusy.store(false);

    if (ok)
        OnOk(station);
    else
        OnNg(station);

    const double seconds =
        static_cast<double>(station.TheClock().NowMs() - station.cycleStartMs) * 0.001;
    ui.AppendLog(Format("[DDC] Processing.... End (T/Time : %.1f Sec)", seconds), true);
    ui.AppendLog(LogSeparator(), true);
    return ok ? CycleResult::Ok : CycleResult::Ng;
}

void RunWaitingSwitchCycle(Station& station) {
    if (!station.switchCycleWaiting || station.inputLocked) return;
    station.switchCycleWaiting = false;
    RunSwitchCycle(station, station.switchCycleFixMode);
}

void PulseDioBit(Station& station, int bit, int ms) {
    station.dio.SetOutputBit(bit, true);
    MirrorDio(station);
    station.TheClock().SleepMs(static_cast<std::uint32_t>(ms));
    station.dio.SetOutputBit(bit, false);
    MirrorDio(station);
}

void OnBlinkTimer(Station& station) {
    if (station.blinkPhase) {
        station.Ui().ShowVerdict(cycle_verdict::kDdcOk);
        station.blinkPhase = false;
    } else {
        station.Ui().ShowVerdict(cycle_verdict::kBlank);
        station.blinkPhase = true;
    }
}

void OnBlinkEndTimer(Station& station) {
    station.blinkPhase = false;
    StopBlinkTimers(station);
    if (station.typed.startMethod != StartMethod::None) MirrorDio(station);
    station.Ui().ShowVerdict(cycle_verdict::kWaiting);
}

namespace {
// Station::switchSettings, bit by bit.
constexpr std::uint8_t kSwitchQcDirect = 1;  // QC station, TOLVA link not in use
constexpr std::uint8_t kSwitchFixMode = 2;   // S/N & week fix mode
constexpr std::uint8_t kSwitchWedge = 4;     // keyboard-wedge scanner
}  // namespace

void PublishSwitchSettings(Station& station) {
    const TypedSettings& t = station.typed;
    std::uint8_t bits = 0;
    if (!t.tolvaInUse && t.stationType == StationType::QC) bits |= kSwitchQcDirect;
    if (t.snWeekFix) bits |= kSwitchFixMode;
    if (t.scannerType == ScannerType::KeyboardWedge) bits |= kSwitchWedge;
    station.switchSettings.store(bits);
}

void PollStartSwitch(Station& station) {
    if (station.dio.Method() == StartMethod::None) return;
    const std::uint16_t inputs = station.dio.ReadInputs();
    // Mirrored when they change: the same inputs again would set the boxes as they are.
    if (station.dioInputs.exchange(inputs) != inputs) MirrorDio(station);
    if ((inputs & (1u << kDioStartSwitch)) == 0) return;

    // The switch is read as a level: while it is held every poll comes here again. A cycle in
    // progress makes it a log line and nothing more (its input stays its own).
    OperatorSurface& ui = station.Ui();
    const bool busy = station.cycleBusy.load();
    ui.PostToUi([&station, busy] {
        station.Ui().AppendLog("[DIO] Start Switch On", true);
        if (!busy && !station.inputLocked) station.inputBuffer.clear();
    });
    if (busy) return;

    const std::uint8_t settings = station.switchSettings.load();
    const bool qcDirect = (settings & kSwitchQcDirect) != 0;
    const bool fixMode = (settings & kSwitchFixMode) != 0;
    if (qcDirect || fixMode) {
        bool idle = false;
        if (!station.cycleBusy.compare_exchange_strong(idle, true)) return;
        ui.PostToUi([&station] { station.Ui().ShowVerdict(cycle_verdict::kWaiting); });
        station.TheClock().SleepMs(kSwitchSettleMs);
        const bool copyImages = !qcDirect;
        ui.PostToUi([&station, copyImages] { RunSwitchCycle(station, copyImages); });
        return;
    }
    ui.PostToUi([&station] { station.Ui().ShowVerdict(cycle_verdict::kWaiting); });
    if ((settings & kSwitchWedge) != 0) {
        ui.PostToUi([&station] { station.Ui().AppendLog("[DIO] Scanner On", true); });
        PulseDioBit(station, kDioScannerTrigger, kScannerPulseMs);
    }
}

}  // namespace orvane
