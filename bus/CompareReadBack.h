#pragma once
// The read station's comparison of what a monitor returned with what it should hold, field by
// field; the first differing field is the one reported.
#include "edid/EdidState.h"
#include "platform/OperatorSurface.h"

namespace orvane {

// True when slot slotIndex (0..2)'s read-back image equals its working image over imageSize
// bytes. With report set, a difference ends the progress line with ": NG !!!" and logs the
// field, both images' bytes and a separator.
bool CompareReadBack(const EdidState& edid, int slotIndex, bool report, OperatorSurface& ui);

// The fixed 8-byte EDID header at the start of image.
bool HeaderPresent(const EdidImage& image);

// The first of length cells where a and b differ; -1 when none.
int FirstDifference(const EdidImage& a, const EdidImage& b, int length);

}  // namespace orvane
