#include "sim/Jig.h"

#include <algorithm>

namespace orvane::sim {

namespace {
constexpr std::uint16_t kDataOffset = 0, kStatusOffset = 1, kControlOffset = 2;
constexpr std::uint8_t kSdaDriveBit = 0x80;
constexpr std::uint8_t kLineSelectBit = 0x20;
// SCL drive bit of jig port 1..5 (index 0 unused).
constexpr std::array<std::uint8_t, kMaxJigPorts + 1> kSclDriveBit = {0,    0x08, 0x40,
                                                                     0x10, 0x02, 0x04};
constexpr int kSettleRounds = 8;  // devices answer an edge within one or two rounds
}  // namespace

Jig::Jig(VirtualClock& clock, int ports) : clock_(clock), ports_(std::clamp(ports, 1, 5)) {}

Jig::Pair* Jig::PairAt(int port, DdcLine line) {
    if (port < 1 || port > ports_ || (port == 1 && line == DdcLine::Digital)) return nullptr;
    return &pairs_[port][static_cast<int>(line)];
}

const Jig::Pair* Jig::PairAt(int port, DdcLine line) const {
    return const_cast<Jig*>(this)->PairAt(port, line);
}

bool Jig::Attach(int port, DdcLine line, std::shared_ptr<LineDevice> device) {
    Pair* pair = PairAt(port, line);
    if (!pair) return false;
    pair->device = std::move(device);
    Settle();
    return true;
}

LineDevice* Jig::At(int port, DdcLine line) const {
    const Pair* pair = PairAt(port, line);
    return pair ? pair->device.get() : nullptr;
}

DdcLine Jig::SelectedLine() const {
    const bool bit5 = (data_ & kLineSelectBit) != 0;
    if (ports_ == 5) return bit5 ? DdcLine::Analog : DdcLine::Digital;
    // The 2- and 3-port boards switch to the digital pairs only with the digital control
    // pattern as well.
    return (!bit5 && control_ == 0x00) ? DdcLine::Digital : DdcLine::Analog;
}

bool Jig::MasterPullsScl(int port) const {
    return (data_ & kSclDriveBit[port]) != 0;
}

bool Jig::Parked(int port, std::uint64_t nowNs) const {
    // Only a pattern's pull parks: the clocked port holds SCL low between two steps of a
    // transfer (a pause, then a probe) and must go on showing it.
    return port != clockedPort_ && MasterPullsScl(port) && nowNs - pulledSinceNs_[port] >= kParkNs;
}

bool Jig::Connected(int port, DdcLine line) const {
    return line == SelectedLine() && PairAt(port, line) != nullptr;
}

bool Jig::SclLevel(int port, DdcLine line) const {
    const Pair* pair = PairAt(port, line);
    return pair ? pair->scl : true;
}

bool Jig::SdaLevel(int port, DdcLine line) const {
    const Pair* pair = PairAt(port, line);
    return pair ? pair->sda : true;
}

void Jig::Settle() {
    const std::uint64_t now = clock_.NowNs();
    for (int round = 0; round < kSettleRounds; ++round) {
        // The shared SDA net: the master and every device on the selected pairs.
        bool sdaLow = (data_ & kSdaDriveBit) != 0;
        bool sdaShorted = false;
        for (int port = 1; port <= ports_; ++port) {
            for (DdcLine line : {DdcLine::Analog, DdcLine::Digital}) {
                const Pair* pair = PairAt(port, line);
                if (!pair || !pair->device || !Connected(port, line)) continue;
                sdaLow |= pair->device->PullsSda();
                sdaShorted |= pair->device->HoldsSdaHigh();
            }
        }
        sdaNet_ = sdaShorted || !sdaLow;

        bool sense = true;
        bool driveChanged = false;
        for (int port = 1; port <= ports_; ++port) {
            const bool parked = Parked(port, now);
            for (DdcLine line : {DdcLine::Analog, DdcLine::Digital}) {
                Pair* pair = PairAt(port, line);
                if (!pair) continue;
                LineDevice* dev = pair->device.get();
                const bool connected = Connected(port, line);
                bool sclLow = dev && dev->PullsScl();
                if (connected) sclLow |= MasterPullsScl(port);
                const bool scl = !sclLow || (dev && dev->HoldsSclHigh());
                bool sda = sdaNet_;
                if (!connected) sda = !(dev && dev->PullsSda()) || (dev && dev->HoldsSdaHigh());
                if (connected && !parked) sense &= scl;

                const bool due = dev && dev->NextEventNs() <= now;
                if (dev && (scl != pair->scl || sda != pair->sda || due)) {
                    const bool pullScl = dev->PullsScl(), pullSda = dev->PullsSda();
                    pair->scl = scl;
                    pair->sda = sda;
                    dev->Lines(scl, sda, now);
                    driveChanged |= pullScl != dev->PullsScl() || pullSda != dev->PullsSda();
                } else {
                    pair->scl = scl;
                    pair->sda = sda;
                }
            }
        }
        sense_ = sense;
        if (!driveChanged) break;
    }

    // When the picture next changes without a port access: a device's timer or a port parking.
    nextEventNs_ = UINT64_MAX;
    for (int port = 1; port <= ports_; ++port) {
        if (port != clockedPort_ && MasterPullsScl(port) && now - pulledSinceNs_[port] < kParkNs) {
            nextEventNs_ = std::min(nextEventNs_, pulledSinceNs_[port] + kParkNs);
        }
        for (DdcLine line : {DdcLine::Analog, DdcLine::Digital}) {
            const Pair* pair = PairAt(port, line);
            if (pair && pair->device)
                nextEventNs_ = std::min(nextEventNs_, pair->device->NextEventNs());
        }
    }
}

std::uint8_t Jig::Status() {
    return static_cast<std::uint8_t>((sdaNet_ ? 0x80 : 0) | (sense_ ? 0x08 : 0));
}

std::uint8_t Jig::In(std::uint16_t offset) {
    switch (offset) {
        case kDataOffset:
            return data_;
        case kStatusOffset:
            if (clock_.NowNs() >= nextEventNs_) Settle();
            return Status();
        case kControlOffset:
            return control_;
        default:
            return 0xFF;
    }
}

void Jig::Out(std::uint16_t offset, std::uint8_t value) {
    if (offset == kDataOffset) {
        const std::uint64_t now = clock_.NowNs();
        int moved = 0, movedPort = 0;
        for (int port = 1; port <= kMaxJigPorts; ++port) {
            const std::uint8_t bit = kSclDriveBit[port];
            if ((value & bit) && !(data_ & bit)) pulledSinceNs_[port] = now;
            if ((value ^ data_) & bit) {
                ++moved;
                movedPort = port;
            }
        }
        // A clock edge moves one port's SCL alone; an idle pattern sets several at once.
        if (moved == 1) clockedPort_ = movedPort;
        if (value == data_) return;
        data_ = value;
    } else if (offset == kControlOffset) {
        if (value == control_) return;
        control_ = value;
    } else {
        return;  // the status register is read only
    }
    Settle();
}

}  // namespace orvane::sim
