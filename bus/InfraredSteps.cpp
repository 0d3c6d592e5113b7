// The infrared jig's side of the EDID routines (interface type 3): the adapter carries the
// transfers, the routines keep their order, logs and retries.
#include <algorithm>

#include "bus/DdcOperations.h"
#include "core/Texts.h"

namespace orvane::bus {

namespace {
constexpr int kIrReadTries = 3;
constexpr int kIrCompareTries = 3;
}  // namespace

bool DdcOperations::IrWriteSlot(bool firstSlot) {
    EdidSlot& slot = CurrentSlot();
    const int answer =
        env_.ir ? env_.ir->IrWrite(JigPort(), firstSlot, slot.imageSize, slot.workingImage)
                : kIrError;
    if (answer == kIrAck) return true;
    LogConnectionError(answer == kIrNoMonitor ? kConnectionNoMonitor : kConnectionInfrared);
    return false;
}

bool DdcOperations::IrVerifySlot() {
    EdidSlot& slot = CurrentSlot();
    const int size = std::clamp(slot.imageSize, 0, 256);
    for (int differences = 0;;) {
        int tries = 0;
        while (!env_.ir || env_.ir->IrRead(JigPort(), size, slot.readBackImage) != kIrAck) {
            ++tries;
            Log(Format(": Retry(%d)!!!", tries));
            if (tries >= kIrReadTries) return false;
        }
        const int at = FirstDifference(slot.readBackImage, slot.workingImage, size);
        if (at < 0) return true;
        const int w = slot.workingImage[at], r = slot.readBackImage[at];
        if (++differences >= kIrCompareTries) {
            RestoreCurrentSlot();
            Log(Format(": Error!!! Address(%d): Write(%X), Read(%X)", at, w, r));
            LogConnectionError(kConnectionInfrared);
            return false;
        }
        Log(Format(": Retry(%d)!!! Address(%d): Write(%X), Read(%X)", 0, at, w, r));
    }
}

bool DdcOperations::IrMessage(int expectedLength, int waitMs) {
    message[0] = 0x6E;
    message[1] = ModelSource();
    FinishMessage();
    reply.fill(0);
    replyLength = 0;
    if (!env_.ir) return false;
    return env_.ir->IrCommand(std::span(message.data(), MessageLength()), expectedLength, waitMs,
                              std::span(reply.data(), reply.size()));
}

}  // namespace orvane::bus
