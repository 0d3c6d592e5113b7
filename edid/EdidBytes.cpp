/*
 * Copies the leading cells of a slot image into a byte vector, limiting the size first; a negative
 * size gives an empty vector.
 */
#include "edid/EdidBytes.h"

#include <algorithm>

namespace orvane {

std::vector<std::uint8_t> ImageBytes(const EdidImage& image, int size) {
    const int n = std::clamp(size, 0, kImageCells - 1);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(image[i] & 0xFF));
    return bytes;
}

}  // namespace orvane
