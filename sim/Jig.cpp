#include "sim/Jig.h"

#include <algorithm>
#include <bit>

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

Jig::Jig(VirtualClock& clock, int ports) : clock_(clock), ports_(std::clamp(ports, 1, 5)) {
    for (int port = 1; port <= ports_; ++port) {
        present_[0] |= Bit(port);
        if (port != 1) present_[1] |= Bit(port);  // port 1 has only the analog pair
    }
    sclLevel_ = sdaLevel_ = present_;  // nothing pulls yet
    for (auto& timers : nextNs_) timers.fill(UINT64_MAX);
}

bool Jig::Exists(int port, DdcLine line) const {
    return port >= 1 && port <= kMaxJigPorts && (present_[static_cast<int>(line)] & Bit(port));
}

bool Jig::Attach(int port, DdcLine line, std::shared_ptr<LineDevice> device) {
    if (!Exists(port, line)) return false;
    const int l = static_cast<int>(line);
    devices_[port][l] = std::move(device);
    ReadDrive(port, l);
    if (timersMoved_) FindEarliestTimer();
    Settle();
    return true;
}

LineDevice* Jig::At(int port, DdcLine line) const {
    return Exists(port, line) ? devices_[port][static_cast<int>(line)].get() : nullptr;
}

DdcLine Jig::SelectedLine() const {
    const bool bit5 = (data_ & kLineSelectBit) != 0;
    if (ports_ == 5) return bit5 ? DdcLine::Analog : DdcLine::Digital;
    // The 2- and 3-port boards switch to the digital pairs only with the digital control
    // pattern as well.
    return (!bit5 && control_ == 0x00) ? DdcLine::Digital : DdcLine::Analog;
}

void Jig::ReadDrive(int port, int line) {
    const LineDevice* dev = devices_[port][line].get();
    const LineDrive d = dev ? dev->Drive() : LineDrive{};
    const PortMask bit = Bit(port);
    auto set = [bit](PortMask& mask, bool on) {
        mask = static_cast<PortMask>((mask & ~bit) | (on ? bit : 0));
    };
    set(plugged_[line], dev != nullptr);
    set(pullScl_[line], d.pullScl);
    set(pullSda_[line], d.pullSda);
    set(holdScl_[line], d.holdSclHigh);
    set(holdSda_[line], d.holdSdaHigh);
    // The earliest timer is looked for again only when this one was it, or comes sooner.
    std::uint64_t& timer = nextNs_[port][line];
    if (d.nextEventNs != timer) {
        timersMoved_ |= timer == devicesNextNs_ || d.nextEventNs < devicesNextNs_;
        timer = d.nextEventNs;
    }
}

void Jig::FindEarliestTimer() {
    timersMoved_ = false;
    devicesNextNs_ = UINT64_MAX;
    for (int port = 1; port <= ports_; ++port) {
        devicesNextNs_ = std::min({devicesNextNs_, nextNs_[port][0], nextNs_[port][1]});
    }
}

Jig::PortMask Jig::SclPorts(std::uint8_t data) {
    PortMask ports = 0;
    for (int port = 1; port <= kMaxJigPorts; ++port) {
        if (data & kSclDriveBit[port]) ports |= Bit(port);
    }
    return ports;
}

Jig::PortMask Jig::ParkedPorts(std::uint64_t nowNs) const {
    // Only a pattern's pull parks: the clocked port holds SCL low between two steps of a
    // transfer (a pause, then a probe) and must go on showing it.
    PortMask parked = 0;
    for (PortMask left = PatternPulls(); left != 0; left &= left - 1) {
        const int port = std::countr_zero(left);
        if (nowNs - pulledSinceNs_[port] >= kParkNs) parked |= Bit(port);
    }
    return parked;
}

bool Jig::SclLevel(int port, DdcLine line) const {
    return !Exists(port, line) || (sclLevel_[static_cast<int>(line)] & Bit(port));
}

bool Jig::SdaLevel(int port, DdcLine line) const {
    return !Exists(port, line) || (sdaLevel_[static_cast<int>(line)] & Bit(port));
}

