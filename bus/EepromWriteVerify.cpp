// The write station's EEPROM routine: every loaded slot written in 8-byte pages, then every
// slot read back byte by byte and compared with the image.
#include <algorithm>

#include "bus/ConnectionTexts.h"
#include "bus/DdcOperations.h"
#include "bus/DdcTransaction.h"
#include "bus/InfraredSteps.h"
#include "core/Texts.h"

namespace orvane::bus {

namespace {

constexpr int kPageBytes = 8;
constexpr int kPageRetries = 5;
constexpr int kByteRetries = 3;

// The current slot's pages; with the microcontroller as well, each page is read back at once.
bool WriteSlotPages(DdcEnvironment& env, JigWalk& walk) {
    EdidSlot& slot = walk.CurrentSlot();
    BusAccess& bus = env.bus;
    // Only whole pages are written, at most 32: a 128-byte image gives 16, with bases 0, 8 and so
    // on up to 120.
    const int pages = std::clamp(slot.imageSize, 0, 256) / kPageBytes;
    for (int k = 0; k < pages; ++k) {
        const int base = k * kPageBytes;
        // Counts the read-back misses of this page across its rewrites.
        int retries = 0;
        for (;;) {
            std::uint32_t data[kPageBytes];
            for (int i = 0; i < kPageBytes; ++i)
                data[i] = std::uint32_t(slot.workingImage[base + i]);
            const int result =
                DdcTransaction(bus, env.Ui(), std::uint32_t(base), data, kModePageWrite);
            // A failed write ends the slot at once; the retries are only for pages that read back
            // wrong. The number logged here is the page, so 3 stands for bytes 24 to 31.
            if (result != kTransactionDone) {
                walk.RestoreCurrentSlot();
                env.Log(Format(": Error !!!! Address: %d   Retry(%d)", k, retries));
                LogTransactionFailure(env.Ui(), result, env.bus);
                return false;
            }
            bus.Delay(20);
            if (env.model.saveKind != SaveKind::Both) break;

            // Models that keep their EDID in the microcontroller as well: check the page now.
            bool pageGood = true;
            // A failed read is a miss just like a wrong value. Misses one to four wait 600 ms and
            // have the whole page written again, and the fifth gives up, so a page is written five
            // times at most.
            for (int i = 0; i < kPageBytes; ++i) {
                std::uint32_t value = 0;
                const int read =
                    DdcTransaction(bus, env.Ui(), std::uint32_t(base + i), &value, kModeByteRead);
                if (read == kTransactionDone && int(value & 0xFF) == slot.workingImage[base + i])
                    continue;
                ++retries;
                if (retries >= kPageRetries) {
                    walk.RestoreCurrentSlot();
                    env.Log(Format(": Error !!!! Address: %d   Retry(%d) ret=%d", base + i, retries,
                                   read));
                    if (read != kTransactionDone) LogTransactionFailure(env.Ui(), read, env.bus);
                    return false;
                }
                env.Log(Format(": Retry(%d) !!!! Address: %d", retries, base + i));
                bus.Delay(600);
                pageGood = false;
                break;
            }
            if (pageGood) break;
        }
    }
    return true;
}

// The current slot read back byte by byte, each byte up to three times.
bool VerifySlotBytes(DdcEnvironment& env, JigWalk& walk) {
    EdidSlot& slot = walk.CurrentSlot();
    const int size = std::clamp(slot.imageSize, 0, 256);
    int retries = 0;
    // The index moves on only after a match, which also clears the count. The third miss in a row
    // on one byte gives up, so single misses on different bytes do not add up.
    for (int i = 0; i < size;) {
        slot.readBackImage[i] = 0;
        std::uint32_t value = 0;
        const int result =
            DdcTransaction(env.bus, env.Ui(), std::uint32_t(i), &value, kModeByteRead);
        // Stored before the comparison because the log lines below print it, and VerifyOsdDigits
        // later takes its expected digits from slot 1's cells.
        slot.readBackImage[i] = int(value & 0xFF);
        // A read that failed never counts as a match, whatever its cell holds.
        if (result == kTransactionDone && slot.readBackImage[i] == slot.workingImage[i]) {
            retries = 0;
            ++i;
            continue;
        }
        ++retries;
        if (retries >= kByteRetries) {
            walk.RestoreCurrentSlot();
            env.Log(Format(": Error!!! Address(%d): Write(%X), Read(%X)", i, slot.workingImage[i],
                           slot.readBackImage[i]));
            if (result != kTransactionDone) LogTransactionFailure(env.Ui(), result, env.bus);
            return false;
        }
        env.Log(Format(": Retry(%d)!!! Address(%d): Write(%X), Read(%X)", retries, i,
                       slot.workingImage[i], slot.readBackImage[i]));
    }
    return true;
}

}  // namespace

// Writes all slots before it verifies the first; the OSD step and the waits lie between the two
// walks. A failure in a walk or in the OSD write ends the routine with false and leaves the later
// steps undone.
bool DdcOperations::EepromWriteVerify() {
    walk.EdidPortSelect();
    // Sent before the first page goes out; ProtectionOff itself returns at once for a model that
    // is not an EEPROM model.
    if (!env.Infrared()) display.ProtectionOff();

    // Write phase.
    bool firstSlot = true;
    for (;;) {
        walk.ApplyDigitalSelect();
        env.LogPart(Format("%s %s EDID Writing(%d byte)...",
                           PortName(walk.JigPort(), false).c_str(), walk.SlotKindText().c_str(),
                           walk.CurrentSlot().imageSize));
        const bool written =
            env.Infrared() ? IrWriteSlot(env, walk, firstSlot) : WriteSlotPages(env, walk);
        if (!written) return false;
        firstSlot = false;
        env.Log(": Finish !!!");
        const NextPortResult next = walk.NextPort(PortPhase::Write);
        if (next == NextPortResult::Error) return false;
        if (next == NextPortResult::Done) break;
    }

    // The write walk has gone on to its end, so the port is selected anew for the OSD step and the
    // verify walk.
    walk.EdidPortSelect();
    if (!display.WriteOsdSerial()) return false;

    // On the wired jig, SaveKind::Both models have had each page read back during writing; they
    // skip this wait.
    if (env.model.saveKind != SaveKind::Both) {
        env.Log("[DDC] Delay 1.2 sec");
        env.bus.Delay(1200);
    }
    // Adds 800 ms to the 1200 ms above, which together make the 2.0 s of the log text.
    if (env.model.longDelay) {
        env.Log("Delay 2.0 sec for Harlo/Venturo Model");
        env.bus.Delay(800);
    }

    // Verify phase.
    for (;;) {
        walk.ApplyDigitalSelect();
        env.LogPart(Format("%s %s EDID Read/Verify...", PortName(walk.JigPort(), false).c_str(),
                           walk.SlotKindText().c_str()));
        const bool verified = env.Infrared() ? IrVerifySlot(env, walk) : VerifySlotBytes(env, walk);
        if (!verified) return false;
        env.Log(": Good!!!");
        const NextPortResult next = walk.NextPort(PortPhase::Verify);
        if (next == NextPortResult::Error) return false;
        if (next == NextPortResult::Done) break;
    }

    // In WriteOsdSerial, type 0 leads to the user delete and not to the serial message. The digits
    // are checked last because VerifyOsdDigits needs slot 1's read-back image, which
    // VerifySlotBytes fills on the wired jig.
    if (env.model.userDelete && display.controllerType == 0) return display.VerifyOsdDigits();
    return true;
}

}  // namespace orvane::bus
