#pragma once
// The EDID serial fields of the working images and the two operations the write and verify
// steps use on them: putting the unstamped image back after a failure, and keeping a
// monitor's own serial number when it is re-checked or re-programmed.
#include <string>
#include <string_view>

#include "core/SerialRange.h"
#include "edid/EdidContext.h"

namespace orvane {

// Byte positions of the serial fields in the base block.
inline constexpr int kSerialFieldStart = 12;  // 12..15, byte 12 least significant
inline constexpr int kWeekByte = 16;
inline constexpr int kYearByte = 17;  // year - 1990
inline constexpr int kDescriptorStarts[4] = {54, 72, 90, 108};
inline constexpr int kDescriptorTextOffset = 5;
inline constexpr int kDescriptorTextLength = 13;
inline constexpr int kSerialDescriptorTag = 0xFF;

// The label of the unit in hand, as the label step and the serial rules share it.
struct BarcodeLabel {
    std::string expectedSerial;  // what should follow the previous serial (serial rules)
    std::string previousSerial;  // lastInput when the step started
    std::string label;           // the scanned text, upper case
    int length = 0;              // 14 for a 15-character own-format label once checked
};

// The station-wide values that follow the buyer of the loaded model.
struct SerialState {
    int buyerIndex = 0;
    bool colourDataMode = false;  // the file carries the monitor's colour data
    bool serialModel = false;     // the label step writes a serial into the images
    int ibmDashStyle = 0;         // IBM serial text: 0 '-' at text position 2, 1 none
    std::string unitSerialText;   // serial text of the unit in hand, for the quality report
    BarcodeLabel barcode;
    int labelKind = 0;  // IBM: 1 for a 7- or 8-character label, 2 for a 16-character one
    SerialRange range;
};

// Start of the first descriptor tagged 0xFF (display serial number), or -1 when there is none.
int SerialDescriptorStart(const EdidImage& image);

// Bytes 12..15 of all three working images, byte 12 first.
void WriteSerialField(EdidState& edid, int b12, int b13, int b14, int b15);

// A run of 1..9 decimal digits, most significant first, as one unsigned number in bytes
// 12..15 of all three working images (12345678 gives 4E 61 BC 00). Each character counts
// as c - '0', unchecked: callers test the digits where their label format demands it.
void DigitsToSerialField(EdidState& edid, std::string_view digits);

// count characters of label from offset into the serial descriptor text of all three
// working images; a text shorter than 13 ends with 0x0A and blanks. Images without a serial
// descriptor are left alone. Characters past the label's end are written as blanks.
void WriteSerialText(EdidState& edid, std::string_view label, int count, int offset);

// Stores one text byte (0..12) of the serial descriptor of all three working images.
void WriteSerialTextByte(EdidState& edid, int index, int value);

// Puts the slot's saved copy back over its working image, imageSize cells. Slot 1..3.
void RestoreWorkingImage(EdidState& edid, int slot);

// Takes the monitor's own serial (and, where the model carries them, its date and colour
// data) from the slot's read-back image into its working image, so that the comparison that
// follows expects what the monitor already holds. The working image is saved first. Slot 1..3.
void AdoptMonitorSerial(EdidContext& ctx, SerialState& serial, int slot);

}  // namespace orvane
