// An EDID image of any bytes, as a .ddc file or a monitor's read-back may bring it, through
// everything that reads an image's fields: the base block decoder and its text (the DDC
// information dialog, orvane-ddc decode), the dialog over every slot and tab, the hex viewer
// with a read-back that differs, the file-kind tests that walk the extension block, and the
// colour data check's coefficients and curves. Each stays inside the image, and what it shows
// agrees with the bytes: the checksum text is byte 127's, the hex viewer counts exactly the
// cells that differ.
//
// Input: byte 0: bit 0 a 256-byte image (else 128), bit 1 colour data mode, bit 2 the slot's
// read-back equals the image; byte 1 the buyer (0..32); the rest the image's bytes (zeros past
// their end), then the read-back's.
#include <cstdio>

#include "colour/Chromaticity.h"
#include "colour/ColourCheck.h"
#include "edid/DdcInfoContent.h"
#include "edid/EdidDecodeText.h"
#include "edid/EdidDecoder.h"
#include "edid/EdidIdentity.h"
#include "edid/HexView.h"
#include "fuzz/FuzzSupport.h"
#include "platform/NullSurface.h"
#include "serials/BuyerTable.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int imageSize = data[0] & 1 ? 256 : 128;
    const bool colourData = data[0] & 2;
    const bool sameReadBack = data[0] & 4;
    std::array<std::uint8_t, 256> image{}, readBack{};
    const std::size_t given = size - 2;
    for (std::size_t i = 0; i < given && i < 512; ++i)
        (i < 256 ? image[i] : readBack[i - 256]) = data[2 + i];
    if (sameReadBack) readBack = image;
    const EdidBytes bytes(image.data(), static_cast<std::size_t>(imageSize));

    const DecodedBaseBlock block = DecodeBaseBlock(bytes);
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "0x%.2X", image[127]);
    FUZZ_CHECK(block.checksum == checksum);
    FUZZ_CHECK(block.descriptorTab >= 0 && block.descriptorTab <= 3);
    (void)DecodedBlockText(block);
    (void)DecodeBaseBlock(EdidBytes(image.data(), given < 128 ? given : 128));  // a short block

    (void)IsDigitalImage(bytes);
    (void)IsHdmiImage(bytes);
    (void)ManufacturerText(bytes);
    (void)ProductCodeText(bytes);
    (void)SerialDescriptorText(bytes);

    EdidState state;
    for (int s = 1; s <= kSlotCount; ++s) {
        EdidSlot& slot = state.Slot(s);
        slot.imageSize = imageSize;
        slot.fileName = "SLOT" + std::to_string(s) + ".DDC";
        for (int i = 0; i < imageSize; ++i) {
            slot.fileImage[i] = slot.workingImage[i] = image[static_cast<std::size_t>(i)];
            slot.readBackImage[i] = readBack[static_cast<std::size_t>(i)];
        }
    }
    (void)PrimaryChromaticity(state.Slot(1).workingImage);
    (void)WhitePoint(state.Slot(1).workingImage);

    SerialState serial;
    serial.buyerIndex = data[1] % kBuyerCount;
    serial.colourDataMode = colourData;
    ColourCheck colour;
    DdcInfoSources sources;
    sources.colourDataMode = colourData;
    sources.serialDisplayText = [](int) { return std::string("CN0JVA000134"); };
    sources.decodeCoefficients = [&] {
        colour.DecodeCoefficients(state, serial);
        return ColourCoefficients{};
    };
    DdcInfoContent info = OpenDdcInfo(state, sources);
    for (int s = -1; s <= 3; ++s) SelectDdcInfoSlot(info, state, s, sources);
    for (int tab = -1; tab <= 4; ++tab) SelectDdcInfoTab(info, state, tab, sources);

    NullSurface ui;
    ColourContext ctx(state, ui, serial);
    const int curves = colour.CheckCoefficients(ctx);
    FUZZ_CHECK(curves == 1 || curves == -2 || curves == -3 || curves == -4);

    const HexSnapshot snapshot = TakeHexSnapshot(state);
    int differing = 0;
    for (int i = 0; i < imageSize; ++i) differing += image[i] != readBack[i];
    for (std::size_t tab = 0; tab < snapshot.tabSlots.size(); ++tab) {
        const HexComparison compared = FillAndCompare(snapshot, static_cast<int>(tab));
        FUZZ_CHECK(compared.differences == differing);
    }
    (void)HexDumpText(snapshot);
    return 0;
}
