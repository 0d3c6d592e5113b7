#pragma once
// The EDID serial fields of the working images and the two operations the write and verify
// steps use on them: putting the unstamped image back after a failure, and keeping a
// monitor's own serial number when it is re-checked or re-programmed.
#include <string>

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

// The station-wide values that follow the buyer of the loaded model.
struct SerialState {
    int buyerIndex = 0;
    bool colourDataMode = false;  // the file carries the monitor's colour data
    bool serialModel = false;     // the label step writes a serial into the images
    bool ibmDashStyle = false;
    std::string unitSerialText;  // serial text of the unit in hand, for the quality report
};

// Start of the first descriptor tagged 0xFF (display serial number), or -1 when there is none.
int SerialDescriptorStart(const EdidImage& image);

// Puts the slot's saved copy back over its working image, imageSize cells. Slot 1..3.
void RestoreWorkingImage(EdidState& edid, int slot);

// Takes the monitor's own serial (and, where the model carries them, its date and colour
// data) from the slot's read-back image into its working image, so that the comparison that
// follows expects what the monitor already holds. The working image is saved first. Slot 1..3.
void AdoptMonitorSerial(EdidContext& ctx, SerialState& serial, int slot);

}  // namespace orvane
