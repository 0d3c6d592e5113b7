#pragma once
// The bit level of an I2C slave: START and STOP detection, bytes shifted in on rising SCL,
// the acknowledge driven in the ninth clock, bytes shifted out for reads. What the bytes mean
// belongs to the SlaveHandler (the monitor's EEPROM, display controller, ...).
#include <cstdint>

namespace orvane::sim {

class SlaveHandler {
  public:
    virtual ~SlaveHandler() = default;
    virtual void OnStart(std::uint64_t nowNs) = 0;
    // The first byte after a START (address and R/W bit). true = acknowledge.
    virtual bool OnAddress(std::uint8_t address, std::uint64_t nowNs) = 0;
    virtual bool OnWrite(std::uint8_t byte, std::uint64_t nowNs) = 0;
    // The next byte to send in a read; called when the master acknowledged the previous one.
    virtual std::uint8_t OnRead(std::uint64_t nowNs) = 0;
    virtual void OnStop(std::uint64_t nowNs) = 0;
};

class I2cSlave {
  public:
    explicit I2cSlave(SlaveHandler& handler) : handler_(handler) {}

    // Feed the line levels (true = high); updates PullsSda().
    void Lines(bool scl, bool sda, std::uint64_t nowNs);
    bool PullsSda() const { return pullSda_; }
    // Forget the transfer in progress (the device is busy with something else).
    void Reset();
    // Take the current levels as they are, without seeing edges in them.
    void Sync(bool scl, bool sda) {
        scl_ = scl;
        sda_ = sda;
    }

    // Bytes seen since the last START, address included (for faults at a chosen byte).
    int ByteIndex() const { return byteIndex_; }

  private:
    enum class State { Idle, Receive, AckOut, Send, AckIn };

    SlaveHandler& handler_;
    State state_ = State::Idle;
    bool scl_ = true, sda_ = true;
    bool pullSda_ = false;
    bool addressPhase_ = false;
    bool inTransfer_ = false;  // between a START and its STOP
    bool reading_ = false;
    bool acked_ = false;
    bool masterAck_ = false;
    int bits_ = 0;
    int byteIndex_ = 0;
    std::uint8_t shift_ = 0;
};

}  // namespace orvane::sim
