#pragma once
// EDID block checksums: every 128-byte block sums to 0 modulo 256.
#include "edid/EdidContext.h"

namespace orvane {

// The checksum byte for the block starting at cell `base` (0 or 128) of the image.
int BlockChecksum(const EdidImage& image, int base);

// Recomputes cells 127 and 255 of working images: which 0, 1, 2 = slot 1, 2, 3; 3 = all.
// Both blocks are done whatever the image size; the extension checksum of a 128-byte slot is
// never written to a monitor.
void FixChecksums(EdidState& state, int which);

// True when all six checksums of the three working images agree. Otherwise the operator may
// have them repaired (then true) or refuse, which empties every slot's name and file image.
bool VerifyChecksums(EdidContext& ctx);

}  // namespace orvane
