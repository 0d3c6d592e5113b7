/*
 * Carries the current slot's EDID over the infrared link and checks that it arrived. A write is
 * tried once, a read gets three tries, and a verify repeats read and compare for up to three
 * rounds. The walk supplies the port and the slot, so it must already stand on the slot to be
 * handled.
 */
#include "bus/InfraredSteps.h"

#include <algorithm>

#include "bus/CompareReadBack.h"
#include "bus/ConnectionTexts.h"
#include "core/Texts.h"

namespace orvane::bus {

namespace {
constexpr int kIrReadTries = 3;
constexpr int kIrCompareTries = 3;
}  // namespace

bool IrWriteSlot(DdcEnvironment& env, const JigWalk& walk, bool firstSlot) {
    EdidSlot& slot = walk.CurrentSlot();
    // With no link attached the answer counts as kIrError, so the operator gets the infrared text.
    const int answer =
        env.ir ? env.ir->IrWrite(walk.JigPort(), firstSlot, slot.imageSize, slot.workingImage)
               : kIrError;
    if (answer == kIrAck) return true;
    LogConnectionError(env.Ui(),
                       answer == kIrNoMonitor ? Connection::NoMonitor : Connection::Infrared);
    return false;
}

bool IrReadSlot(DdcEnvironment& env, const JigWalk& walk) {
    EdidSlot& slot = walk.CurrentSlot();
    const int size = std::clamp(slot.imageSize, 0, 256);
    for (int tries = 1; tries <= kIrReadTries; ++tries) {
        if (env.ir && env.ir->IrRead(walk.JigPort(), size, slot.readBackImage) == kIrAck)
            return true;
        env.Log(Format(": Retry(%d)!!!", tries));
    }
    return false;
}

bool IrVerifySlot(DdcEnvironment& env, JigWalk& walk) {
    EdidSlot& slot = walk.CurrentSlot();
    const int size = std::clamp(slot.imageSize, 0, 256);
    // Counts mismatching rounds, not reads: each round may use all three read tries, so one verify
    // can send up to nine read requests.
    for (int differences = 0;;) {
        if (!IrReadSlot(env, walk)) return false;
        const int at = FirstDifference(slot.readBackImage, slot.workingImage, size);
        if (at < 0) return true;
        const int w = slot.workingImage[at], r = slot.readBackImage[at];
        if (++differences >= kIrCompareTries) {
            // Restored only after the last round, since the earlier rounds still compare against
            // this image.
            walk.RestoreCurrentSlot();
            env.Log(Format(": Error!!! Address(%d): Write(%X), Read(%X)", at, w, r));
            LogConnectionError(env.Ui(), Connection::Infrared);
            return false;
        }
        env.Log(Format(": Retry(%d)!!! Address(%d): Write(%X), Read(%X)", 0, at, w, r));
    }
}

}  // namespace orvane::bus
