#pragma once
// What an image is (analog, digital, HDMI) and who made it, for the load dialog and the screens.
#include <string>

#include "edid/EdidState.h"

namespace orvane {

// Bit 7 of the video input definition (byte 20) of the slot's file image.
bool IsDigitalImage(const EdidState& state, int slot);

// A 256-byte file image whose extension holds the HDMI vendor-specific data block header
// 65 03 0C 00 (length 5, IEEE id 00-0C-03) at some position 128..252. Only that length counts.
bool IsHdmiImage(const EdidState& state, int slot);

// Three letters from bytes 8 and 9 of the working image, 'A' = 1 (0x10 0xAC reads DEL).
std::string ManufacturerText(const EdidState& state, int slot);

// Bytes 10 and 11 of the working image in storage order, two hex digits each (0x05 0x1A: 051A).
std::string ProductCodeText(const EdidState& state, int slot);

}  // namespace orvane
