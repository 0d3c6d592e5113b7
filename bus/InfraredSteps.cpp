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
    const int answer =
        env.ir ? env.ir->IrWrite(walk.JigPort(), firstSlot, slot.imageSize, slot.workingImage)
               : kIrError;
    if (answer == kIrAck) return true;
    LogConnectionError(env.Ui(),
                       answer == kIrNoMonitor ? Connection::NoMonitor : Connection::Infrared);
    return false;
}

bool IrVerifySlot(DdcEnvironment& env, JigWalk& walk) {
    EdidSlot& slot = walk.CurrentSlot();
    const int size = std::clamp(slot.imageSize, 0, 256);
    for (int differences = 0;;) {
        int tries = 0;
        while (!env.ir || env.ir->IrRead(walk.JigPort(), size, slot.readBackImage) != kIrAck) {
            ++tries;
            env.Log(Format(": Retry(%d)!!!", tries));
            if (tries >= kIrReadTries) return false;
        }
        const int at = FirstDifference(slot.readBackImage, slot.workingImage, size);
        if (at < 0) return true;
        const int w = slot.workingImage[at], r = slot.readBackImage[at];
        if (++differences >= kIrCompareTries) {
            walk.RestoreCurrentSlot();
            env.Log(Format(": Error!!! Address(%d): Write(%X), Read(%X)", at, w, r));
            LogConnectionError(env.Ui(), Connection::Infrared);
            return false;
        }
        env.Log(Format(": Retry(%d)!!! Address(%d): Write(%X), Read(%X)", 0, at, w, r));
    }
}

}  // namespace orvane::bus
