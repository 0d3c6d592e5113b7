#pragma once
// The chromaticity coordinates of an EDID (bytes 25..34) in thousandths, for the colour check's
// own fields. The rule is the decoder's (edid/EdidBasic.h: DecodeChromaticity), so the colour
// check and the information dialog always agree.
#include <array>
#include <cstdint>

#include "edid/EdidState.h"

namespace orvane {

// Rx, Ry, Gx, Gy, Bx, By of an image, in thousandths.
std::array<std::int32_t, 6> PrimaryChromaticity(const EdidImage& image);

// Wx, Wy of an image, in thousandths.
std::array<std::int32_t, 2> WhitePoint(const EdidImage& image);

}  // namespace orvane
