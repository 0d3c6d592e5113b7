#pragma once
// The hardware a test station runs on, chosen the way the programs choose theirs: the simulated
// digital I/O board and the simulated bench kept in memory (or in simulationDir), which the
// direct path drives itself and the driver family reaches through the driver served in this
// process, so that a test station's bus opens without a kestrixd.
#include <memory>
#include <string>

#include "hardware/HardwareChoice.h"

namespace orvane::test {

inline std::unique_ptr<hardware::ChosenHardware> TestHardware(
    bool direct = false, const std::string& simulationDir = "") {
    HardwareOptions options;
    options.directPortAccess = direct;
    options.simulationDir = simulationDir;
    options.driverInProcess = true;
    return hardware::ChooseHardware(options);
}

}  // namespace orvane::test
