#include "edid/EdidIdentity.h"

#include <algorithm>

#include "core/Texts.h"

namespace orvane {

namespace {

// Descriptor blocks of the base EDID, and where a descriptor keeps its tag and text.
constexpr int kDescriptorOffsets[] = {54, 72, 90, 108};
constexpr int kDescriptorTag = 3;
constexpr int kDescriptorText = 5;
constexpr int kDescriptorTextLength = 13;
constexpr std::uint8_t kSerialTag = 0xFF;

std::vector<std::uint8_t> FileBytes(const EdidState& state, int slot) {
    const EdidSlot& s = state.Slot(slot);
    return ImageBytes(s.fileImage, s.imageSize);
}

// The working image's base block, whatever the slot's size says (the screens read a fresh
// slot's cells too).
std::vector<std::uint8_t> WorkingBytes(const EdidState& state, int slot) {
    return ImageBytes(state.Slot(slot).workingImage, 128);
}

}  // namespace

bool IsDigitalImage(EdidBytes image) {
    return image.size() > 20 && (image[20] & 0x80) != 0;
}

bool IsDigitalImage(const EdidState& state, int slot) {
    return EdidState::ValidSlot(slot) &&
           IsDigitalImage(ImageBytes(state.Slot(slot).fileImage, 128));
}

bool IsHdmiImage(EdidBytes image) {
    if (image.size() != 256) return false;
    for (std::size_t i = 128; i <= 252; ++i) {
        if (image[i] == 0x65 && image[i + 1] == 0x03 && image[i + 2] == 0x0C &&
            image[i + 3] == 0x00)
            return true;
    }
    return false;
}

bool IsHdmiImage(const EdidState& state, int slot) {
    return EdidState::ValidSlot(slot) && state.Slot(slot).imageSize == 256 &&
           IsHdmiImage(FileBytes(state, slot));
}

std::string ManufacturerText(EdidBytes image) {
    if (image.size() < 10) return {};
    const int b8 = image[8], b9 = image[9];
    std::string text;
    text += static_cast<char>(((b8 >> 2) & 31) + 64);
    text += static_cast<char>((((b8 & 3) << 3) | ((b9 >> 5) & 7)) + 64);
    text += static_cast<char>((b9 & 31) + 64);
    return text;
}

std::string ManufacturerText(const EdidState& state, int slot) {
    if (!EdidState::ValidSlot(slot)) return {};
    return ManufacturerText(WorkingBytes(state, slot));
}

std::string ProductCodeText(EdidBytes image) {
    if (image.size() < 12) return {};
    return Format("%.2X%.2X", image[10], image[11]);
}

std::string ProductCodeText(const EdidState& state, int slot) {
    if (!EdidState::ValidSlot(slot)) return {};
    return ProductCodeText(WorkingBytes(state, slot));
}

std::string SerialDescriptorText(EdidBytes image) {
    std::string found;
    bool any = false;
    for (int offset : kDescriptorOffsets) {
        const std::size_t end = std::size_t(offset) + kDescriptorText + kDescriptorTextLength;
        if (image.size() < end) break;
        if (image[offset + kDescriptorTag] != kSerialTag) continue;
        std::string text;
        for (int i = 0; i < kDescriptorTextLength; ++i) {
            const char c = static_cast<char>(image[offset + kDescriptorText + i]);
            if (c != '\n') text += c;
        }
        found = text;
        any = true;
    }
    if (!any) return "Null";
    std::erase(found, ' ');
    return found;
}

}  // namespace orvane
