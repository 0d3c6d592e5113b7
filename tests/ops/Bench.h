#pragma once
// A jig on the simulated parallel port with monitors where a test puts them, and the station
// state the EDID operations work on.
#include <memory>
#include <string>
#include <vector>

#include "bus/BusAccess.h"
#include "bus/ConnectionTexts.h"
#include "bus/DdcOperations.h"
#include "ddc/I2cEngine.h"
#include "edid/DdcFile.h"
#include "sim/IoSpace.h"
#include "sim/Jig.h"
#include "sim/Monitor.h"
#include "tests/support/ScriptedSurface.h"

namespace orvane::test {

// Real EDIDs from the sample set: a 128-byte and a 256-byte image.
inline constexpr const char* kSample128 = "LHWAOC1912E5F5.ddc";
inline constexpr const char* kSample256 = "LHWDEL41F43D6C.ddc";
std::vector<int> SampleImage(const std::string& name);

inline int PortsOf(InterfaceType type) {
    return type == InterfaceType::ZAR2055 ? 2 : type == InterfaceType::ZUV2058 ? 3 : 5;
}
inline std::uint32_t PortBit(int port) {
    return 0x10000u >> (4 * (port - 1));
}

class Bench {
  public:
    explicit Bench(InterfaceType board = InterfaceType::RAD2059,
                   StationType station = StationType::Write);

    // A monitor on a port and line (port 1 has only the analog line).
    sim::Monitor& Plug(int port, sim::DdcLine line = sim::DdcLine::Digital,
                       sim::MonitorConfig config = {});
    // The image into slot 1..3 as a load leaves it: file, working and saved copies equal.
    void Load(int slot, const std::vector<int>& image);
    // A jig with no lines at all: the port reads as an unplugged ISA bus.
    void UnplugJig() { io.Unmap(ddc::kDataPort); }

    // The first n bytes of a monitor's EEPROM (all of it when it is smaller).
    std::vector<int> Eeprom(const sim::Monitor& m, std::size_t n) const;
    std::vector<int> Working(int slot, int n = -1) const;

    VirtualClock clock;
    sim::IoSpace io{clock};
    std::shared_ptr<sim::Jig> jig;
    TypedSettings settings;
    ScriptedSurface ui;
    OperatorSurface* surface = &ui;  // what the operations show on (a test may watch instead)
    bus::DdcOperations ops{settings, [this]() -> OperatorSurface& { return *surface; }};
    // What the operations work on, by the names the station gives them.
    bus::DdcEnvironment& env = ops.env;
    bus::BusAccess& bus = env.bus;
    EdidState& edid = env.edid;
    LoadedModel& model = env.model;
    unsigned& loadedPortSet = env.loadedPortSet;
    SerialState& serial = env.serial;
    std::string& input = env.inputBuffer;
    std::vector<std::shared_ptr<sim::Monitor>> monitors;
};

}  // namespace orvane::test
