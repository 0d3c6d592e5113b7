#pragma once
// The whole base block decoded at once: every field the information dialog shows, as data.
// Decoding is kept apart from showing: the dialog's content, orvane-ddc and the tests all read
// these fields.
#include <array>
#include <string>
#include <vector>

#include "edid/EdidBasic.h"
#include "edid/EdidDescriptors.h"
#include "edid/EdidTimings.h"

namespace orvane {

struct DecodedBaseBlock {
    VendorBlock vendor;
    BasicParameters basic;
    Chromaticity chromaticity;
    std::array<bool, kEstablishedTimingCount> established{};
    std::vector<StandardTiming> standardTimings;
    std::vector<std::string> standardTimingLines;
    std::string checksum;   // "0x%.2X" of byte 127
    int descriptorTab = 0;  // 0..3, the tab the dialog opens on
    std::array<DescriptorKind, 4> descriptorKinds{};
    std::array<std::vector<std::string>, 4> descriptorLines;
};

// Decodes the first 128 bytes of `block`; bytes it does not have read as zero. The context's
// aspect rule is taken from the block itself.
DecodedBaseBlock DecodeBaseBlock(EdidBytes block, const DescriptorContext& context = {});

// The checksum text (edid/Checksums.h) of byte 127; "0x00" for a block shorter than 128 bytes.
std::string BaseBlockChecksumText(EdidBytes block);

}  // namespace orvane
