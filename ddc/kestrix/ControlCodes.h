#pragma once
// The device's control codes. Both sides of the device use them: the station's BusAccess
// builds its requests from them, the driver dispatch serves them.
#include <cstdint>

namespace orvane::kestrix {

// The driver's control codes: CTL_CODE(0xC350, function, buffered, any access).
namespace ioctl {
constexpr std::uint32_t Code(std::uint32_t function) {
    return 0xC3502000u + 4 * (function - 0x800);
}
inline constexpr std::uint32_t kReadStatus = Code(0x800);        // 0xC3502000
inline constexpr std::uint32_t kWriteData = Code(0x801);         // 0xC3502004
inline constexpr std::uint32_t kSlaveClockedRead = Code(0x802);  // 0xC3502008
inline constexpr std::uint32_t kSendByte = Code(0x803);          // 0xC350200C
inline constexpr std::uint32_t kReceiveByte = Code(0x804);       // 0xC3502010
inline constexpr std::uint32_t kBusStart = Code(0x805);          // 0xC3502014
inline constexpr std::uint32_t kBusStop = Code(0x806);           // 0xC3502018
inline constexpr std::uint32_t kMsDelay = Code(0x807);           // 0xC350201C
inline constexpr std::uint32_t kBusReset = Code(0x808);          // 0xC3502020
inline constexpr std::uint32_t kUnserved809 = Code(0x809);       // 0xC3502024, never served
inline constexpr std::uint32_t kProbeAddress = Code(0x80A);      // 0xC3502028
}  // namespace ioctl

}  // namespace orvane::kestrix
