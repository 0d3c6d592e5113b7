#pragma once
// Bus command words: every DDC operation of the station is a list of these, ended by the end
// marker, run by BusAccess::Run.
//
//   bits 24-31 opcode, 16-23 zero (cleared again when read data is written back),
//   8-15 tag (the transaction layer's marker, kept), 0-7 (or 0-15) operand / result byte.
#include <cstdint>

#include "ddc/kestrix/ControlCodes.h"

namespace orvane::bus {

inline constexpr std::uint32_t kEndMarker = 0xFFFFFFFF;

enum Opcode : std::uint8_t {
    kOpStart = 0x81,
    kOpStop = 0x82,
    kOpReceiveAck = 0x83,
    kOpReceiveNack = 0x84,  // last byte of a read
    kOpSend = 0x85,
    kOpSlaveClockedRead = 0x86,  // wait in bits 0-15; the reply goes into the following words
    kOpDelay = 0x87,             // count in bits 0-15
    kOpProbe = 0x88,             // address in bits 0-7
    kOpReset = 0x89,
};

constexpr std::uint8_t OpcodeOf(std::uint32_t word) {
    return static_cast<std::uint8_t>(word >> 24);
}
constexpr std::uint8_t TagOf(std::uint32_t word) {
    return static_cast<std::uint8_t>(word >> 8);
}
constexpr std::uint8_t ByteOf(std::uint32_t word) {
    return static_cast<std::uint8_t>(word);
}
constexpr std::uint16_t Operand16(std::uint32_t word) {
    return static_cast<std::uint16_t>(word);
}

constexpr std::uint32_t Command(std::uint8_t opcode, std::uint32_t operand = 0) {
    return std::uint32_t(opcode) << 24 | operand;
}

namespace ioctl = kestrix::ioctl;

// What the driver path sends for an opcode, and how many output data bytes it expects (the
// error byte follows them at index outLen).
enum class RequestInput : std::uint8_t { None, Selection, Flag0, Flag1, Byte, Word16 };
struct RequestSpec {
    std::uint8_t opcode;
    std::uint32_t controlCode;
    RequestInput input;
    std::uint32_t inLen;
    std::uint32_t outLen;
};

// The requests table; nullptr for an opcode outside 0x81..0x89.
const RequestSpec* RequestFor(std::uint8_t opcode);

}  // namespace orvane::bus
