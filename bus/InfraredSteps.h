#pragma once
// The infrared jig's side of the EDID routines (interface type 3): the adapter carries the
// slot transfers, the routines keep their order, logs and retries.
#include "bus/DdcEnvironment.h"
#include "bus/JigWalk.h"

namespace orvane::bus {

// The current slot's image to the monitor on the current port. firstSlot: the first of the
// cycle. A refusal logs its connection text.
bool IrWriteSlot(DdcEnvironment& env, const JigWalk& walk, bool firstSlot);
// The current slot read into its read-back image, with the read's retries; false when every
// try failed (logged as retries, no connection text).
bool IrReadSlot(DdcEnvironment& env, const JigWalk& walk);
// The current slot read back into its read-back image and compared, with the retries.
bool IrVerifySlot(DdcEnvironment& env, JigWalk& walk);

}  // namespace orvane::bus
