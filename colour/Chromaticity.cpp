/*
 * Decodes the base block of an EDID image, leaving any later block aside, and hands out parts of
 * the result: indices 0 to 5 are the primaries, 6 and 7 the white point.
 */
#include "colour/Chromaticity.h"

#include "edid/EdidBasic.h"
#include "edid/EdidBytes.h"

namespace orvane {

namespace {
Chromaticity Decode(const EdidImage& image) {
    const auto bytes = ImageBytes(image);
    return DecodeChromaticity(EdidBytes(bytes.data(), kBlockSize));
}
}  // namespace

std::array<std::int32_t, 6> PrimaryChromaticity(const EdidImage& image) {
    const Chromaticity c = Decode(image);
    std::array<std::int32_t, 6> primaries{};
    for (std::size_t i = 0; i < primaries.size(); ++i) primaries[i] = c.thousandths[i];
    return primaries;
}

std::array<std::int32_t, 2> WhitePoint(const EdidImage& image) {
    const Chromaticity c = Decode(image);
    return {c.thousandths[6], c.thousandths[7]};
}

}  // namespace orvane
