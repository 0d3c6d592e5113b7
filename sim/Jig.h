#pragma once
// The DDC interface jig on the parallel port (data 0x378, status 0x379, control 0x37A).
// Drive bits are inverted (1 pulls a line low); one SDA drive and one SDA sense are shared by
// all ports, each port has its own SCL drive and one SCL sense covers the board's ports.
// Line levels are the wired-AND of the master and every device on the line. Bit 5 of the
// data register (with the control pattern on the 2- and 3-port boards) chooses the analog or
// the digital line pair of every port; port 1 has only analog lines. See docs/jig.md.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/Clock.h"
#include "sim/IoSpace.h"

namespace orvane::sim {

enum class DdcLine { Analog = 0, Digital = 1 };

inline constexpr int kMaxJigPorts = 5;

// What a device does to its lines, and when it next wants to run on its own.
struct LineDrive {
    bool pullScl = false, pullSda = false;
    bool holdSclHigh = false, holdSdaHigh = false;
    std::uint64_t nextEventNs = UINT64_MAX;
};

// A device plugged into one port's line pair (a monitor). What it drives and when it next
// wants to run may change only inside Lines(): the jig reads them when the device is plugged
// in and after every Lines() call, not on every port access.
class LineDevice {
  public:
    virtual ~LineDevice() = default;
    // The levels on the device's lines (true = high) have changed, or its own timer is due.
    virtual void Lines(bool scl, bool sda, std::uint64_t nowNs) = 0;
    // When the device next wants to run on its own (it clocks a reply), or UINT64_MAX.
    virtual std::uint64_t NextEventNs() const = 0;
    virtual bool PullsScl() const = 0;
    virtual bool PullsSda() const = 0;
    // Line shorts to the supply: the line reads high whoever pulls it.
    virtual bool HoldsSclHigh() const { return false; }
    virtual bool HoldsSdaHigh() const { return false; }
    // All of the above at once.
    virtual LineDrive Drive() const {
        return {PullsScl(), PullsSda(), HoldsSclHigh(), HoldsSdaHigh(), NextEventNs()};
    }
};

class Jig final : public IoDevice {
  public:
    // ports: 2 (ZAR-2055), 3 (ZUV-2058) or 5 (RAD-2059).
    Jig(VirtualClock& clock, int ports);

    std::uint8_t In(std::uint16_t offset) override;
    void Out(std::uint16_t offset, std::uint8_t value) override;
    // The status register changes only when a device's timer is due or a port parks.
    std::uint64_t QuietUntilNs(std::uint16_t offset) const override;

    int Ports() const { return ports_; }
    // port 1..5; port 1 takes only the analog line. Returns false when the place does not exist.
    bool Attach(int port, DdcLine line, std::shared_ptr<LineDevice> device);
    LineDevice* At(int port, DdcLine line) const;

    std::uint8_t Data() const { return data_; }
    std::uint8_t Control() const { return control_; }
    DdcLine SelectedLine() const;
    // Current levels of a port's line pair as its device sees them.
    bool SclLevel(int port, DdcLine line) const;
    bool SdaLevel(int port, DdcLine line) const;

    // A port whose SCL the master holds low this long drops out of the shared sense, unless
    // it is the port the master clocks (the last whose SCL it moved on its own).
    static constexpr std::uint64_t kParkNs = 1000000;

  private:
    // Ports as bits (bit p = jig port p), one set per line pair: the jig settles every line
    // of the board with a few mask operations per port access.
    using PortMask = std::uint8_t;
    static constexpr PortMask Bit(int port) { return static_cast<PortMask>(1u << port); }

    bool Exists(int port, DdcLine line) const;
    void ReadDrive(int port, int line);
    void FindEarliestTimer();
    // The ports whose SCL drive bit is set in a data register value.
    static PortMask SclPorts(std::uint8_t data);
    // Ports the master pulls that are not the one it clocks: only these can park.
    PortMask PatternPulls() const { return masterScl_ & static_cast<PortMask>(~Bit(clockedPort_)); }
    PortMask ParkedPorts(std::uint64_t nowNs) const;
    void Settle();

    VirtualClock& clock_;
    int ports_;
    std::uint8_t data_ = 0;
    std::uint8_t control_ = 0;
    std::array<std::uint64_t, kMaxJigPorts + 1> pulledSinceNs_{};
    int clockedPort_ = 0;     // the last port whose SCL the master moved on its own
    PortMask masterScl_ = 0;  // ports whose SCL the master pulls

    std::array<std::array<std::shared_ptr<LineDevice>, 2>, kMaxJigPorts + 1> devices_{};
    std::array<std::array<std::uint64_t, 2>, kMaxJigPorts + 1> nextNs_{};
    std::array<PortMask, 2> present_{};  // pairs the board has
    std::array<PortMask, 2> plugged_{};  // pairs with a device
    // The devices' drives as last read from them.
    std::array<PortMask, 2> pullScl_{}, pullSda_{}, holdScl_{}, holdSda_{};
    // Levels last given to the devices (bit set = high).
    std::array<PortMask, 2> sclLevel_{}, sdaLevel_{};
    std::uint64_t devicesNextNs_ = UINT64_MAX;  // the earliest device timer
    bool timersMoved_ = false;                  // devicesNextNs_ may be out of date

    std::uint64_t nextEventNs_ = UINT64_MAX;
    bool sdaNet_ = true;
    bool sense_ = true;
    std::uint8_t status_ = 0x88;  // what the status register reads between two settles
};

}  // namespace orvane::sim
