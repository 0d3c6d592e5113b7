#pragma once
// What an image is (analog, digital, HDMI), who made it and which unit it is, for the load
// dialog, the screens and the viewers. Each reads bytes only; the slot forms read a slot's
// image (the file image for the kind, the working image for the identity).
#include <string>

#include "edid/EdidBytes.h"

namespace orvane {

// Bit 7 of the video input definition (byte 20).
bool IsDigitalImage(EdidBytes image);
bool IsDigitalImage(const EdidState& state, int slot);

// A 256-byte image whose extension holds the HDMI vendor-specific data block header 65 03 0C 00
// (length 5, IEEE id 00-0C-03) at some position 128..252. Only that length counts.
bool IsHdmiImage(EdidBytes image);
bool IsHdmiImage(const EdidState& state, int slot);

// Three letters from bytes 8 and 9, 'A' = 1 (0x10 0xAC reads DEL); "" for a shorter image.
std::string ManufacturerText(EdidBytes image);
std::string ManufacturerText(const EdidState& state, int slot);

// Bytes 10 and 11 in storage order, two hex digits each (0x05 0x1A: 051A); "" when short.
std::string ProductCodeText(EdidBytes image);
std::string ProductCodeText(const EdidState& state, int slot);

// The text of the serial-number descriptor (tag 0xFF): the last such descriptor of the four
// wins, line feeds and blanks removed; "Null" when there is none.
std::string SerialDescriptorText(EdidBytes image);

}  // namespace orvane
