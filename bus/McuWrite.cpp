// The microcontroller's EDID: slot 1's base block written in eight 16-byte messages and read
// back, from the microcontroller itself for models that keep it in both places.
#include <algorithm>

#include "bus/CompareReadBack.h"
#include "bus/ConnectionTexts.h"
#include "bus/DdcOperations.h"
#include "bus/DdcTransaction.h"
#include "core/Texts.h"

namespace orvane::bus {

namespace {
constexpr int kChunks = 8;
constexpr int kChunkBytes = 16;
constexpr int kMcuVerifyRetries = 3;
}  // namespace

// Stops at the first message that fails and verifies only after all of them have gone out. Either
// failure restores slot 1's working image from its saved copy before false is returned.
bool DdcOperations::McuWrite() {
    EdidSlot& slot1 = env.edid.slots[0];
    env.LogPart("[DDC] MCU Writing ...");
    for (int k = 0; k < kChunks; ++k) {
        std::uint8_t payload[2 + kChunkBytes];
        payload[0] = 0x69;
        // Only the low byte of the address is sent, so it wraps: with mcuAddress 0xF0, chunk 0
        // goes to 0xF0 and chunk 1 to 0x00.
        payload[1] = static_cast<std::uint8_t>((env.model.mcuAddress + 16u * k) & 0xFF);
        for (int i = 0; i < kChunkBytes; ++i) {
            payload[2 + i] = static_cast<std::uint8_t>(slot1.workingImage[kChunkBytes * k + i]);
        }
        display.SetMessage(display.ModelSource(), payload);
        if (!display.DisplayCommand(DisplayCommandKind::McuWrite)) {
            env.Log(": Error!!");
            RestoreWorkingImage(env.edid, 1);
            return false;
        }
        env.bus.Delay(15);
    }
    env.Log(": Finish !!!");
    env.bus.Delay(300);
    if (!McuReadVerify()) {
        RestoreWorkingImage(env.edid, 1);
        return false;
    }
    return true;
}

// Reads one byte per transaction and compares the whole range afterwards. A failed transaction or
// a missing header ends it at once; only a mismatch earns another pass.
bool DdcOperations::McuReadVerify() {
    EdidSlot& slot1 = env.edid.slots[0];
    const bool fromMcu = env.model.saveKind == SaveKind::Both;
    // With SaveKind::Both, addresses 128 to 255 are read in MCU mode but stored from index 0, so
    // address 130 is compared with byte 2 of the working image. Otherwise the EEPROM is read from
    // address 0 up to the image size.
    const int start = fromMcu ? 128 : 0;
    const int length = fromMcu ? 128 : std::clamp(slot1.imageSize, 0, 256);
    const std::uint8_t mode = fromMcu ? kModeMcuRead : kModeByteRead;
    env.LogPart(fromMcu ? "[DDC] MCU Read/Verify ..." : "[DDC] EEPROM Read/Verify ...");

    for (int retries = 0;;) {
        for (int i = 0; i < length; ++i) {
            std::uint32_t value = 0;
            const int result =
                DdcTransaction(env.bus, env.Ui(), std::uint32_t(start + i), &value, mode);
            if (result != kTransactionDone) {
                env.Log(": Read Error!!!");
                LogTransactionFailure(env.Ui(), result, env.bus);
                return false;
            }
            slot1.readBackImage[i] = int(value & 0xFF);
        }
        if (!HeaderPresent(slot1.readBackImage)) {
            env.Log(": Head Error!!!");
            return false;
        }
        // Done on every pass, after the header is confirmed and before the comparison.
        if (env.QcStation()) {
            EdidContext ctx = env.MakeEdidContext();
            AdoptMonitorSerial(ctx, env.serial, 1);
        }

        const int differs = FirstDifference(slot1.readBackImage, slot1.workingImage, length);
        if (differs < 0) break;
        ++retries;
        const int w = slot1.workingImage[differs], r = slot1.readBackImage[differs];
        // The third mismatch fails, so the log shows at most Retry(1) and Retry(2) before the
        // error.
        if (retries >= kMcuVerifyRetries) {
            env.Log(Format(": Verify Error!!! Address(%d): W[%.2X], R[%.2X]", differs, w, r));
            return false;
        }
        env.Log(Format(": Retry(%d) Verify !!!! Address(%d): W[%.2X], R[%.2X]", retries, differs, w,
                       r));
        // Puts the saved copy back, so the next pass adopts the serial into a fresh image.
        if (env.QcStation()) RestoreWorkingImage(env.edid, 1);
    }
    env.Log(": Good!!!");
    return true;
}

}  // namespace orvane::bus
