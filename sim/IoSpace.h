#pragma once
// The simulated I/O space: simulated devices mapped at port addresses (the jig at
// 0x378-0x37A, the digital I/O board at its base address, ...). Every access costs virtual
// time, so counted delays and device timings (EEPROM write cycles, slave-clocked replies)
// behave as they do on the wire.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Clock.h"
#include "platform/PortIo.h"

namespace orvane::sim {

class IoDevice {
  public:
    virtual ~IoDevice() = default;
    // offset = port - base of the mapping.
    virtual std::uint8_t In(std::uint16_t offset) = 0;
    virtual void Out(std::uint16_t offset, std::uint8_t value) = 0;
};

class IoSpace final : public PortIo {
  public:
    // One access costs accessCostNs of virtual time (default 1/667 ms: the engine's counted
    // millisecond is then a simulated millisecond).
    explicit IoSpace(VirtualClock& clock, std::uint64_t accessCostNs = 1000000 / 667);

    void Map(std::uint16_t base, std::uint16_t count, std::shared_ptr<IoDevice> device);
    void Unmap(std::uint16_t base);

    // Unmapped ports read 0xFF (a floating ISA bus) and ignore writes.
    std::uint8_t In(std::uint16_t port) override;
    void Out(std::uint16_t port, std::uint8_t value) override;

    VirtualClock& Clock() { return clock_; }
    std::uint64_t AccessCount() const { return accesses_; }
    std::uint64_t AccessCostNs() const { return accessCostNs_; }

  private:
    struct Mapping {
        std::uint16_t base, count;
        std::shared_ptr<IoDevice> device;
    };
    IoDevice* Find(std::uint16_t port, std::uint16_t* offset);

    VirtualClock& clock_;
    std::uint64_t accessCostNs_;
    std::uint64_t accesses_ = 0;
    std::vector<Mapping> mappings_;
    std::mutex mutex_;  // the board worker and the bus may share one space
};

}  // namespace orvane::sim
