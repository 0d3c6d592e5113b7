// The reading station's EEPROM routine: every loaded slot read back and compared field by
// field with the image the monitor should hold.

#include "bus/CompareReadBack.h"
#include "bus/DdcOperations.h"
#include "bus/DdcTransaction.h"
#include "bus/InfraredSteps.h"
#include "core/Texts.h"

namespace orvane::bus {

namespace {

constexpr int kCompareRetries = 3;

// One read of the current slot, with its failure logged.
bool ReadSlot(DdcEnvironment& env, JigWalk& walk) {
    if (env.Infrared()) return IrVerifySlot(env, walk);
    if (!ReadBackEeprom(env.bus, env.Ui(), walk.CurrentSlot())) return false;
    if (!HeaderPresent(walk.CurrentSlot().readBackImage)) {
        env.Log(": Head Error!!!");
        return false;
    }
    return true;
}

// At a QC station the comparison expects the monitor's own serial (after the week step of
// the buyers whose week the label carries).
void AdoptAtQcStation(DdcEnvironment& env, const JigWalk& walk) {
    if (!env.QcStation()) return;
    const TypedSettings& s = env.settings;
    const int buyer = env.serial.buyerIndex;
    if (s.autoModelChange == AutoModelChangeMode::ModelAndWeek && !s.snWeekFix &&
        (buyer == 5 || buyer == 6 || buyer == 7) && env.weekByBarcode) {
        env.weekByBarcode();
    }
    EdidContext ctx = env.MakeEdidContext();
    AdoptMonitorSerial(ctx, env.serial, walk.SlotIndex() + 1);
}

}  // namespace

bool DdcOperations::EepromReadCompare() {
    walk.EdidPortSelect();
    for (;;) {
        int retries = 0;
        walk.ApplyDigitalSelect();
        const std::string kind = walk.SlotKindText();
        env.LogPart(Format(
            kind == "Analog" ? "%s %s EDID Verfy(%d byte)..." : "%s %s EDID Verify(%d byte)...",
            PortName(walk.JigPort(), true).c_str(), kind.c_str(), walk.CurrentSlot().imageSize));

        if (!ReadSlot(env, walk)) return false;
        AdoptAtQcStation(env, walk);

        while (!CompareReadBack(env.edid, walk.SlotIndex(), retries >= 2, env.Ui())) {
            if (env.Infrared() || retries >= kCompareRetries) {
                if (env.QcStation()) walk.RestoreCurrentSlot();
                return false;
            }
            ++retries;
            if (!ReadSlot(env, walk)) return false;
        }
        env.Log(": Good !!!");

        const NextPortResult next = walk.NextPort(PortPhase::Read);
        if (next == NextPortResult::Error) return false;
        if (next == NextPortResult::Done) return true;
    }
}

}  // namespace orvane::bus
