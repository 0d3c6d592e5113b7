/*
 * Computes, checks and repairs the checksum cells 127 and 255 of the slots' images.
 * VerifyChecksums compares the stored cells with BlockChecksum and, if the operator agrees, has
 * FixChecksums rewrite them. Each sum covers 127 cells, so the stored checksum stays out of its
 * own calculation.
 */
#include "edid/Checksums.h"

#include <algorithm>

#include "core/Texts.h"
#include "edid/EdidTexts.h"

namespace orvane {

namespace {
// A sum of 500 leaves 244 and gives 12. A remainder of 0 is handled apart because 256 would not
// fit in a byte.
int ChecksumOfSum(int sum) {
    sum &= 0xFF;
    return sum == 0 ? 0 : 256 - sum;
}
}  // namespace

int BlockChecksum(EdidBytes image, int base) {
    int sum = 0;
    for (int i = std::max(base, 0); i < base + 127 && i < int(image.size()); ++i) sum += image[i];
    return ChecksumOfSum(sum);
}

int BlockChecksum(const EdidImage& image, int base) {
    int sum = 0;
    for (int i = base; i < base + 127; ++i) sum += image[static_cast<std::size_t>(i)];
    return ChecksumOfSum(sum);
}

std::string ChecksumText(EdidBytes image) {
    const unsigned last = image.empty() ? 0u : image.back();
    return Format("0x%.2X", last);
}

void FixChecksums(EdidState& state, int which) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // which counts from 0 and slot from 1; a value outside 0..3 matches no slot and changes
        // nothing.
        if (which != 3 && which != slot - 1) continue;
        EdidImage& image = state.Slot(slot).workingImage;
        image[127] = BlockChecksum(image, 0);
        image[255] = BlockChecksum(image, 128);
    }
}

bool VerifyChecksums(EdidContext& ctx) {
    EdidState& state = ctx.edid;
    bool allAgree = true;
    for (const EdidSlot& slot : state.slots) {
        if (slot.workingImage[127] != BlockChecksum(slot.workingImage, 0) ||
            slot.workingImage[255] != BlockChecksum(slot.workingImage, 128))
            allAgree = false;
    }
    if (allAgree) return true;

    const MsgAnswer answer = ctx.ui.MessageBox(edid_texts::kChecksumPrompt.In(ctx.language),
                                               kStationBoxTitle, MsgButtons::YesNo);
    if (answer == MsgAnswer::Yes) {
        FixChecksums(state, 3);
        // Only the two checksum cells are copied; the other cells of the file image stay as they
        // were.
        for (EdidSlot& slot : state.slots) {
            slot.fileImage[127] = slot.workingImage[127];
            slot.fileImage[255] = slot.workingImage[255];
        }
        return true;
    }

    ctx.ui.AppendLog(edid_texts::kChecksumRefused.In(ctx.language), true);
    ctx.ui.ShowVerdict(17);
    // A refusal leaves the working images as they are.
    for (EdidSlot& slot : state.slots) {
        slot.fileName.clear();
        slot.fileImage.fill(0);
    }
    return false;
}

}  // namespace orvane
