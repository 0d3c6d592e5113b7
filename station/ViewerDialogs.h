#pragma once
// The two EDID viewers as the station opens them: DDC Information (template 131) and View
// HexEDID (template 136), with what they take from the Station: the serial text of the slot
// the information dialog holds, the colour check's coefficients and chromaticity fields, the
// colour-data mode and the working directory for the hex view's text dump.
#include <string>

#include "edid/DdcInfoContent.h"

namespace orvane {

class Station;

// The information dialog's sources over this station.
DdcInfoSources MakeDdcInfoSources(Station& station);

// The serial-number display text of the slot the information dialog holds (station.ddcInfoSlot),
// as the TOLVA report asks for it. For the HP buyers it may move the current buyer.
std::string HeldSlotSerialText(Station& station);
// The main screen's "Upper S/No.": it selects slot 1 first, which the held slot then stays.
std::string MainScreenSerialText(Station& station);

// The DDC Information command: the dialog, modal; it opens on slot 1.
void RunDdcInformation(Station& station);
// The View HexEDID command: the hex view, modal, on a snapshot of the slots taken now.
void RunHexView(Station& station);

// Where the hex view writes its text dump: the working directory as a full path.
std::string HexDumpDirectory(const Station& station);

}  // namespace orvane
