#include "sim/IoSpace.h"

#include <algorithm>

namespace orvane::sim {

IoSpace::IoSpace(VirtualClock& clock, std::uint64_t accessCostNs)
    : clock_(clock), accessCostNs_(accessCostNs) {}

void IoSpace::Map(std::uint16_t base, std::uint16_t count, std::shared_ptr<IoDevice> device) {
    std::lock_guard lock(mutex_);
    mappings_.push_back({base, count, std::move(device)});
}

void IoSpace::Unmap(std::uint16_t base) {
    std::lock_guard lock(mutex_);
    std::erase_if(mappings_, [base](const Mapping& m) { return m.base == base; });
}

IoDevice* IoSpace::Find(std::uint16_t port, std::uint16_t* offset) {
    for (auto& m : mappings_) {
        if (port >= m.base && port < m.base + m.count) {
            *offset = static_cast<std::uint16_t>(port - m.base);
            return m.device.get();
        }
    }
    return nullptr;
}

std::uint8_t IoSpace::In(std::uint16_t port) {
    std::lock_guard lock(mutex_);
    ++accesses_;
    clock_.AdvanceNs(accessCostNs_);
    std::uint16_t offset = 0;
    IoDevice* device = Find(port, &offset);
    return device ? device->In(offset) : 0xFF;
}

void IoSpace::Out(std::uint16_t port, std::uint8_t value) {
    std::lock_guard lock(mutex_);
    ++accesses_;
    clock_.AdvanceNs(accessCostNs_);
    std::uint16_t offset = 0;
    if (IoDevice* device = Find(port, &offset)) device->Out(offset, value);
}

}  // namespace orvane::sim
