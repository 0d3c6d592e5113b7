// The texts the screens and viewers show of an image's bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "edid/Checksums.h"
#include "edid/EdidIdentity.h"

namespace orvane {
namespace {

// Builds images with monitor descriptors and checks the serial number and checksum texts, then
// feeds in a truncated image to pin what the identity functions return when their bytes are
// absent. The helper puts the tag 3 bytes and the text 5 bytes into the descriptor, with no
// terminator and no bounds check, so callers must keep the text within the 128 bytes.
std::vector<std::uint8_t> ImageWithDescriptor(int offset, std::uint8_t tag, const char* text) {
    std::vector<std::uint8_t> image(128, 0);
    image[offset + 3] = tag;
    std::memcpy(&image[offset + 5], text, std::strlen(text));
    return image;
}

TEST(EdidTexts, SerialDescriptor) {
    EXPECT_EQ(SerialDescriptorText(std::vector<std::uint8_t>(128, 0)), "Null");
    EXPECT_EQ(SerialDescriptorText({}), "Null");
    // "AB 12\n" padded with blanks.
    EXPECT_EQ(SerialDescriptorText(ImageWithDescriptor(90, 0xFF, "AB 12\n       ")), "AB12");
    // The last 0xFF descriptor wins; other tags are passed over.
    auto image = ImageWithDescriptor(54, 0xFF, "FIRST\n");
    std::memcpy(&image[72 + 5], "MONITOR", 7);
    image[72 + 3] = 0xFC;
    image[108 + 3] = 0xFF;
    std::memcpy(&image[108 + 5], "LAST 9", 6);
    // Only the first five characters are compared, because zero cells follow the text and their
    // effect is not pinned here.
    EXPECT_EQ(SerialDescriptorText(image).substr(0, 5), "LAST9");
}

TEST(EdidTexts, ChecksumIsTheLastByte) {
    std::vector<std::uint8_t> small(128, 0), large(256, 0);
    // The other bytes are zero, so a computed checksum would be 0. Getting 0x5A back shows that
    // the stored byte is displayed as it is.
    small[127] = 0x5A;
    large[127] = 0x11;
    large[255] = 0xC3;
    EXPECT_EQ(ChecksumText(small), "0x5A");
    EXPECT_EQ(ChecksumText(large), "0xC3");
    EXPECT_EQ(ChecksumText(std::vector<std::uint8_t>(128, 0)), "0x00");
    EXPECT_EQ(ChecksumText({}), "0x00");
}

TEST(EdidTexts, IdentityOfBytesThatAreTooShortIsEmpty) {
    const std::vector<std::uint8_t> header = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                              0xFF, 0x00, 0x10, 0xAC, 0x1A};
    // Bytes 8 and 9 are enough here: 0x10AC splits into the 5-bit letters 4, 5 and 12, which are
    // D, E and L.
    EXPECT_EQ(ManufacturerText(header), "DEL");
    EXPECT_EQ(ProductCodeText(header), "");  // byte 11 is missing
    EXPECT_FALSE(IsDigitalImage(header));
    EXPECT_FALSE(IsHdmiImage(header));
    // Only the eleven bytes present are summed: 0x6D0, so the result is 0x100 - 0xD0 = 0x30. Other
    // sample bytes must not sum to a multiple of 256, since this formula would then give 0x100
    // instead of 0.
    EXPECT_EQ(BlockChecksum(header, 0), 0x100 - ((0xFF * 6 + 0x10 + 0xAC + 0x1A) & 0xFF));
}

}  // namespace
}  // namespace orvane
