#pragma once
// The processing step of the station cycle: one unit written and verified (Write, Service) or
// read and compared (Read, QC) on the jig, its verdict, lamps and end line; the view's two
// timers that blink "DDC OK" and end the blink; the lamp pulse; and the start-switch poll that
// the worker runs every 10 ms.
//
// Threads: everything here runs on the user-interface thread but PollStartSwitch and the
// pulses it makes, which run on the start-switch worker. The worker never runs a processing
// step itself: when the switch starts one (a QC station without the TOLVA link, the S/N & week
// fix mode) the worker claims cycleBusy in one atomic step and posts the step to the
// user-interface thread, which runs it once no input cycle holds the station. Its screen
// effects (log, verdicts, timers, repaint) therefore come in the order the cycle makes them,
// and two processing steps never overlap. A scan whose processing step finds cycleBusy taken
// is not processed: it logs why and the operator scans again (docs/station-cycle.md).
#include <cstdint>

namespace orvane {

class Station;

// Verdict codes the cycle shows (station/Verdicts.h has their texts).
namespace cycle_verdict {
inline constexpr int kDdcOk = 1, kBlank = 2, kDdcNg = 3, kBarcodeNg = 4, kYearWeekNg = 5,
                     kOutOfRange = 6, kCmsNg = 7, kWaiting = 9, kSystemError = 10,
                     kReadBoxLabel = 11, kReadRatingLabel = 12, kMatchError = 13, kMatchOk = 14;
}

// The view's timers.
inline constexpr int kBlinkTimer = 1;     // every 200 ms after an OK
inline constexpr int kBlinkEndTimer = 2;  // once, 2000 ms after an OK
inline constexpr int kBlinkPeriodMs = 200;
inline constexpr int kBlinkEndMs = 2000;

// Output bits and pulse lengths.
inline constexpr int kLampPulseMs = 400;
inline constexpr int kLampGapMs = 200;
inline constexpr int kScannerPulseMs = 800;
inline constexpr int kDioSecondScanner = 3;
inline constexpr std::uint32_t kSwitchSettleMs = 500;  // from the switch to a direct cycle
inline constexpr int kMcuToEepromMs = 300;             // saveKind 2: between the two writes

enum class CycleResult {
    NotRun,   // no loaded port set the jig knows: nothing happened
    Refused,  // another processing step holds cycleBusy: nothing happened but the log line
    Ok,
    Ng,
};

// The processing step. Claims cycleBusy itself; a step the switch already claimed for runs
// through RunClaimedCycle.
CycleResult ProcessCycle(Station& station);
// The processing step for a caller that has set cycleBusy (the start switch).
CycleResult RunClaimedCycle(Station& station);
// The switch's processing step that came while an input cycle held the station, once that
// cycle has ended.
void RunWaitingSwitchCycle(Station& station);

// Output bit on for ms milliseconds, then off, with the I/O boxes mirrored each time. The
// outputs do not move when the station has no board (start method 0); the wait is kept.
void PulseDioBit(Station& station, int bit, int ms);

// Stops the "DDC OK" blink and its end (timers 1 and 2).
void StopBlinkTimers(Station& station);

// The view's timer handlers.
void OnBlinkTimer(Station& station);
void OnBlinkEndTimer(Station& station);

// One poll of the start switch (the worker's step, every 10 ms). The worker reads no typed
// setting: what it decides with comes from Station::switchSettings.
void PollStartSwitch(Station& station);
// Hands the worker the typed settings its poll decides with (the TOLVA link in use, the station
// type, the S/N & week fix mode, the scanner type). The user-interface thread changes them at
// will, so it publishes them here, in one atomic store, after every change.
void PublishSwitchSettings(Station& station);

}  // namespace orvane
