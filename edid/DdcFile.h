#pragma once
// .ddc files: an EDID as a run of two-character hexadecimal numbers, byte 0 first, no header
// line and no separators. The file's length decides the image size.
#include <string>
#include <string_view>
#include <vector>

#include "edid/EdidContext.h"

namespace orvane {

// The reader never looks past this many characters: 258 pairs, the most a file can use.
inline constexpr std::size_t kDdcBufferChars = 516;

// Converts the text pair by pair with the station's character arithmetic (':' and above count
// from 'A' = 10, everything else from '0'); nothing is rejected here, so lower-case digits give
// wrong values, as they always have. An odd last character has no partner and is dropped.
std::vector<int> ConvertDdcText(std::string_view text);

// 00, three odd bytes, three bytes not looked at, 00.
bool DdcHeaderAccepted(const std::vector<int>& bytes);

// Reads the named file into slot 1..3's file image. Sets imageSize, mcuMarker, whiteLowBits
// and fileValid, and empties the serial input text. False, with a log line where the station
// always gave one, when the file is missing, too short or has a bad header.
bool ReadDdcFile(EdidContext& ctx, const std::string& name, int slot);

}  // namespace orvane
