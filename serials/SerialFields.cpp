/*
 * Writes serials into the working images and takes over a serial the monitor already carries. The
 * Write functions stamp all slots alike and leave the checksums alone, so these must be brought up
 * to date before an image is used. AdoptMonitorSerial works on one slot: it saves the working
 * image, copies the serial's cells from the read-back image, then fixes the checksums itself.
 * RestoreWorkingImage brings back what was saved.
 */
#include "serials/SerialFields.h"

#include <algorithm>
#include <cstdint>

#include "edid/Checksums.h"
#include "edid/Week.h"
#include "serials/BuyerTable.h"

namespace orvane {

namespace {

// Limits the copy length to 0..256 whatever size the slot states.
int CellsOf(const EdidSlot& slot) {
    return std::clamp(slot.imageSize, 0, 256);
}

// Both ends are copied: 12 to 15 moves four cells.
void CopyCells(const EdidImage& from, EdidImage& to, int first, int last) {
    for (int i = first; i <= last; ++i) to[i] = from[i];
}

}  // namespace

// The first tagged descriptor wins. Callers must test for -1 before using the result as an index.
int SerialDescriptorStart(const EdidImage& image) {
    for (int start : kDescriptorStarts) {
        if (image[start + 3] == kSerialDescriptorTag) return start;
    }
    return -1;
}

void WriteSerialField(EdidState& edid, int b12, int b13, int b14, int b15) {
    for (EdidSlot& slot : edid.slots) {
        EdidImage& image = slot.workingImage;
        image[kSerialFieldStart] = b12 & 0xFF;
        image[kSerialFieldStart + 1] = b13 & 0xFF;
        image[kSerialFieldStart + 2] = b14 & 0xFF;
        image[kSerialFieldStart + 3] = b15 & 0xFF;
    }
}

void DigitsToSerialField(EdidState& edid, std::string_view digits) {
    std::uint32_t value = 0;
    // The text must hold digits only, as nothing is checked here. "1234" is 0x04D2, so byte 12
    // gets 0xD2 and byte 13 gets 0x04. An empty text gives 0, and values from 2^32 on wrap round.
    for (char c : digits) value = value * 10u + static_cast<std::uint32_t>(c - '0');
    WriteSerialField(edid, value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF,
                     (value >> 24) & 0xFF);
}

void WriteSerialText(EdidState& edid, std::string_view label, int count, int offset) {
    count = std::clamp(count, 0, kDescriptorTextLength);
    for (EdidSlot& slot : edid.slots) {
        EdidImage& image = slot.workingImage;
        const int start = SerialDescriptorStart(image);
        if (start < 0) continue;
        const int text = start + kDescriptorTextOffset;
        for (int i = 0; i < count; ++i) {
            // Positions outside the label become blanks: "ABC" with offset 1 and count 4 writes
            // 'B', 'C' and two blanks. The sign of offset + i is tested separately because a
            // negative sum turns into a huge index here.
            const std::size_t at = static_cast<std::size_t>(offset + i);
            image[text + i] =
                offset + i >= 0 && at < label.size() ? static_cast<unsigned char>(label[at]) : 0x20;
        }
        // A shorter text is ended by a line feed and filled with blanks, which also clears the
        // rest of a longer earlier serial. A text of full length has no room for the line feed and
        // goes without.
        if (count < kDescriptorTextLength) {
            image[text + count] = 0x0A;
            for (int i = count + 1; i < kDescriptorTextLength; ++i) image[text + i] = 0x20;
        }
    }
}

void WriteSerialTextByte(EdidState& edid, int index, int value) {
    if (index < 0 || index >= kDescriptorTextLength) return;
    for (EdidSlot& slot : edid.slots) {
        EdidImage& image = slot.workingImage;
        const int start = SerialDescriptorStart(image);
        if (start >= 0) image[start + kDescriptorTextOffset + index] = value & 0xFF;
    }
}

// Cells beyond the slot's image size keep their present values, and an invalid slot changes
// nothing.
void RestoreWorkingImage(EdidState& edid, int slot) {
    if (!EdidState::ValidSlot(slot)) return;
    EdidSlot& s = edid.Slot(slot);
    const int n = CellsOf(s);
    std::copy_n(s.savedImage.begin(), n, s.workingImage.begin());
}

void AdoptMonitorSerial(EdidContext& ctx, SerialState& serial, int slot) {
    if (!EdidState::ValidSlot(slot)) return;
    EdidSlot& s = ctx.edid.Slot(slot);
    const EdidImage& read = s.readBackImage;
    EdidImage& work = s.workingImage;

    // The save must come before the first copy, or a later restore would bring back the monitor's
    // serial instead of the image as it was.
    std::copy_n(work.begin(), CellsOf(s), s.savedImage.begin());
    CopyCells(read, work, kSerialFieldStart, kSerialFieldStart + 3);

    // Extension date bytes, stamped under the same mark by the week step.
    if ((read[131] & 0xC0) == 0xC0) CopyCells(read, work, 132, 134);

    if (serial.colourDataMode) {
        // The same mark in byte 12 that the display text tests. It makes the buyer HpNew, while a
        // two-coefficient buyer without the mark shares the cell layout but stays as it is.
        const bool hpColour = (read[12] & 0xF0) == 0xF0;
        if (hpColour || TwoCoefficientLayout(serial.buyerIndex)) {
            CopyCells(read, work, 23, 23);
            CopyCells(read, work, 25, 32);
            CopyCells(read, work, 114, 125);
            if (hpColour) serial.buyerIndex = buyer::HpNew;
        } else {
            CopyCells(read, work, 25, 32);
            CopyCells(read, work, 78, 83);
            CopyCells(read, work, 96, 107);
            // These cells are blanked, not copied, so no old text remains behind the six taken
            // from the monitor.
            for (int i = 84; i <= 89; ++i) work[i] = 0x20;
        }
    }

    // The text goes to the position it has in the read-back image; the working image's own
    // descriptor is not looked up, and the tag is not copied.
    const int readSerial = SerialDescriptorStart(read);
    if (readSerial >= 0) {
        const int text = readSerial + kDescriptorTextOffset;
        CopyCells(read, work, text, text + kDescriptorTextLength - 1);
    }

    // Without the fix the working image keeps its own week and year. The year byte counts from
    // 1990, so 10 is shown as 2000.
    if (ctx.snWeekFix) {
        CopyCells(read, work, kWeekByte, kYearByte);
        ShowWeekField(ctx, WeekText(work[kWeekByte], work[kYearByte] + 1990));
    }

    // The unit serial text follows the monitor's own serial descriptor(s).
    for (int start : kDescriptorStarts) {
        if (read[start + 3] != kSerialDescriptorTag) continue;
        // Clearing inside the loop means the last tagged descriptor decides the text. With none
        // tagged, the earlier text stays.
        serial.unitSerialText.clear();
        const int text = start + kDescriptorTextOffset;
        int k = kDescriptorTextLength;
        for (int i = 0; i < kDescriptorTextLength; ++i) {
            if (read[text + i] == 0x0A) {
                k = i;
                break;
            }
        }
        // These two buyers are told apart by serial length, 9 characters for Icl and 10 for
        // FujiSie. Other lengths keep the current buyer.
        if (serial.buyerIndex == buyer::FujiSie && k == 9) {
            serial.buyerIndex = buyer::Icl;
        } else if (serial.buyerIndex == buyer::Icl && k == 10) {
            serial.buyerIndex = buyer::FujiSie;
        }
        for (int i = 0; i < k; ++i)
            serial.unitSerialText.push_back(static_cast<char>(read[text + i]));
    }

    // Comes last, since the cells copied above change the sums. FixChecksums takes a slot number
    // one lower than Slot does.
    FixChecksums(ctx.edid, slot - 1);
}

}  // namespace orvane
