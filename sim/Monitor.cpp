/*
 * Plays a monitor's side of the DDC bus. Line changes enter through Lines and go to the I2C slave,
 * whose callbacks pick a target from the address byte and then fill or read that target's memory.
 * Bytes the station writes are gathered and take effect at STOP, where they are stored in the
 * EEPROM or checked as a message, run through Command and answered. While the monitor sends a
 * reply itself, the clocker gets the line changes instead of the slave.
 */
#include "sim/Monitor.h"

#include <algorithm>

namespace orvane::sim {

namespace {
constexpr std::uint8_t kEepromWrite = 0xA0;
constexpr std::uint8_t kControllerWrite = 0x6E;
constexpr std::uint8_t kControllerRead = 0x6F;
constexpr std::uint8_t kHostSource = 0x51;  // the station reads the reply itself
constexpr std::uint8_t kHostAddressRule = 0x50;
constexpr std::uint8_t kProtectionVcp = 0xE5;
constexpr std::uint8_t kControllerTypeVcp = 0xC8;
constexpr std::uint8_t kOsdDigitsAt = 0xF3;  // where user delete leaves the serial digits
constexpr std::uint8_t kUnsupported = 0xEE;
constexpr std::uint64_t kNsPerMs = 1000000;
}  // namespace

Monitor::Monitor(MonitorConfig config) : config_(std::move(config)) {
    // Sizes other than 0 and 128 become 256, the most a one-byte address can reach; 0 leaves
    // eeprom_ empty, which means no EEPROM.
    if (config_.eepromBytes != 0 && config_.eepromBytes != 128) config_.eepromBytes = 256;
    eeprom_.assign(config_.eepromBytes, 0xFF);
    mcu_.fill(0xFF);
    osd_.fill(0xFF);
    protectedNow_ = config_.writeProtect;
}

bool Monitor::PullsScl() const {
    return config_.faults.sclHeldLow || (clocking_ && clocker_.PullsScl());
}

bool Monitor::PullsSda() const {
    if (config_.faults.sdaHeldLow) return true;
    return clocking_ ? clocker_.PullsSda() : slave_.PullsSda();
}

void Monitor::Lines(bool scl, bool sda, std::uint64_t nowNs) {
    // The station starts another transfer before the reply began: it no longer waits for it.
    if (clocking_ && clocker_.Waiting() && scl && lastScl_ && lastSda_ && !sda) {
        // SDA fell while SCL stayed high, which is a START. The slave got no line changes while
        // clocking_ was set, so it is reset and given the levels from before the fall; the
        // slave_.Lines call below then shows it this START.
        clocker_.Cancel();
        clocking_ = false;
        slave_.Reset();
        slave_.Sync(lastScl_, lastSda_);
    }
    lastScl_ = scl;
    lastSda_ = sda;
    if (clocking_) {
        clocker_.Lines(scl, sda, nowNs);
        // The clocker is idle after its last step or when the station stretches the clock too
        // long; the slave then listens again from the present levels.
        if (!clocker_.Active()) {
            clocking_ = false;
            slave_.Reset();
            slave_.Sync(scl, sda);
        }
        return;
    }
    slave_.Lines(scl, sda, nowNs);
}

int Monitor::EdidSize() const {
    if (!eeprom_.empty()) return static_cast<int>(eeprom_.size());
    return config_.microcontroller ? 256 : 0;
}

std::uint8_t* Monitor::EdidAt(std::uint8_t address) {
    if (!eeprom_.empty()) return &eeprom_[address % eeprom_.size()];
    return &mcu_[address];
}

// A positive nackTimes counts down with each refusal and -1 does not run out: with 2, two matching
// bytes are refused and the third is accepted.
bool Monitor::NackHere(int byteIndex) {
    MonitorFaults& f = config_.faults;
    if (f.nackAtByte != byteIndex || f.nackTimes == 0) return false;
    if (f.nackTimes > 0) --f.nackTimes;
    return true;
}

void Monitor::OnStart(std::uint64_t) {
    ++seen_.starts;
    pending_.clear();  // a write ended by a repeated START is not committed
    // Until an address is accepted, written bytes are refused. pointer_ keeps its value, so the
    // station can set it, send a repeated START and read from there.
    target_ = Target::None;
}

bool Monitor::OnAddress(std::uint8_t address, std::uint64_t nowNs) {
    const bool eeprom = (address & 0xFE) == kEepromWrite && EdidSize() > 0;
    const bool controller =
        config_.displayController && (address == kControllerWrite || address == kControllerRead);
    if (!eeprom && !controller) return false;
    if (NackHere(0)) return false;
    if (eeprom) {
        if (nowNs < busyUntilNs_) return false;  // write cycle in progress
        target_ = (address & 1) ? Target::EepromRead : Target::EepromWrite;
        pointerSet_ = false;
        return true;
    }
    if (address == kControllerWrite) {
        target_ = Target::ControllerWrite;
        message_.clear();
    } else {
        target_ = Target::ControllerRead;
        // Nothing to say, or not yet: the null message.
        sendingReply_ = !reply_.empty() && nowNs >= replyReadyNs_;
        if (!reply_.empty() && !sendingReply_) ++seen_.repliesNotReady;
        // reply_ itself stays until STOP, so a read that comes too early does not lose it. The
        // null message is 0x6E 0x80 0xBE, where 0xBE = 0x50 ^ 0x6E ^ 0x80.
        sending_ = sendingReply_ ? reply_ : Frame({});
        replyPos_ = 0;
        ++seen_.repliesRead;
    }
    return true;
}

bool Monitor::OnWrite(std::uint8_t byte, std::uint64_t) {
    if (NackHere(slave_.ByteIndex())) return false;
    switch (target_) {
        case Target::EepromWrite:
            if (!pointerSet_) {
                pointer_ = byte;
                pointerSet_ = true;
            } else {
                // Queued with its address until STOP. After 0x0F comes 0x08, so a ninth byte in
                // one write gets the first one's address and, being stored later, replaces it.
                pending_.emplace_back(pointer_, byte);
                // The address counter wraps inside the 8-byte page.
                pointer_ = static_cast<std::uint8_t>((pointer_ & 0xF8) | ((pointer_ + 1) & 0x07));
            }
            return true;
        case Target::ControllerWrite:
            // A valid message has at most 127 + 3 = 130 bytes, so one cut off here still fails the
            // length check in FinishMessage.
            if (message_.size() < 300) message_.push_back(byte);
            return true;
        default:
            return false;
    }
}

std::uint8_t Monitor::OnRead(std::uint64_t) {
    if (target_ == Target::EepromRead || target_ == Target::EepromWrite) {
        std::uint8_t value = *EdidAt(pointer_);
        MonitorFaults& f = config_.faults;
        // Alters only the value sent, not the memory; flipReads counts down only on reads of
        // flipAddress, and a negative count does not run out.
        if (f.flipReads != 0 && pointer_ == f.flipAddress) {
            value ^= f.flipMask;
            if (f.flipReads > 0) --f.flipReads;
        }
        pointer_ = static_cast<std::uint8_t>((pointer_ + 1) % EdidSize());
        return value;
    }
    if (target_ == Target::ControllerRead) {
        return replyPos_ < sending_.size() ? sending_[replyPos_++] : 0x00;
    }
    return 0xFF;
}

void Monitor::OnStop(std::uint64_t nowNs) {
    ++seen_.stops;
    switch (target_) {
        case Target::EepromWrite:
            if (!pending_.empty()) {
                ++seen_.eepromWrites;
                // The busy time runs even if protection discards the bytes: a writeCycleMs of 5
                // refuses the EEPROM address for 5,000,000 ns after STOP.
                busyUntilNs_ = nowNs + std::uint64_t(config_.writeCycleMs) * kNsPerMs;
                if (!protectedNow_) {
                    for (auto [address, value] : pending_) *EdidAt(address) = value;
                    Changed(eeprom_.empty() ? MonitorMemory::Microcontroller
                                            : MonitorMemory::Eeprom);
                }
                pending_.clear();
            }
            break;
        case Target::ControllerWrite:
            FinishMessage(nowNs);
            break;
        case Target::ControllerRead:
            // A STOP uses the reply up, however few of its bytes were read; after a null message
            // it keeps waiting.
            if (sendingReply_) reply_.clear();
            break;
        default:
            break;
    }
    target_ = Target::None;
}

// Builds [0x6E, 0x80 | n, payload, checksum]. The checksum starts from 0x50, which is not sent. An
// empty payload gives the null message, which neither shows nor uses up the checksum fault.
std::vector<std::uint8_t> Monitor::Frame(const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> frame = {kControllerWrite,
                                       static_cast<std::uint8_t>(0x80 | payload.size())};
    frame.insert(frame.end(), payload.begin(), payload.end());
    std::uint8_t sum = kHostAddressRule;
    for (std::uint8_t b : frame) sum ^= b;
    MonitorFaults& f = config_.faults;
    if (f.badChecksum != 0 && !payload.empty()) {
        sum ^= 0x5A;
        if (f.badChecksum > 0) --f.badChecksum;
    }
    frame.push_back(sum);
    return frame;
}

void Monitor::FinishMessage(std::uint64_t nowNs) {
    // [source, 0x80 | n, payload x n, checksum]
    const std::vector<std::uint8_t>& m = message_;
    if (m.size() < 3 || m.size() != std::size_t(m[1] & 0x7F) + 3) {
        ++seen_.badMessages;
        return;
    }
    // The address byte is not in message_ but counts in the checksum. For 0x51 0x82 0x01 0xC8 the
    // result is 0x6E ^ 0x51 ^ 0x82 ^ 0x01 ^ 0xC8 = 0x74.
    std::uint8_t sum = kControllerWrite;
    for (std::size_t i = 0; i + 1 < m.size(); ++i) sum ^= m[i];
    if (sum != m.back()) {
        ++seen_.badMessages;
        return;
    }
    ++seen_.messages;
    const std::vector<std::uint8_t> payload(m.begin() + 2, m.end() - 1);
    const std::vector<std::uint8_t> answer = Command(payload);
    if (answer.empty()) return;

    if (m[0] == kHostSource) {
        reply_ = Frame(answer);
        replyReadyNs_ = nowNs + std::uint64_t(config_.replyReadyMs) * kNsPerMs;
        return;
    }
    // Source 0x50: the monitor sends the reply itself, as bus master.
    const MonitorFaults& f = config_.faults;
    if (f.reply == ReplyFault::Missing) return;
    std::vector<std::uint8_t> bytes = {kControllerRead};
    const std::vector<std::uint8_t> frame = Frame(answer);
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    if (f.reply == ReplyFault::Short) bytes.pop_back();
    if (f.reply == ReplyFault::Long)
        bytes.insert(bytes.end(), std::max(f.replyExtraBytes, 1), 0x00);
    // The bytes begin with the address 0x6F, as the monitor is now master. Until the clocker ends,
    // the slave gets no line changes.
    clocker_.Begin(std::move(bytes), nowNs + std::uint64_t(config_.replyDelayMs) * kNsPerMs);
    clocking_ = true;
    ++seen_.repliesClocked;
}

// Looks for an EDID descriptor that starts 0, 0, 0, 0xFF, the tag of the serial number text, and
// copies ten characters from its sixth byte on. With the descriptor at 72, bytes 77 to 86 go to
// OSD addresses 0xF3 to 0xFC.
void Monitor::CopySerialToOsd() {
    if (EdidSize() < 128) return;
    for (int d : {54, 72, 90, 108}) {
        if (*EdidAt(d) == 0 && *EdidAt(d + 1) == 0 && *EdidAt(d + 2) == 0 &&
            *EdidAt(d + 3) == 0xFF) {
            for (int i = 0; i < 10; ++i) osd_[kOsdDigitsAt + i] = *EdidAt(d + 5 + i);
            return;
        }
    }
    // Without such a descriptor, bytes 12 to 17 go to 0xF3 to 0xF8, and 0xF9 to 0xFC keep their
    // contents.
    for (int i = 0; i < 6; ++i) osd_[kOsdDigitsAt + i] = *EdidAt(12 + i);
}

// An empty result means no reply. Cases that break, on a payload of unfit length or an unknown
// code, end in the unsupported answer at the bottom.
std::vector<std::uint8_t> Monitor::Command(const std::vector<std::uint8_t>& p) {
    if (p.empty()) return {};
    const std::uint8_t op = p[0];
    switch (op) {
        case 0x01: {  // get VCP feature
            if (p.size() < 2) break;
            const std::uint8_t vcp = p[1];
            std::uint16_t current = 0, maximum = 0;
            std::uint8_t result = 0x00;
            if (vcp == kControllerTypeVcp) {
                current = static_cast<std::uint16_t>(config_.controllerType & 0xFFFF);
                maximum = 0x00FF;
            } else if (vcp == kProtectionVcp) {
                current = protectedNow_ ? 0 : 1;
                maximum = 1;
            } else {
                result = 0x01;  // unsupported code
            }
            return {0x02,
                    result,
                    vcp,
                    0x00,
                    static_cast<std::uint8_t>(maximum >> 8),
                    static_cast<std::uint8_t>(maximum),
                    static_cast<std::uint8_t>(current >> 8),
                    static_cast<std::uint8_t>(current)};
        }
        case 0x03:  // set VCP feature: only the protection switch means something here
            if (p.size() >= 4 && p[1] == kProtectionVcp) {
                const bool off = ((p[2] << 8) | p[3]) == 1;
                if (off && !config_.faults.protectionStuck) protectedNow_ = false;
                // Any value but 1 brings back the configured state, so a monitor without
                // writeProtect stays writable.
                if (!off) protectedNow_ = config_.writeProtect;
            }
            return {};
        case 0xC4:  // OSD serial write: mode, characters
            if (p.size() < 2) break;
            osdSerial_.assign(p.begin() + 2, p.end());
            Changed(MonitorMemory::Osd);
            return {};
        case 0xC5: {  // OSD serial read: mode, count
            if (p.size() < 3) break;
            std::vector<std::uint8_t> r = {0xC5, p[1]};
            // A count of 40 is cut to 32; places past the stored text are sent as zero.
            for (int i = 0; i < std::min<int>(p[2], 32); ++i) {
                r.push_back(i < int(osdSerial_.size()) ? std::uint8_t(osdSerial_[i]) : 0x00);
            }
            return r;
        }
        case 0xC1: {  // byte read: mode, device, address
            if (p.size() < 4) break;
            std::uint8_t value = 0xFF;
            if (p[2] == 0x01 && config_.microcontroller) value = mcu_[p[3]];
            if (p[2] == 0xA0) value = osd_[p[3]];
            return {0xC1, p[1], p[2], p[3], value};
        }
        case 0x50:  // user delete
            if (p.size() != 1) break;
            CopySerialToOsd();
            Changed(MonitorMemory::Osd);
            return {0x50, 0x00};
        case 0x69:  // microcontroller write: address, 16 bytes
            if (!config_.microcontroller || p.size() < 3) break;
            for (std::size_t i = 2; i < p.size(); ++i) {
                // The address wraps at 256: eight bytes from 0xFC fill 0xFC to 0xFF, then 0x00 to
                // 0x03.
                mcu_[static_cast<std::uint8_t>(p[1] + i - 2)] = p[i];
            }
            Changed(MonitorMemory::Microcontroller);
            return {0x53, p[1]};
        default:
            break;
    }
    return {op, kUnsupported};
}

}  // namespace orvane::sim
