#pragma once
// A small simulated bench for bus tests: the jig with one monitor of the test's choosing on
// port 1 (analog), on its own virtual clock. Two benches built alike behave alike, which is
// how the two bus paths are compared.
#include <memory>

#include "ddc/I2cEngine.h"
#include "sim/IoSpace.h"
#include "sim/Jig.h"
#include "sim/Monitor.h"

namespace orvane::test {

struct SimBench {
    explicit SimBench(const sim::MonitorConfig& config, int ports = 5) {
        jig = std::make_shared<sim::Jig>(clock, ports);
        if (config.present) {
            monitor = std::make_shared<sim::Monitor>(config);
            jig->Attach(1, sim::DdcLine::Analog, monitor);
        }
        io.Map(ddc::kDataPort, 3, jig);
    }
    VirtualClock clock;
    sim::IoSpace io{clock};
    std::shared_ptr<sim::Jig> jig;
    std::shared_ptr<sim::Monitor> monitor;  // null when not present
};

}  // namespace orvane::test
