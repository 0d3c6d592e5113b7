#pragma once
// The P/O range check and the duplicate and sequence check of the label step.
#include <string>

#include "serials/LabelStep.h"

namespace orvane {

// True when the label (the range text of the step) lies inside the running P/O's serial
// range, or the check does not run at this station; false logs why.
bool CheckSerialRange(LabelContext& ctx, const std::string& rangeText);

// Compares barcode.label with the previous and the expected serial; a repeat or a gap stops
// for the operator's decision in the sequence dialog. True to go on. Read stations never ask.
bool CheckSequence(LabelContext& ctx);

}  // namespace orvane
