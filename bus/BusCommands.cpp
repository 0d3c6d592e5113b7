/*
 * Maps a command opcode to the request that carries it: control code, kind of operand bytes and
 * both data lengths. The two receive opcodes share one control code and differ only in their flag
 * input.
 */
#include "bus/BusCommands.h"

#include <array>

namespace orvane::bus {

namespace {
// Opcode -> request. The same operand bytes serve the direct path.
constexpr std::array<RequestSpec, 9> kRequests{{
    {kOpStart, ioctl::kBusStart, RequestInput::Selection, 3, 0},
    {kOpStop, ioctl::kBusStop, RequestInput::None, 0, 0},
    {kOpReceiveAck, ioctl::kReceiveByte, RequestInput::Flag0, 1, 1},
    {kOpReceiveNack, ioctl::kReceiveByte, RequestInput::Flag1, 1, 1},
    {kOpSend, ioctl::kSendByte, RequestInput::Byte, 1, 0},
    {kOpSlaveClockedRead, ioctl::kSlaveClockedRead, RequestInput::Word16, 2, 498},
    {kOpDelay, ioctl::kMsDelay, RequestInput::Word16, 2, 0},
    {kOpProbe, ioctl::kProbeAddress, RequestInput::Byte, 1, 1},
    {kOpReset, ioctl::kBusReset, RequestInput::Selection, 3, 0},
}};
}  // namespace

// The returned pointer refers to the static table, so nobody frees it.
const RequestSpec* RequestFor(std::uint8_t opcode) {
    for (const RequestSpec& request : kRequests) {
        if (request.opcode == opcode) return &request;
    }
    return nullptr;
}

}  // namespace orvane::bus
