#pragma once
// The driver side of a device, as the I/O manager presents it: create, close and device
// control requests on one system buffer (the buffered method). The input bytes are copied to
// the start of the buffer, the driver writes its output over them, and the first
// `information` bytes go back to the caller. kestrixd and the in-process test dispatch both
// drive a DeviceDispatch through RunBuffered, so a driver sees the same buffer either way.
#include <cstdint>
#include <vector>

namespace orvane {

// Request kinds carry the I/O manager's major function numbers.
enum class DeviceRequestKind : std::uint8_t { Create = 0x00, Close = 0x02, DeviceControl = 0x0E };

// Status values of the I/O manager (negative as signed 32-bit means failure).
namespace ntstatus {
inline constexpr std::uint32_t kSuccess = 0x00000000;
inline constexpr std::uint32_t kNotImplemented = 0xC0000002;
inline constexpr std::uint32_t kInvalidParameter = 0xC000000D;
inline constexpr std::uint32_t kInvalidDeviceRequest = 0xC0000010;
inline constexpr std::uint32_t kAccessDenied = 0xC0000022;
inline constexpr std::uint32_t kBufferTooSmall = 0xC0000023;
inline constexpr std::uint32_t kSharingViolation = 0xC0000043;
inline constexpr std::uint32_t kDeletePending = 0xC0000056;
inline constexpr std::uint32_t kPipeBroken = 0xC000014B;
inline constexpr std::uint32_t kIoDeviceError = 0xC0000185;
inline constexpr std::uint32_t kInvalidBufferSize = 0xC0000206;
inline constexpr std::uint32_t kObjectNameNotFound = 0xC0000034;

inline constexpr bool Succeeded(std::uint32_t status) {
    return static_cast<std::int32_t>(status) >= 0;
}
}  // namespace ntstatus

// The largest input or output a request may carry. The station's own areas are 500 bytes;
// anything beyond this is refused before it reaches a driver.
inline constexpr std::uint32_t kMaxDeviceBuffer = 4096;

class DeviceDispatch {
  public:
    virtual ~DeviceDispatch() = default;
    // buffer holds max(inLen, outLen) bytes. Sets *information (bytes returned); returns the
    // request's status.
    virtual std::uint32_t Dispatch(DeviceRequestKind kind, std::uint32_t controlCode,
                                   std::uint8_t* buffer, std::uint32_t inLen, std::uint32_t outLen,
                                   std::uint32_t* information) = 0;
};

struct DeviceReply {
    std::uint32_t status = ntstatus::kSuccess;
    std::vector<std::uint8_t> output;  // exactly `information` bytes
};

// One request through the buffered method. Lengths above kMaxDeviceBuffer are refused with
// kInvalidBufferSize and never reach the driver.
DeviceReply RunBuffered(DeviceDispatch& driver, DeviceRequestKind kind, std::uint32_t controlCode,
                        const std::uint8_t* input, std::uint32_t inLen, std::uint32_t outLen);

}  // namespace orvane
