#pragma once
// EDID block checksums: every 128-byte block sums to 0 modulo 256.
#include <string>

#include "edid/EdidBytes.h"
#include "edid/EdidContext.h"

namespace orvane {

// The checksum byte for the block starting at byte `base` (0 or 128) of the image; bytes past
// the image's end count as 0.
int BlockChecksum(EdidBytes image, int base);
int BlockChecksum(const EdidImage& image, int base);

// "0x%.2X" of the image's last byte, as the main screen shows the checksum ("0x00" for an
// empty image).
std::string ChecksumText(EdidBytes image);

// Recomputes cells 127 and 255 of working images: which 0, 1, 2 = slot 1, 2, 3; 3 = all.
// Both blocks are done whatever the image size; the extension checksum of a 128-byte slot is
// never written to a monitor.
void FixChecksums(EdidState& state, int which);

// True when all six checksums of the three working images agree. Otherwise the operator may
// have them repaired (then true) or refuse, which empties every slot's name and file image.
bool VerifyChecksums(EdidContext& ctx);

}  // namespace orvane
