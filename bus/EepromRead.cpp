// A read of the monitor that compares nothing: slot 1's port read into slot 1's read-back
// image, for the steps that need what the monitor holds before it is written.
#include <algorithm>

#include "bus/CompareReadBack.h"
#include "bus/ConnectionTexts.h"
#include "bus/DdcOperations.h"
#include "bus/DdcTransaction.h"
#include "core/Texts.h"

namespace orvane::bus {

namespace {

constexpr int kIrReadTries = 3;

bool ReadOverInfrared(DdcEnvironment& env, const JigWalk& walk) {
    EdidSlot& slot = walk.CurrentSlot();
    const int size = std::clamp(slot.imageSize, 0, 256);
    for (int tries = 1; tries <= kIrReadTries; ++tries) {
        if (env.ir && env.ir->IrRead(walk.JigPort(), size, slot.readBackImage) == kIrAck)
            return true;
        env.Log(Format(": Retry(%d)!!!", tries));
    }
    LogConnectionError(env.Ui(), Connection::Infrared);
    return false;
}

}  // namespace

bool DdcOperations::EepromReadMonitor() {
    walk.EdidPortSelect();
    walk.ApplyDigitalSelect();
    EdidSlot& slot = walk.CurrentSlot();
    env.LogPart(Format("%s %s EDID Read(%d byte)...", PortName(walk.JigPort(), true).c_str(),
                       walk.SlotKindText().c_str(), slot.imageSize));
    if (env.Infrared() ? !ReadOverInfrared(env, walk) : !ReadBackEeprom(env.bus, env.Ui(), slot))
        return false;
    if (!HeaderPresent(slot.readBackImage)) {
        env.Log(": Head Error!!!");
        return false;
    }
    env.Log(": Good !!!");
    return true;
}

}  // namespace orvane::bus
