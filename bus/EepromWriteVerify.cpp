// The write station's EEPROM routine: every loaded slot written in 8-byte pages, then every
// slot read back byte by byte and compared with the image.
#include <algorithm>

#include "bus/DdcOperations.h"
#include "bus/DdcTransaction.h"
#include "core/Texts.h"

namespace orvane::bus {

namespace {
constexpr int kPageBytes = 8;
constexpr int kPageRetries = 5;
constexpr int kByteRetries = 3;
}  // namespace

bool DdcOperations::WriteSlotPages() {
    EdidSlot& slot = CurrentSlot();
    const int pages = std::clamp(slot.imageSize, 0, 256) / kPageBytes;
    for (int k = 0; k < pages; ++k) {
        const int base = k * kPageBytes;
        int retries = 0;
        for (;;) {
            std::uint32_t data[kPageBytes];
            for (int i = 0; i < kPageBytes; ++i)
                data[i] = std::uint32_t(slot.workingImage[base + i]);
            const int result =
                DdcTransaction(Bus(), Ui(), std::uint32_t(base), data, kModePageWrite);
            if (result != kTransactionDone) {
                RestoreCurrentSlot();
                Log(Format(": Error !!!! Address: %d   Retry(%d)", k, retries));
                LogConnectionError(-result);
                return false;
            }
            Bus().Delay(20);
            if (SaveKind() != 2) break;

            // Models that keep their EDID in the microcontroller as well: check the page now.
            bool pageGood = true;
            for (int i = 0; i < kPageBytes; ++i) {
                std::uint32_t value = 0;
                const int read =
                    DdcTransaction(Bus(), Ui(), std::uint32_t(base + i), &value, kModeByteRead);
                if (read == kTransactionDone && int(value & 0xFF) == slot.workingImage[base + i])
                    continue;
                ++retries;
                if (retries >= kPageRetries) {
                    RestoreCurrentSlot();
                    Log(Format(": Error !!!! Address: %d   Retry(%d) ret=%d", base + i, retries,
                               read));
                    if (read != kTransactionDone) LogConnectionError(-read);
                    return false;
                }
                Log(Format(": Retry(%d) !!!! Address: %d", retries, base + i));
                Bus().Delay(600);
                pageGood = false;
                break;
            }
            if (pageGood) break;
        }
    }
    return true;
}

bool DdcOperations::VerifySlotBytes() {
    EdidSlot& slot = CurrentSlot();
    const int size = std::clamp(slot.imageSize, 0, 256);
    int retries = 0;
    for (int i = 0; i < size;) {
        slot.readBackImage[i] = 0;
        std::uint32_t value = 0;
        const int result = DdcTransaction(Bus(), Ui(), std::uint32_t(i), &value, kModeByteRead);
        slot.readBackImage[i] = int(value & 0xFF);
        // A read that failed never counts as a match, whatever its cell holds.
        if (result == kTransactionDone && slot.readBackImage[i] == slot.workingImage[i]) {
            retries = 0;
            ++i;
            continue;
        }
        ++retries;
        if (retries >= kByteRetries) {
            RestoreCurrentSlot();
            Log(Format(": Error!!! Address(%d): Write(%X), Read(%X)", i, slot.workingImage[i],
                       slot.readBackImage[i]));
            if (result != kTransactionDone) LogConnectionError(-result);
            return false;
        }
        Log(Format(": Retry(%d)!!! Address(%d): Write(%X), Read(%X)", retries, i,
                   slot.workingImage[i], slot.readBackImage[i]));
    }
    return true;
}

bool DdcOperations::EepromWriteVerify() {
    EdidPortSelect();
    if (!Infrared()) ProtectionOff();

    // Write phase.
    bool firstSlot = true;
    for (;;) {
        ApplyDigitalSelect();
        LogPart(Format("%s %s EDID Writing(%d byte)...", PortName(JigPort(), false).c_str(),
                       SlotKindText().c_str(), CurrentSlot().imageSize));
        const bool written = Infrared() ? IrWriteSlot(firstSlot) : WriteSlotPages();
        if (!written) return false;
        firstSlot = false;
        Log(": Finish !!!");
        const NextPortResult next = NextPort(PortPhase::Write);
        if (next == NextPortResult::Error) return false;
        if (next == NextPortResult::Done) break;
    }

    EdidPortSelect();
    if (!WriteOsdSerial()) return false;

    if (SaveKind() != 2) {
        Log("[DDC] Delay 1.2 sec");
        Bus().Delay(1200);
    }
    if (env_.model->longDelay) {
        Log("Delay 2.0 sec for Harlo/Venturo Model");
        Bus().Delay(800);
    }

    // Verify phase.
    for (;;) {
        ApplyDigitalSelect();
        LogPart(Format("%s %s EDID Read/Verify...", PortName(JigPort(), false).c_str(),
                       SlotKindText().c_str()));
        const bool verified = Infrared() ? IrVerifySlot() : VerifySlotBytes();
        if (!verified) return false;
        Log(": Good!!!");
        const NextPortResult next = NextPort(PortPhase::Verify);
        if (next == NextPortResult::Error) return false;
        if (next == NextPortResult::Done) break;
    }

    if (env_.model->userDelete && controllerType == 0) return VerifyOsdDigits();
    return true;
}

}  // namespace orvane::bus
