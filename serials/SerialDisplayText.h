#pragma once
// The serial number field (bytes 12..15) turned back into the text printed on the unit's
// label, buyer by buyer: the main screen's "Upper S/No.", the DDC information dialog's
// "Upper No." and the QC station's quality report.
#include <string>

#include "edid/EdidState.h"
#include "serials/SerialFields.h"

namespace orvane {

// The text of one working image, without blanks. For the HP buyers without colour data the
// serial descriptor tells the HP variant, which becomes the current buyer.
std::string SerialDisplayText(SerialState& serial, const EdidImage& workingImage);

}  // namespace orvane
