#pragma once
// The decoder's view of an EDID: one 128-byte block as plain bytes. Every routine reads through
// BlockByte, so a short span reads as zeros past its end instead of past the buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "edid/EdidState.h"

namespace orvane {

using EdidBytes = std::span<const std::uint8_t>;

inline constexpr std::size_t kBlockSize = 128;

inline unsigned BlockByte(EdidBytes block, std::size_t offset) {
    return offset < block.size() ? block[offset] : 0u;
}

// The bytes of a slot image (the low 8 bits of each cell), both blocks.
inline std::array<std::uint8_t, 256> ImageBytes(const EdidImage& image) {
    std::array<std::uint8_t, 256> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(image[i] & 0xFF);
    return bytes;
}

}  // namespace orvane
