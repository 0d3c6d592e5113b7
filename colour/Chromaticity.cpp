#include "colour/Chromaticity.h"

namespace orvane {

namespace {
// High byte and the two low bits (at shift) of the low-bits byte.
int TenBits(const EdidImage& image, int highByte, int lowBitsByte, int shift) {
    return ((image[highByte] & 0xFF) << 2) | ((image[lowBitsByte] >> shift) & 3);
}
}  // namespace

int CoordinateThousandths(int tenBits) { return (tenBits * 1000 + 511) / 1024; }

std::array<std::int32_t, 6> PrimaryChromaticity(const EdidImage& image) {
    return {CoordinateThousandths(TenBits(image, 27, 25, 6)),
            CoordinateThousandths(TenBits(image, 28, 25, 4)),
            CoordinateThousandths(TenBits(image, 29, 25, 2)),
            CoordinateThousandths(TenBits(image, 30, 25, 0)),
            CoordinateThousandths(TenBits(image, 31, 26, 6)),
            CoordinateThousandths(TenBits(image, 32, 26, 4))};
}

std::array<std::int32_t, 2> WhitePoint(const EdidImage& image) {
    return {CoordinateThousandths(TenBits(image, 33, 26, 2)),
            CoordinateThousandths(TenBits(image, 34, 26, 0))};
}

}  // namespace orvane
