#pragma once
// A parallel port with nothing behind it but a status byte the test chooses: enough to see
// whether a request reached the port at all, and what it left in the registers.
#include <atomic>
#include <cstdint>

#include "ddc/I2cEngine.h"
#include "platform/PortIo.h"

namespace orvane::test {

class FakePort final : public PortIo {
  public:
    std::atomic<std::uint8_t> status{0x88};  // SDA and SCL high
    std::atomic<int> accesses{0};
    std::atomic<int> dataValue{-1}, controlValue{-1};

    std::uint8_t In(std::uint16_t port) override {
        ++accesses;
        return port == ddc::kStatusPort ? status.load() : 0xFF;
    }
    void Out(std::uint16_t port, std::uint8_t value) override {
        ++accesses;
        if (port == ddc::kDataPort) dataValue = value;
        if (port == ddc::kControlPort) controlValue = value;
    }
};

}  // namespace orvane::test
