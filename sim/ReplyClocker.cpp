#include "sim/ReplyClocker.h"

namespace orvane::sim {

void ReplyClocker::Begin(std::vector<std::uint8_t> bytes, std::uint64_t startNs) {
    bytes_ = std::move(bytes);
    byte_ = 0;
    bit_ = 0;
    pullScl_ = pullSda_ = false;
    phase_ = Phase::Waiting;
    nextNs_ = startNs;
}

void ReplyClocker::Cancel() {
    phase_ = Phase::Idle;
    pullScl_ = pullSda_ = false;
}

void ReplyClocker::DriveBit() {
    pullSda_ = ((bytes_[byte_] << bit_) & 0x80) == 0;
}

void ReplyClocker::Lines(bool scl, bool sda, std::uint64_t nowNs) {
    if (phase_ == Phase::Idle) return;
    // A released SCL that stays low: the station stretches the clock; wait, within a limit.
    if (waitingForHigh_) {
        if (!scl) {
            if (nowNs - highSinceNs_ > kStretchLimitNs) Cancel();
            return;
        }
        waitingForHigh_ = false;
        nextNs_ = nowNs + kHalfBitNs;
        return;
    }
    if (nowNs < nextNs_) return;
    auto releaseScl = [&](Phase next) {
        pullScl_ = false;
        phase_ = next;
        waitingForHigh_ = true;
        highSinceNs_ = nowNs;
        nextNs_ = nowNs;  // run again as soon as the line is seen high
    };

    switch (phase_) {
        case Phase::Idle:
            break;
        case Phase::Waiting:
            if (bytes_.empty()) {
                Cancel();
                break;
            }
            if (!scl || !sda) break;  // the bus is busy; try again on the next change
            pullSda_ = true;          // START: SDA falls while SCL is high
            phase_ = Phase::Start;
            nextNs_ = nowNs + kHalfBitNs;
            break;
        case Phase::Start:
            pullScl_ = true;
            DriveBit();
            phase_ = Phase::Low;
            nextNs_ = nowNs + kHalfBitNs;
            break;
        case Phase::Low:
            releaseScl(Phase::High);
            break;
        case Phase::High:
            pullScl_ = true;
            if (++bit_ < 8) {
                DriveBit();
                phase_ = Phase::Low;
            } else {
                pullSda_ = false;  // the station acknowledges
                phase_ = Phase::AckLow;
            }
            nextNs_ = nowNs + kHalfBitNs;
            break;
        case Phase::AckLow:
            releaseScl(Phase::AckHigh);
            break;
        case Phase::AckHigh: {
            const bool ack = !sda;
            pullScl_ = true;
            bit_ = 0;
            if (!ack || ++byte_ >= bytes_.size()) {
                phase_ = Phase::Last;
            } else {
                DriveBit();
                phase_ = Phase::Low;
            }
            nextNs_ = nowNs + kHalfBitNs;
            break;
        }
        case Phase::Last:
            Cancel();  // both lines released: the reply is over
            break;
    }
}

}  // namespace orvane::sim
