#pragma once
// Byte input and output at an x86 I/O port address: what the bus engine and the digital I/O
// board's direct path use. Implementations: the simulated I/O space (sim/), /dev/port and
// ppdev (platform/).
#include <cstdint>

namespace orvane {

class PortIo {
  public:
    virtual ~PortIo() = default;
    virtual std::uint8_t In(std::uint16_t port) = 0;
    virtual void Out(std::uint16_t port, std::uint8_t value) = 0;
    // Whether an access to port can reach a device at all through this port I/O (ppdev reaches
    // only its parallel port's registers).
    virtual bool Reaches(std::uint16_t port) const { return true; }
    // count reads of port whose values nobody looks at: the bus engine's counted pauses. The
    // same as count calls of In; the simulated I/O space takes a quiet run of them in one step.
    virtual void ReadAndDiscard(std::uint16_t port, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) (void)In(port);
    }
};

}  // namespace orvane
