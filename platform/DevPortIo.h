#pragma once
// Port I/O through /dev/port: the byte at file offset N is I/O port N. Needs read and write
// access to /dev/port (root, or CAP_SYS_RAWIO with the device made accessible); see README.
#include <string>

#include "platform/PortIo.h"

namespace orvane {

class DevPortIo final : public PortIo {
  public:
    DevPortIo() = default;
    ~DevPortIo() override;
    DevPortIo(const DevPortIo&) = delete;
    DevPortIo& operator=(const DevPortIo&) = delete;

    // false with a message when the device cannot be opened.
    bool Open(const std::string& path = "/dev/port", std::string* error = nullptr);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // A failed access reads 0xFF (what a missing port reads) and is counted.
    std::uint8_t In(std::uint16_t port) override;
    void Out(std::uint16_t port, std::uint8_t value) override;
    unsigned Failures() const { return failures_; }

  private:
    int fd_ = -1;
    unsigned failures_ = 0;
};

}  // namespace orvane
