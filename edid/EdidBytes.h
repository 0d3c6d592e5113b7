#pragma once
// An EDID as its bytes: what the routines that only read an image take, whatever holds it (a
// slot's image, a read-back, a decoder's buffer). A slot keeps its images as cells of 0..255;
// ImageBytes gives them as bytes. The decoder reads one 128-byte block through BlockByte, so a
// short span reads as zeros past its end instead of past the buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "edid/EdidState.h"

namespace orvane {

using EdidBytes = std::span<const std::uint8_t>;

inline constexpr std::size_t kBlockSize = 128;

inline unsigned BlockByte(EdidBytes block, std::size_t offset) {
    return offset < block.size() ? block[offset] : 0u;
}

// The first size cells of image (0..256) as bytes.
std::vector<std::uint8_t> ImageBytes(const EdidImage& image, int size);

// The bytes of a slot image (the low 8 bits of each cell), both blocks.
inline std::array<std::uint8_t, 256> ImageBytes(const EdidImage& image) {
    std::array<std::uint8_t, 256> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(image[i] & 0xFF);
    return bytes;
}

}  // namespace orvane
