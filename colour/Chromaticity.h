#pragma once
// The chromaticity coordinates of an EDID (bytes 25..34) in thousandths.
#include <array>
#include <cstdint>

#include "edid/EdidState.h"

namespace orvane {

// A 10-bit coordinate as thousandths: value x 1000 / 1024, to the nearest, halves down.
int CoordinateThousandths(int tenBits);

// Rx, Ry, Gx, Gy, Bx, By of an image, in thousandths.
std::array<std::int32_t, 6> PrimaryChromaticity(const EdidImage& image);

// Wx, Wy of an image, in thousandths.
std::array<std::int32_t, 2> WhitePoint(const EdidImage& image);

}  // namespace orvane
