// The reading station's EEPROM routine: every loaded slot read back and compared field by
// field with the image the monitor should hold.
#include <algorithm>

#include "bus/CompareReadBack.h"
#include "bus/DdcOperations.h"
#include "bus/DdcTransaction.h"
#include "core/Texts.h"

namespace orvane::bus {

namespace {
constexpr int kCompareRetries = 3;
}

int DdcOperations::ReadSlotBytes() {
    EdidSlot& slot = CurrentSlot();
    const int size = std::clamp(slot.imageSize, 0, 256);
    for (int i = 0; i < size; ++i) {
        slot.readBackImage[i] = 0;
        std::uint32_t value = 0;
        const int result = DdcTransaction(Bus(), Ui(), std::uint32_t(i), &value, kModeByteRead);
        if (result != kTransactionDone) return result;
        slot.readBackImage[i] = int(value & 0xFF);
    }
    return kTransactionDone;
}

bool DdcOperations::EepromReadCompare() {
    EdidPortSelect();
    for (;;) {
        int retries = 0;
        ApplyDigitalSelect();
        const std::string kind = SlotKindText();
        LogPart(Format(
            kind == "Analog" ? "%s %s EDID Verfy(%d byte)..." : "%s %s EDID Verify(%d byte)...",
            PortName(JigPort(), true).c_str(), kind.c_str(), CurrentSlot().imageSize));

        const auto readSlot = [&]() -> bool {
            if (Infrared()) return IrVerifySlot();
            const int result = ReadSlotBytes();
            if (result != kTransactionDone) {
                Log(": Read Error!!!");
                LogConnectionError(-result);
                return false;
            }
            if (!HeaderPresent(CurrentSlot().readBackImage)) {
                Log(": Head Error!!!");
                return false;
            }
            return true;
        };
        if (!readSlot()) return false;

        if (QcStation()) {
            const TypedSettings& s = *env_.settings;
            const int buyer = env_.serial->buyerIndex;
            if (s.autoModelChange == AutoModelChangeMode::ModelAndWeek && !s.snWeekFix &&
                (buyer == 5 || buyer == 6 || buyer == 7) && env_.weekByBarcode) {
                env_.weekByBarcode();
            }
            EdidContext ctx = MakeEdidContext();
            AdoptMonitorSerial(ctx, *env_.serial, slotIndex_ + 1);
        }

        while (!CompareReadBack(*env_.edid, slotIndex_, retries >= 2, Ui())) {
            if (Infrared() || retries >= kCompareRetries) {
                if (QcStation()) RestoreCurrentSlot();
                return false;
            }
            ++retries;
            if (!readSlot()) return false;
        }
        Log(": Good !!!");

        const NextPortResult next = NextPort(PortPhase::Read);
        if (next == NextPortResult::Error) return false;
        if (next == NextPortResult::Done) return true;
    }
}

}  // namespace orvane::bus
