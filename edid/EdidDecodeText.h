#pragma once
// A decoded base block as plain text: one field a line, "Label: value", with the information
// dialog's labels and texts in its order. What orvane-ddc's decode prints.
//
//   Mfr Name, Prod Code, Serial No. (bytes 12..15 as one little-endian number: the dialog's
//   "Upper No." depends on the buyer, which a file does not name), Week (the week text of bytes
//   16 and 17, as the station shows a file's own week), Ver / Rev, Signal, Size[ H/V ], Gamma,
//   Sync Support, DPMS Support, Black Level?, Rx .. Wy, one "Established timing" line per
//   supported timing, one "Standard timing" line per listed timing, Checksum, then the lines
//   of each descriptor under its tab's text ("Detail Timing [#1]: Pixel clock: ...").
//
// Values keep the dialog's words but not the blanks the dialog pads lines with at their end;
// a line with a line break in it (a colour point) becomes two lines.
#include <string>
#include <vector>

#include "edid/EdidDecoder.h"

namespace orvane {

std::vector<std::string> DecodedBlockText(const DecodedBaseBlock& block);

}  // namespace orvane
