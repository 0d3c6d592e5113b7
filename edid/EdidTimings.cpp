/*
 * Decodes the established-timing bits and the two-byte standard timings, and formats the latter.
 * DecodeStandardTiming handles a single pair and is told the aspect rule by its caller;
 * DecodeStandardTimings works that rule out once from the block and applies it to the base block's
 * pairs. The two line functions differ only in the blanks before '@'.
 */
#include "edid/EdidTimings.h"

#include "core/Texts.h"

namespace orvane {

namespace {

constexpr std::size_t kStandardTimingsStart = 38;
constexpr int kStandardTimingPairs = 8;

}  // namespace

std::array<bool, kEstablishedTimingCount> DecodeEstablishedTimings(EdidBytes block) {
    std::array<bool, kEstablishedTimingCount> supported{};
    for (std::size_t i = 0; i < kEstablishedTimings.size(); ++i) {
        const EstablishedTiming& t = kEstablishedTimings[i];
        supported[i] = (BlockByte(block, std::size_t(t.byte)) & t.mask) != 0;
    }
    return supported;
}

bool AspectZeroIsSixteenTen(EdidBytes block) {
    const unsigned version = BlockByte(block, 18), revision = BlockByte(block, 19);
    // Revision counts only within version 1: 1.3 passes, 1.2 does not, and 2.0 does.
    return version > 1 || (version == 1 && revision >= 3);
}

std::optional<StandardTiming> DecodeStandardTiming(unsigned first, unsigned second,
                                                   bool sixteenTen) {
    if (first == 0 || first == 1) return std::nullopt;
    StandardTiming t;
    // First byte 0x81 gives 129 * 8 + 248 = 1280. With the smallest used value, 2, the width is
    // 264.
    t.width = int(first) * 8 + 248;
    // Heights use whole-number division and round down: width 1368 at 16:9 gives 769, not 769.5.
    // For 1280 and second byte 0x80 the result is 1024 lines at 60 Hz.
    switch ((second >> 6) & 3) {
        case 0:
            t.height = sixteenTen ? t.width * 10 / 16 : t.width;
            break;
        case 1:
            t.height = t.width * 3 / 4;
            break;
        case 2:
            t.height = t.width * 4 / 5;
            break;
        default:
            t.height = t.width * 9 / 16;
            break;
    }
    // Six bits above a base of 60, so the range is 60..123 Hz.
    t.refresh = int(second & 0x3F) + 60;
    return t;
}

std::vector<StandardTiming> DecodeStandardTimings(EdidBytes block) {
    std::vector<StandardTiming> timings;
    const bool sixteenTen = AspectZeroIsSixteenTen(block);
    for (int i = 0; i < kStandardTimingPairs; ++i) {
        const std::size_t at = kStandardTimingsStart + std::size_t(i) * 2;
        // Unused pairs are skipped, so a position in the result need not match the pair's number
        // in the block.
        if (auto t =
                DecodeStandardTiming(BlockByte(block, at), BlockByte(block, at + 1), sixteenTen))
            timings.push_back(*t);
    }
    return timings;
}

std::string StandardTimingLine(const StandardTiming& t) {
    const bool wide = t.width >= 1000, tall = t.height >= 1000;
    const char* format = wide && tall ? "%dx%d @%dHz "
                         : wide       ? "%dx%d   @%dHz "
                         : tall       ? "%dx%d    @%dHz "
                                      : "%dx%d     @%dHz ";
    return Format(format, t.width, t.height, t.refresh);
}

std::string DescriptorStandardTimingLine(const StandardTiming& t) {
    // Counts the four-digit sizes, so it does not matter which of the two is long, whereas
    // StandardTimingLine tells wide from tall.
    const int large = (t.width >= 1000) + (t.height >= 1000);
    const char* at = large == 2 ? " @%dHz " : large == 1 ? "  @%dHz " : "   @%dHz ";
    return Format("%dx%d", t.width, t.height) + Format(at, t.refresh);
}

}  // namespace orvane
