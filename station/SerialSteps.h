#pragma once
// The serial-number steps as the station runs them: the label step of the input cycle with
// its sequence dialog and colour data check, and the QC station's week taken from the
// monitor's own serial text. Each builds its context from the Station at the moment it runs.
#include <string>

#include "colour/ColourCheck.h"

namespace orvane {

class Station;

// ReadLabel on the upper-cased input: a label_result code (serials/LabelStep.h).
int RunLabelStep(Station& station, const std::string& input);

// The colour data check's context: the monitor read without comparing, the station clock's
// pause, the working directory for the day's record file.
ColourContext MakeColourContext(Station& station);

// The QC station's week-by-barcode step (the bus routines' env.weekByBarcode).
void RunWeekByBarcode(Station& station);

}  // namespace orvane
