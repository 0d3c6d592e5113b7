/*
 * Routes port accesses to the device mapped there and charges their cost to the virtual clock. Map
 * and Unmap edit a copy of the current table and publish it whole, while In and Out look up
 * whichever table is current.
 */
#include "sim/IoSpace.h"

#include <algorithm>

namespace orvane::sim {

IoSpace::IoSpace(VirtualClock& clock, std::uint64_t accessCostNs)
    : clock_(clock), accessCostNs_(accessCostNs) {
    // Find dereferences the table without a null test, so an empty one must exist from the start.
    Publish({});
}

IoSpace::~IoSpace() = default;

void IoSpace::Publish(Table table) {
    tables_.push_back(std::make_unique<const Table>(std::move(table)));
    // The release store pairs with the acquire load in Find, so a reader sees a fully built table.
    table_.store(tables_.back().get(), std::memory_order_release);
}

void IoSpace::Map(std::uint16_t base, std::uint16_t count, std::shared_ptr<IoDevice> device) {
    std::lock_guard lock(mapMutex_);
    Table table = *table_.load(std::memory_order_relaxed);
    // Find takes the first match, so where ranges overlap the earlier mapping wins.
    table.push_back({base, count, std::move(device)});
    Publish(std::move(table));
}

void IoSpace::Unmap(std::uint16_t base) {
    std::lock_guard lock(mapMutex_);
    Table table = *table_.load(std::memory_order_relaxed);
    std::erase_if(table, [base](const Mapping& m) { return m.base == base; });
    Publish(std::move(table));
}

IoDevice* IoSpace::Find(std::uint16_t port, std::uint16_t* offset) const {
    for (const Mapping& m : *table_.load(std::memory_order_acquire)) {
        // The sum is computed as int, so a range ending at port 0xFFFF does not wrap.
        if (port >= m.base && port < m.base + m.count) {
            *offset = static_cast<std::uint16_t>(port - m.base);
            return m.device.get();
        }
    }
    return nullptr;
}

std::uint8_t IoSpace::In(std::uint16_t port) {
    // Time moves first, so the device sees the clock after the access cost.
    Tick();
    std::uint16_t offset = 0;
    IoDevice* device = Find(port, &offset);
    return device ? device->In(offset) : 0xFF;
}

void IoSpace::ReadAndDiscard(std::uint16_t port, std::uint32_t count) {
    while (count > 0) {
        std::uint16_t offset = 0;
        const IoDevice* device = Find(port, &offset);
        const std::uint64_t quietUntil = device ? device->QuietUntilNs(offset) : UINT64_MAX;
        const std::uint64_t now = clock_.NowNs();
        // Read k of the run happens at now + k * cost; those before quietUntil change nothing.
        std::uint64_t quiet = 0;
        if (quietUntil > now) {
            const std::uint64_t room = quietUntil - now - 1;
            const bool allQuiet = static_cast<unsigned __int128>(count) * accessCostNs_ <= room;
            // With a cost of 1499 ns and 10000 ns of quiet, room is 9999 and 6 reads are skipped;
            // the seventh would fall at 10493. A zero cost always counts as all quiet, so it never
            // divides.
            quiet = allQuiet ? count : room / accessCostNs_;
        }
        quiet = std::min<std::uint64_t>(quiet, count);
        // One real read may change the device, so its quiet time is asked for again.
        if (quiet == 0) {
            (void)In(port);
            --count;
            continue;
        }
        accesses_.store(accesses_.load(std::memory_order_relaxed) + quiet,
                        std::memory_order_relaxed);
        clock_.AdvanceNs(quiet * accessCostNs_);
        count -= static_cast<std::uint32_t>(quiet);
    }
}

void IoSpace::Out(std::uint16_t port, std::uint8_t value) {
    Tick();
    std::uint16_t offset = 0;
    if (IoDevice* device = Find(port, &offset)) device->Out(offset, value);
}

}  // namespace orvane::sim