void Jig::Settle() {
    const std::uint64_t now = clock_.NowNs();
    const int sel = static_cast<int>(SelectedLine());
    const int other = 1 - sel;
    const PortMask parked = ParkedPorts(now);
    const bool masterSda = (data_ & kSdaDriveBit) != 0;
    for (int round = 0; round < kSettleRounds; ++round) {
        // The shared SDA net: the master and every device on the selected pairs.
        sdaNet_ = holdSda_[sel] != 0 || !(masterSda || pullSda_[sel] != 0);
        // Every pair's levels: the selected pairs carry the master's SCL drive and the SDA
        // net; the others see only their own devices.
        const PortMask sclSel = present_[sel] & ~((pullScl_[sel] | masterScl_) & ~holdScl_[sel]);
        const PortMask sdaSel = sdaNet_ ? present_[sel] : 0;
        const PortMask sclOther = present_[other] & ~(pullScl_[other] & ~holdScl_[other]);
        const PortMask sdaOther = present_[other] & ~(pullSda_[other] & ~holdSda_[other]);
        // The shared SCL sense: the selected pairs of the ports that are not parked.
        sense_ = (present_[sel] & ~parked & ~sclSel) == 0;

        // Devices whose levels moved, or whose own timer is due.
        PortMask notifySel =
            plugged_[sel] & ((sclSel ^ sclLevel_[sel]) | (sdaSel ^ sdaLevel_[sel]));
        PortMask notifyOther =
            plugged_[other] & ((sclOther ^ sclLevel_[other]) | (sdaOther ^ sdaLevel_[other]));
        if (devicesNextNs_ <= now) {
            for (int port = 1; port <= ports_; ++port) {
                if (nextNs_[port][sel] <= now) notifySel |= plugged_[sel] & Bit(port);
                if (nextNs_[port][other] <= now) notifyOther |= plugged_[other] & Bit(port);
            }
        }
        sclLevel_[sel] = sclSel;
        sdaLevel_[sel] = sdaSel;
        sclLevel_[other] = sclOther;
        sdaLevel_[other] = sdaOther;
        if ((notifySel | notifyOther) == 0) break;

        // In port order, the analog pair before the digital one.
        const bool analogSelected = sel == static_cast<int>(DdcLine::Analog);
        const PortMask analog = analogSelected ? notifySel : notifyOther;
        const PortMask digital = analogSelected ? notifyOther : notifySel;
        bool driveChanged = false;
        auto notify = [&](int port, int line) {
            const PortMask bit = Bit(port);
            const bool pullScl = pullScl_[line] & bit, pullSda = pullSda_[line] & bit;
            devices_[port][line]->Lines((sclLevel_[line] & bit) != 0, (sdaLevel_[line] & bit) != 0,
                                        now);
            ReadDrive(port, line);
            driveChanged |=
                pullScl != bool(pullScl_[line] & bit) || pullSda != bool(pullSda_[line] & bit);
        };
        for (PortMask left = analog | digital; left != 0; left &= left - 1) {
            const int port = std::countr_zero(left);
            if (analog & Bit(port)) notify(port, 0);
            if (digital & Bit(port)) notify(port, 1);
        }
        if (timersMoved_) FindEarliestTimer();
        if (!driveChanged) break;
    }
    status_ = static_cast<std::uint8_t>((sdaNet_ ? 0x80 : 0) | (sense_ ? 0x08 : 0));

    // When the picture next changes without a port access: a device's timer or a port parking.
    nextEventNs_ = devicesNextNs_;
    for (PortMask left = PatternPulls() & present_[0]; left != 0; left &= left - 1) {
        const int port = std::countr_zero(left);
        if (now - pulledSinceNs_[port] < kParkNs) {
            nextEventNs_ = std::min(nextEventNs_, pulledSinceNs_[port] + kParkNs);
        }
    }
}

std::uint8_t Jig::In(std::uint16_t offset) {
    switch (offset) {
        case kDataOffset:
            return data_;
        case kStatusOffset:
            if (clock_.NowNs() >= nextEventNs_) Settle();
            return status_;
        case kControlOffset:
            return control_;
        default:
            return 0xFF;
    }
}

std::uint64_t Jig::QuietUntilNs(std::uint16_t offset) const {
    return offset == kStatusOffset ? nextEventNs_ : UINT64_MAX;
}

void Jig::Out(std::uint16_t offset, std::uint8_t value) {
    if (offset == kDataOffset) {
        const std::uint64_t now = clock_.NowNs();
        const PortMask pulled = SclPorts(value);
        for (PortMask fresh = pulled & ~masterScl_; fresh != 0; fresh &= fresh - 1) {
            pulledSinceNs_[std::countr_zero(fresh)] = now;
        }
        // A clock edge moves one port's SCL alone; an idle pattern sets several at once.
        const PortMask moved = pulled ^ masterScl_;
        if (moved != 0 && (moved & (moved - 1)) == 0) clockedPort_ = std::countr_zero(moved);
        if (value == data_) return;
        data_ = value;
        masterScl_ = pulled;
    } else if (offset == kControlOffset) {
        if (value == control_) return;
        control_ = value;
    } else {
        return;  // the status register is read only
    }
    Settle();
}

}  // namespace orvane::sim
