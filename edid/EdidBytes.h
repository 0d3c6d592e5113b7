#pragma once
// An EDID as its bytes: what the routines that only read an image take, whatever holds it (a
// slot's image, a read-back, a decoder's buffer). A slot keeps its images as cells of 0..255;
// ImageBytes gives them as bytes.
#include <cstdint>
#include <span>
#include <vector>

#include "edid/EdidState.h"

namespace orvane {

using EdidBytes = std::span<const std::uint8_t>;

// The first size cells of image (0..256) as bytes.
std::vector<std::uint8_t> ImageBytes(const EdidImage& image, int size);

}  // namespace orvane
