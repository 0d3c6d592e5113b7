/*
 * Answers questions about an image's kind, maker and serial text from its bytes. The byte forms do
 * the work; the slot forms check the slot number, copy the wanted image out of EdidState and call
 * the byte form. Short images give false or an empty text, except that a missing serial descriptor
 * reads "Null".
 */
#include "edid/EdidIdentity.h"

#include <algorithm>

#include "edid/EdidBasic.h"
#include "edid/EdidDescriptors.h"

namespace orvane {

namespace {

constexpr std::uint8_t kSerialTag = 0xFF;

std::vector<std::uint8_t> FileBytes(const EdidState& state, int slot) {
    const EdidSlot& s = state.Slot(slot);
    // The length follows the slot's recorded size, unlike the fixed 128 of WorkingBytes.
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
    // ValidSlot must be tested first, because Slot indexes the array without a check.
    return EdidState::ValidSlot(slot) &&
           IsDigitalImage(ImageBytes(state.Slot(slot).fileImage, 128));
}

bool IsHdmiImage(EdidBytes image) {
    if (image.size() != 256) return false;
    // The header is four bytes long, so 252 is the last start that stays inside the image (252 + 3
    // = 255).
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
    return DecodeVendorBlock(image).manufacturer;
}

std::string ManufacturerText(const EdidState& state, int slot) {
    if (!EdidState::ValidSlot(slot)) return {};
    return ManufacturerText(WorkingBytes(state, slot));
}

std::string ProductCodeText(EdidBytes image) {
    if (image.size() < 12) return {};
    return DecodeVendorBlock(image).productCode;
}

std::string ProductCodeText(const EdidState& state, int slot) {
    if (!EdidState::ValidSlot(slot)) return {};
    return ProductCodeText(WorkingBytes(state, slot));
}

std::string SerialDescriptorText(EdidBytes image) {
    std::string found;
    bool any = false;
    for (int i = 0; i < int(kDescriptorOffsets.size()); ++i) {
        const EdidBytes descriptor = DescriptorBytes(image, i);
        // The offsets rise, so once one descriptor is cut short the later ones are too.
        if (descriptor.size() < kDescriptorSize) break;
        // The tag alone marks it: the screens never looked at the descriptor's first bytes.
        if (descriptor[kDescriptorTag] != kSerialTag) continue;
        found = DescriptorText(descriptor);
        any = true;
    }
    // Tested by flag and not by empty text: a serial descriptor that holds no characters gives "",
    // not "Null".
    if (!any) return "Null";
    // Removes blanks inside the text as well as at its ends: "AB 12" becomes "AB12".
    std::erase(found, ' ');
    return found;
}

}  // namespace orvane
