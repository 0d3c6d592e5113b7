/*
 * Compares a slot's read-back image with its working image from byte 8 on, in field ranges taken
 * in ascending order. The search stops at the first range that differs, and only that one is
 * logged, with its text built from both images. The slots are only read. Two smaller helpers work
 * on bare images: one tests the fixed header, the other finds a differing index.
 */
#include "bus/CompareReadBack.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/Texts.h"

namespace orvane {

namespace {

enum class Field { Manufacturer, Product, Serial, Week, Etc, Checksum };

struct FieldRange {
    Field field;
    int first, last;  // inclusive
};

bool Differs(const EdidImage& a, const EdidImage& b, int first, int last) {
    for (int i = first; i <= last; ++i) {
        if (a[i] != b[i]) return true;
    }
    return false;
}

// The byte offsets repeat the ranges set in CompareReadBack; change both together.
std::string Report(Field field, const EdidImage& w, const EdidImage& r) {
    switch (field) {
        case Field::Manufacturer:
            return Format("[DDC Result] MANUFACTURE error:  Orig.(%.2X%.2X) != Read(%.2X%.2X)",
                          w[8], w[9], r[8], r[9]);
        case Field::Product:
            return Format("[DDC Result] PRODUCT code error:  Orig.(%.2X%.2X) != Read(%.2X%.2X)",
                          w[10], w[11], r[10], r[11]);
        case Field::Serial:
            return Format(
                "[DDC Result] SERIAL NO error:  Orig.(0x%.2X 0x%.2X 0x%.2X 0x%.2X) != "
                "Read(0x%.2X 0x%.2X 0x%.2X 0x%.2X)",
                w[12], w[13], w[14], w[15], r[12], r[13], r[14], r[15]);
        case Field::Week:
            return Format("[DDC Result] YEAR/WEEK error:  Orig.:(%d %d) != Read((%d %d)", w[16],
                          w[17], r[16], r[17]);
        case Field::Etc:
            return "[DDC Result]  ........... Etc. Data ERROR ............!!";
        case Field::Checksum:
            return "[DDC Result]  ........... CheckSUM  ERROR ............!!";
    }
    return {};
}

}  // namespace

bool CompareReadBack(const EdidState& edid, int slotIndex, bool report, OperatorSurface& ui) {
    // A bad slot index gives the same false as a difference, but logs nothing even with report
    // set.
    if (slotIndex < 0 || slotIndex >= kSlotCount) return false;
    const EdidSlot& slot = edid.slots[static_cast<std::size_t>(slotIndex)];
    // Clamping keeps the last index between 127 and 255: a size of 0 is compared as 128 bytes, 300
    // as 256.
    const int length = std::clamp(slot.imageSize, 128, 256);
    // At length 128 Etc covers 18 to 126 and Checksum is byte 127. At 256 Etc runs to 254, so a
    // difference at byte 127 is reported as Etc, not Checksum.
    const FieldRange fields[] = {
        {Field::Manufacturer, 8, 9},  {Field::Product, 10, 11},
        {Field::Serial, 12, 15},      {Field::Week, 16, 17},
        {Field::Etc, 18, length - 2}, {Field::Checksum, length - 1, length - 1},
    };
    for (const FieldRange& f : fields) {
        if (!Differs(slot.workingImage, slot.readBackImage, f.first, f.last)) continue;
        if (report) {
            // The week line has always carried its own spelling of the outcome.
            ui.AppendLog(f.field == Field::Week ? ": NG! !!" : ": NG !!!", true);
            ui.AppendLog(Report(f.field, slot.workingImage, slot.readBackImage), true);
            ui.AppendLog(LogSeparator(), true);
        }
        return false;
    }
    return true;
}

bool HeaderPresent(const EdidImage& image) {
    static constexpr int kHeader[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    return std::equal(std::begin(kHeader), std::end(kHeader), image.begin());
}

// The caller keeps length within both images; a length of 0 or less gives -1.
int FirstDifference(const EdidImage& a, const EdidImage& b, int length) {
    for (int i = 0; i < length; ++i) {
        if (a[i] != b[i]) return i;
    }
    return -1;
}

}  // namespace orvane
