// A read of the monitor that compares nothing: slot 1's port read into slot 1's read-back
// image, for the steps that need what the monitor holds before it is written.
#include "bus/CompareReadBack.h"
#include "bus/ConnectionTexts.h"
#include "bus/DdcOperations.h"
#include "bus/DdcTransaction.h"
#include "bus/InfraredSteps.h"
#include "core/Texts.h"

namespace orvane::bus {

bool DdcOperations::EepromReadMonitor() {
    walk.EdidPortSelect();
    walk.ApplyDigitalSelect();
    EdidSlot& slot = walk.CurrentSlot();
    env.LogPart(Format("%s %s EDID Read(%d byte)...", PortName(walk.JigPort(), true).c_str(),
                       walk.SlotKindText().c_str(), slot.imageSize));
    if (env.Infrared()) {
        if (!IrReadSlot(env, walk)) {
            LogConnectionError(env.Ui(), Connection::Infrared);
            return false;
        }
    } else if (!ReadBackEeprom(env.bus, env.Ui(), slot)) {
        return false;
    }
    if (!HeaderPresent(slot.readBackImage)) {
        env.Log(": Head Error!!!");
        return false;
    }
    env.Log(": Good !!!");
    return true;
}

}  // namespace orvane::bus
