/*
 * Runs the field decoders over one block and gathers their results in a single DecodedBaseBlock.
 * The aspect rule has to be settled before the descriptors become lines, because standard-timing
 * descriptors depend on it.
 */
#include "edid/EdidDecoder.h"

#include "edid/Checksums.h"

namespace orvane {

std::string BaseBlockChecksumText(EdidBytes block) {
    // A short block is replaced by an empty one, so ChecksumText is not given a partial block.
    return ChecksumText(block.size() >= kBlockSize ? block.first(kBlockSize) : EdidBytes{});
}

DecodedBaseBlock DecodeBaseBlock(EdidBytes block, const DescriptorContext& context) {
    DecodedBaseBlock out;
    DescriptorContext own = context;
    // Overwrites whatever the caller set, in a copy; the colour data of the context passes through
    // unchanged.
    own.sixteenTen = AspectZeroIsSixteenTen(block);
    out.vendor = DecodeVendorBlock(block);
    out.basic = DecodeBasicParameters(block);
    out.chromaticity = DecodeChromaticity(block);
    out.established = DecodeEstablishedTimings(block);
    out.standardTimings = DecodeStandardTimings(block);
    out.standardTimingLines.reserve(out.standardTimings.size());
    for (const StandardTiming& t : out.standardTimings)
        out.standardTimingLines.push_back(StandardTimingLine(t));
    out.checksum = BaseBlockChecksumText(block);
    out.descriptorTab = ChooseDescriptorTab(block);
    for (int i = 0; i < 4; ++i) {
        const EdidBytes d = DescriptorBytes(block, i);
        out.descriptorKinds[std::size_t(i)] = KindOfDescriptor(d);
        out.descriptorLines[std::size_t(i)] = DescriptorLines(d, own);
    }
    return out;
}

}  // namespace orvane
