#pragma once
// The simulated I/O space: simulated devices mapped at port addresses (the jig at
// 0x378-0x37A, the digital I/O board at its base address, ...). Every access costs virtual
// time, so counted delays and device timings (EEPROM write cycles, slave-clocked replies)
// behave as they do on the wire.
#include <atomic>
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
    // Until this virtual time, reads of offset give the same value and change nothing (0: any
    // read may change something). A run of discarded reads then passes in one step.
    virtual std::uint64_t QuietUntilNs(std::uint16_t offset) const {
        (void)offset;
        return 0;
    }
};

// Several threads may use one space (the board worker reads the board while the bus drives
// the jig). A bus transfer makes hundreds of thousands of accesses, so an access takes no
// lock: the map of devices is an immutable table that Map and Unmap replace, and each device
// keeps its own state safe (the board model locks; the jig is driven by one bus at a time).
class IoSpace final : public PortIo {
  public:
    // One access costs accessCostNs of virtual time (default 1/667 ms: the engine's counted
    // millisecond is then a simulated millisecond).
    explicit IoSpace(VirtualClock& clock, std::uint64_t accessCostNs = 1000000 / 667);
    ~IoSpace() override;

    void Map(std::uint16_t base, std::uint16_t count, std::shared_ptr<IoDevice> device);
    void Unmap(std::uint16_t base);

    // Unmapped ports read 0xFF (a floating ISA bus) and ignore writes.
    std::uint8_t In(std::uint16_t port) override;
    void Out(std::uint16_t port, std::uint8_t value) override;
    // As count reads, one after another: a run that the device says changes nothing costs its
    // time and its count in one step.
    void ReadAndDiscard(std::uint16_t port, std::uint32_t count) override;

    VirtualClock& Clock() { return clock_; }
    // Exact while one thread at a time drives the space (a count may be lost when two
    // threads access it in the same instant; the clock never loses time).
    std::uint64_t AccessCount() const { return accesses_.load(std::memory_order_relaxed); }
    std::uint64_t AccessCostNs() const { return accessCostNs_; }

  private:
    struct Mapping {
        std::uint16_t base, count;
        std::shared_ptr<IoDevice> device;
    };
    using Table = std::vector<Mapping>;

    IoDevice* Find(std::uint16_t port, std::uint16_t* offset) const;
    void Tick() {
        accesses_.store(accesses_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        clock_.AdvanceNs(accessCostNs_);
    }
    void Publish(Table table);

    VirtualClock& clock_;
    std::uint64_t accessCostNs_;
    std::atomic<std::uint64_t> accesses_{0};
    std::atomic<const Table*> table_;
    std::mutex mapMutex_;  // Map and Unmap
    // Every table ever published: an access still inside an old one finds its device alive.
    std::vector<std::unique_ptr<const Table>> tables_;
};

}  // namespace orvane::sim
