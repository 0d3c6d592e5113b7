#pragma once
// A simulated monitor on one jig port and line: the DDC EEPROM at 0xA0/0xA1, the display
// controller answering DDC/CI messages at 0x6E/0x6F (read by the station, or clocked out by
// the monitor itself for messages with source 0x50), and the microcontroller that keeps the
// EDID of microcontroller models.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/I2cSlave.h"
#include "sim/Jig.h"
#include "sim/MonitorConfig.h"
#include "sim/ReplyClocker.h"

namespace orvane::sim {

enum class MonitorMemory { Eeprom, Microcontroller, Osd };

class Monitor final : public LineDevice, private SlaveHandler {
  public:
    explicit Monitor(MonitorConfig config);

    const MonitorConfig& Config() const { return config_; }
    // Line faults (held low, shorted high) changed here reach the jig at the monitor's next
    // line change; the others act at once.
    MonitorFaults& Faults() { return config_.faults; }

    std::vector<std::uint8_t>& Eeprom() { return eeprom_; }  // eepromBytes long
    const std::vector<std::uint8_t>& Eeprom() const { return eeprom_; }
    std::array<std::uint8_t, 256>& Microcontroller() { return mcu_; }
    const std::array<std::uint8_t, 256>& Microcontroller() const { return mcu_; }
    std::array<std::uint8_t, 256>& OsdMemory() { return osd_; }
    const std::array<std::uint8_t, 256>& OsdMemory() const { return osd_; }
    std::string& OsdSerial() { return osdSerial_; }
    const std::string& OsdSerial() const { return osdSerial_; }
    bool WriteProtected() const { return protectedNow_; }

    // Called after a memory changed (an EEPROM write cycle, a microcontroller write, ...).
    std::function<void(MonitorMemory)> onChange;

    // What the monitor saw, for tests and the bench's inspection.
    struct Counters {
        int starts = 0, stops = 0, eepromWrites = 0, messages = 0, badMessages = 0;
        int repliesClocked = 0, repliesRead = 0;
        int repliesNotReady = 0;  // reads of 0x6F that came before the waiting reply was ready
    };
    const Counters& Seen() const { return seen_; }

    // LineDevice
    void Lines(bool scl, bool sda, std::uint64_t nowNs) override;
    std::uint64_t NextEventNs() const override { return clocker_.NextEventNs(); }
    bool PullsScl() const override;
    bool PullsSda() const override;
    bool HoldsSclHigh() const override { return config_.faults.sclShortedHigh; }
    bool HoldsSdaHigh() const override { return config_.faults.sdaShortedHigh; }
    LineDrive Drive() const override {
        return {PullsScl(), PullsSda(), HoldsSclHigh(), HoldsSdaHigh(), NextEventNs()};
    }

    // The DDC/CI reply payload for a message payload; empty = no reply.
    std::vector<std::uint8_t> Command(const std::vector<std::uint8_t>& payload);

  private:
    enum class Target { None, EepromWrite, EepromRead, ControllerWrite, ControllerRead };

    // SlaveHandler
    void OnStart(std::uint64_t nowNs) override;
    bool OnAddress(std::uint8_t address, std::uint64_t nowNs) override;
    bool OnWrite(std::uint8_t byte, std::uint64_t nowNs) override;
    std::uint8_t OnRead(std::uint64_t nowNs) override;
    void OnStop(std::uint64_t nowNs) override;

    bool NackHere(int byteIndex);
    std::uint8_t* EdidAt(std::uint8_t address);  // what 0xA0 presents
    int EdidSize() const;
    void FinishMessage(std::uint64_t nowNs);
    std::vector<std::uint8_t> Frame(const std::vector<std::uint8_t>& payload);
    void CopySerialToOsd();
    void Changed(MonitorMemory memory) {
        if (onChange) onChange(memory);
    }

    MonitorConfig config_;
    I2cSlave slave_{*this};
    ReplyClocker clocker_;
    bool clocking_ = false;
    bool lastScl_ = true, lastSda_ = true;

    std::vector<std::uint8_t> eeprom_;
    std::array<std::uint8_t, 256> mcu_{};
    std::array<std::uint8_t, 256> osd_{};
    std::string osdSerial_;
    bool protectedNow_ = false;
    std::uint64_t busyUntilNs_ = 0;

    Target target_ = Target::None;
    bool pointerSet_ = false;
    std::uint8_t pointer_ = 0;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> pending_;  // page write: address, byte
    std::vector<std::uint8_t> message_;                           // DDC/CI bytes after 0x6E
    std::vector<std::uint8_t> reply_;                             // waiting to be read from 0x6F
    std::uint64_t replyReadyNs_ = 0;                              // from when it can be
    std::vector<std::uint8_t> sending_;                           // what the read in progress sends
    bool sendingReply_ = false;  // that is the waiting reply, gone after the read
    std::size_t replyPos_ = 0;
    Counters seen_;
};

}  // namespace orvane::sim
