#pragma once
// The station's EDID operations on the jig: writing the loaded images into the monitors'
// EEPROMs and proving them (write stations), reading them back and comparing (read and QC
// stations), and the microcontroller write. The Station holds the one DdcOperations; orvane-ddc
// and the operation tests hold their own.
//
// It is three pieces and the routines over them, each routine in a file of its own:
//   env      what the operations work with (bus/DdcEnvironment.h)
//   walk     the walk over the loaded jig ports, slot by slot (bus/JigWalk.h)
//   display  the display controller's messages and commands (bus/DisplayCommands.h)
//   EepromWriteVerify.cpp, EepromReadCompare.cpp, EepromRead.cpp, McuWrite.cpp; the infrared
//   jig's slot transfers in InfraredSteps.h.
#include <functional>

#include "bus/DdcEnvironment.h"
#include "bus/DisplayCommands.h"
#include "bus/JigWalk.h"

namespace orvane::bus {

class DdcOperations {
  public:
    DdcOperations(const TypedSettings& settings, std::function<OperatorSurface&()> ui)
        : env(settings, std::move(ui)) {}

    DdcEnvironment env;
    JigWalk walk{env};
    DisplayController display{env};

    // Every loaded slot written in 8-byte pages, then read back byte by byte and compared.
    bool EepromWriteVerify();
    // Every loaded slot read back and compared field by field.
    bool EepromReadCompare();
    // Slot 1's monitor read into slot 1's read-back image and its header checked; nothing is
    // compared (the colour data check reads a monitor whose serial is still the old one).
    bool EepromReadMonitor();
    // Slot 1's base block into the microcontroller, then read back.
    bool McuWrite();
    bool McuReadVerify();
};

}  // namespace orvane::bus
