/*
 * Reads and writes I/O ports as single bytes at matching offsets of an opened device file,
 * counting failed accesses instead of returning an error for them.
 */
#include "platform/DevPortIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvane {

DevPortIo::~DevPortIo() {
    Close();
}

bool DevPortIo::Open(const std::string& path, std::string* error) {
    Close();
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
        if (error) {
            *error = path + ": cannot be opened for port access (" + std::strerror(errno) +
                     "); the station needs read and write access to it";
        }
        return false;
    }
    return true;
}

void DevPortIo::Close() {
    if (fd_ >= 0) ::close(fd_);
    // The reset lets Close run twice and makes later accesses count as failures.
    fd_ = -1;
}

std::uint8_t DevPortIo::In(std::uint16_t port) {
    std::uint8_t value = 0xFF;
    // pread takes the offset itself, so no separate seek is needed.
    if (fd_ < 0 || ::pread(fd_, &value, 1, port) != 1) {
        ++failures_;
        return 0xFF;
    }
    return value;
}

void DevPortIo::Out(std::uint16_t port, std::uint8_t value) {
    if (fd_ < 0 || ::pwrite(fd_, &value, 1, port) != 1) ++failures_;
}

}  // namespace orvane
