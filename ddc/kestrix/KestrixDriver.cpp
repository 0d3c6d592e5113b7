/*
 * Checks each request against a table of control codes and length limits, then runs the matching
 * I2C engine operation on the request's buffer. Dispatch does all the refusing, and RunCode relies
 * on those checks. Results overwrite the input in the same buffer, and a bus failure shows only in
 * its last byte, since the request itself still succeeds.
 */
#include "ddc/kestrix/KestrixDriver.h"

#include <array>

namespace orvane::kestrix {

namespace {
// Each minOut is at least 1 because RunCode writes buf[len - 1] for every served code.
constexpr std::array<CodeLimits, 10> kServed{{
    {ioctl::kReadStatus, 0, 1},
    {ioctl::kWriteData, 1, 1},
    {ioctl::kSlaveClockedRead, 2, 2},  // room for the count byte and the error byte
    {ioctl::kSendByte, 1, 1},
    {ioctl::kReceiveByte, 1, 1},
    {ioctl::kBusStart, 3, 1},
    {ioctl::kBusStop, 0, 1},
    {ioctl::kMsDelay, 2, 1},
    {ioctl::kBusReset, 3, 1},
    {ioctl::kProbeAddress, 1, 1},
}};

// Low byte first: 0xE8, 0x03 gives 1000.
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

ddc::BusSelection SelectionFrom(const std::uint8_t* p) {
    return {p[0], p[1], p[2]};
}
}  // namespace

const CodeLimits* ServedCode(std::uint32_t controlCode) {
    for (const CodeLimits& c : kServed) {
        if (c.controlCode == controlCode) return &c;
    }
    return nullptr;
}

KestrixDriver::KestrixDriver(PortIo& io) : engine_(io, ddc::EngineBuild::Driver) {}

std::uint32_t KestrixDriver::Dispatch(DeviceRequestKind kind, std::uint32_t controlCode,
                                      std::uint8_t* buffer, std::uint32_t inLen,
                                      std::uint32_t outLen, std::uint32_t* information) {
    *information = 0;
    // Tested before the kind, so create and close are refused too during removal.
    if (removing_) return ntstatus::kDeletePending;
    switch (kind) {
        case DeviceRequestKind::Create:
        case DeviceRequestKind::Close:
            return ntstatus::kSuccess;
        case DeviceRequestKind::DeviceControl:
            break;
        default:
            return ntstatus::kNotImplemented;
    }
    const CodeLimits* served = ServedCode(controlCode);
    if (served == nullptr) return ntstatus::kInvalidParameter;
    if (inLen < served->minIn || outLen < served->minOut) return ntstatus::kBufferTooSmall;
    *information = outLen;
    RunCode(controlCode, buffer, outLen);
    return ntstatus::kSuccess;
}

void KestrixDriver::RunCode(std::uint32_t code, std::uint8_t* buf, std::uint32_t len) {
    ddc::I2cEngine& e = engine_;
    switch (code) {
        case ioctl::kReadStatus:
            buf[0] = e.ReadStatus();
            break;
        case ioctl::kWriteData:
            e.WriteData(buf[0]);
            break;
        case ioctl::kSlaveClockedRead: {
            std::uint32_t count = 0;
            // The wait time is taken from buf before the call, so the stream may overwrite it.
            e.SlaveClockedRead(buf, len, &count, Le16(buf));
            // With len 130 the count lands in buf[128] and the error flag in buf[129], leaving 128
            // bytes for data.
            buf[len - 2] = static_cast<std::uint8_t>(count);
            break;
        }
        case ioctl::kSendByte:
            // The returned ACK state can be dropped because a NACK also sets busError.
            e.SendByte(buf[0]);
            break;
        case ioctl::kReceiveByte:
            buf[0] = e.ReceiveByte(buf[0]);
            break;
        case ioctl::kBusStart:
            e.LoadSelection(SelectionFrom(buf));
            e.BusStart();
            break;
        case ioctl::kBusStop:
            e.BusStop();
            break;
        case ioctl::kMsDelay:
            e.MsDelay(Le16(buf));
            break;
        // Clears the sticky flag; otherwise only the recovery inside BusStart does so.
        case ioctl::kBusReset:
            e.LoadSelection(SelectionFrom(buf));
            e.BusReset();
            break;
        case ioctl::kProbeAddress:
            buf[0] = static_cast<std::uint8_t>(e.ProbeAddress(buf[0]));
            break;
        default:
            return;
    }
    // Every served code reports the sticky flag in the buffer's last byte.
    buf[len - 1] = static_cast<std::uint8_t>(e.busError());
}

}  // namespace orvane::kestrix
