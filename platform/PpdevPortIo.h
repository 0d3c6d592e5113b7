#pragma once
// Port I/O through the parallel-port driver (ppdev, /dev/parportN): the three registers of
// the port at `base` (data, status, control) map to the device's register ioctls; any other
// address is not on this port. Needs access to /dev/parportN (group lp); see README.
#include <string>

#include "platform/PortIo.h"

namespace orvane {

enum class ParallelRegister { Data, Status, Control, None };

// Which register of the port at `base` an I/O address names.
ParallelRegister RegisterAt(std::uint16_t base, std::uint16_t port);

class PpdevPortIo final : public PortIo {
  public:
    explicit PpdevPortIo(std::uint16_t base = 0x378) : base_(base) {}
    ~PpdevPortIo() override;
    PpdevPortIo(const PpdevPortIo&) = delete;
    PpdevPortIo& operator=(const PpdevPortIo&) = delete;

    // Opens and claims the port; false with a message when that fails.
    bool Open(const std::string& path = "/dev/parport0", std::string* error = nullptr);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Addresses off the port, and failed ioctls, read 0xFF and are counted.
    std::uint8_t In(std::uint16_t port) override;
    void Out(std::uint16_t port, std::uint8_t value) override;
    // Only the data, status and control registers of the port at `base`.
    bool Reaches(std::uint16_t port) const override {
        return RegisterAt(base_, port) != ParallelRegister::None;
    }
    unsigned Failures() const { return failures_; }

  private:
    std::uint16_t base_;
    int fd_ = -1;
    unsigned failures_ = 0;
};

}  // namespace orvane
