#pragma once
// The hardware a test station runs on, chosen the way the programs choose theirs: the simulated
// digital I/O board and, on the direct path, the simulated bench kept in memory (or in
// simulationDir).
#include <memory>
#include <string>

#include "hardware/HardwareChoice.h"

namespace orvane::test {

inline std::unique_ptr<hardware::ChosenHardware> TestHardware(bool direct = false,
                                                              const std::string& simulationDir = "") {
    HardwareOptions options;
    options.directPortAccess = direct;
    options.simulationDir = simulationDir;
    return hardware::ChooseHardware(options);
}

}  // namespace orvane::test
