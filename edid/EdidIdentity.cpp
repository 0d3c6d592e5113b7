#include "edid/EdidIdentity.h"

#include "core/Texts.h"

namespace orvane {

bool IsDigitalImage(const EdidState& state, int slot) {
    if (!EdidState::ValidSlot(slot)) return false;
    return (state.Slot(slot).fileImage[20] & 0x80) != 0;
}

bool IsHdmiImage(const EdidState& state, int slot) {
    if (!EdidState::ValidSlot(slot)) return false;
    const EdidSlot& s = state.Slot(slot);
    if (s.imageSize != 256) return false;
    const EdidImage& image = s.fileImage;
    for (std::size_t i = 128; i <= 252; ++i) {
        if (image[i] == 0x65 && image[i + 1] == 0x03 && image[i + 2] == 0x0C &&
            image[i + 3] == 0x00)
            return true;
    }
    return false;
}

std::string ManufacturerText(const EdidState& state, int slot) {
    if (!EdidState::ValidSlot(slot)) return {};
    const EdidImage& image = state.Slot(slot).workingImage;
    const int b8 = image[8], b9 = image[9];
    std::string text;
    text += static_cast<char>(((b8 >> 2) & 31) + 64);
    text += static_cast<char>((((b8 & 3) << 3) | ((b9 >> 5) & 7)) + 64);
    text += static_cast<char>((b9 & 31) + 64);
    return text;
}

std::string ProductCodeText(const EdidState& state, int slot) {
    if (!EdidState::ValidSlot(slot)) return {};
    const EdidImage& image = state.Slot(slot).workingImage;
    return Format("%.2X%.2X", image[10], image[11]);
}

}  // namespace orvane
