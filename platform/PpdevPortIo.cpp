/*
 * Maps three consecutive I/O addresses to register ioctls of a parallel port that it has opened
 * and claimed. In and Out both choose their ioctl through RegisterAt, the mapping that Reaches
 * also answers from. A failed access neither throws nor returns an error: it raises the failure
 * count, and a failed read gives 0xFF.
 */
#include "platform/PpdevPortIo.h"

#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvane {

ParallelRegister RegisterAt(std::uint16_t base, std::uint16_t port) {
    if (port == base) return ParallelRegister::Data;
    // The sum is an int and does not wrap at 16 bits. For base 0x378, status is 0x379 and control
    // 0x37A.
    if (port == base + 1) return ParallelRegister::Status;
    if (port == base + 2) return ParallelRegister::Control;
    return ParallelRegister::None;
}

PpdevPortIo::~PpdevPortIo() {
    Close();
}

bool PpdevPortIo::Open(const std::string& path, std::string* error) {
    // The old port is given up first, so a failed Open leaves the object closed.
    Close();
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = path + ": cannot be opened (" + std::strerror(errno) + ")";
        return false;
    }
    if (::ioctl(fd, PPCLAIM) != 0) {
        // The message is built before the close, which could change errno.
        if (error) *error = path + ": the port cannot be claimed (" + std::strerror(errno) + ")";
        ::close(fd);
        return false;
    }
    // Stored only after the claim, so Close never releases a port that was not claimed.
    fd_ = fd;
    return true;
}

void PpdevPortIo::Close() {
    // Lets the destructor follow an explicit Close.
    if (fd_ < 0) return;
    ::ioctl(fd_, PPRELEASE);
    ::close(fd_);
    fd_ = -1;
}

std::uint8_t PpdevPortIo::In(std::uint16_t port) {
    unsigned char value = 0xFF;
    int request = -1;
    switch (RegisterAt(base_, port)) {
        case ParallelRegister::Data:
            request = PPRDATA;
            break;
        case ParallelRegister::Status:
            request = PPRSTATUS;
            break;
        case ParallelRegister::Control:
            request = PPRCONTROL;
            break;
        case ParallelRegister::None:
            break;
    }
    if (fd_ < 0 || request < 0 || ::ioctl(fd_, request, &value) != 0) {
        ++failures_;
        return 0xFF;
    }
    return value;
}

void PpdevPortIo::Out(std::uint16_t port, std::uint8_t value) {
    unsigned char byte = value;
    int request = -1;
    switch (RegisterAt(base_, port)) {
        case ParallelRegister::Data:
            request = PPWDATA;
            break;
        case ParallelRegister::Control:
            // ppdev writes only the four line bits, and takes bit 5 as "turn the data lines
            // around", which would stop the jig's drives; a plain port ignores it in SPP mode.
            byte = value & 0x0F;
            // For example, 0x2C reaches the driver as 0x0C.
            request = PPWCONTROL;
            break;
        default:
            break;  // the status register is read only
    }
    // Status and off-port addresses arrive with request still -1: no ioctl is made, and the write
    // is counted as a failure.
    if (fd_ < 0 || request < 0 || ::ioctl(fd_, request, &byte) != 0) ++failures_;
}

}  // namespace orvane
