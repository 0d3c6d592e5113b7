#pragma once
// The bytes on kestrixd's socket (docs/kestrix-protocol.md). One request, then one reply;
// all numbers little-endian.
//
//   request: magic "KXRQ", u8 version (1), u8 kind, u16 zero, u32 control code,
//            u32 inLen, u32 outLen, then inLen input bytes
//   reply:   magic "KXRP", u8 version (1), u8 kind, u16 zero, u32 status,
//            u32 information, then information output bytes
#include <sys/un.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/DeviceIo.h"

namespace orvane::wire {

inline constexpr std::uint32_t kRequestMagic = 0x5152584B;  // "KXRQ"
inline constexpr std::uint32_t kReplyMagic = 0x5052584B;    // "KXRP"
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 20;

struct RequestHeader {
    DeviceRequestKind kind = DeviceRequestKind::Create;
    std::uint32_t controlCode = 0;
    std::uint32_t inLen = 0;
    std::uint32_t outLen = 0;
};

struct ReplyHeader {
    DeviceRequestKind kind = DeviceRequestKind::Create;
    std::uint32_t status = 0;
    std::uint32_t information = 0;
};

// Why a header was not accepted.
enum class HeaderError { None, BadMagic, BadVersion, BadKind, Oversized };
const char* HeaderErrorText(HeaderError error);

// A kind byte that names a DeviceRequestKind.
bool KnownKind(std::uint8_t kind);

std::array<std::uint8_t, kHeaderSize> EncodeRequest(const RequestHeader& header);
std::array<std::uint8_t, kHeaderSize> EncodeReply(const ReplyHeader& header);
HeaderError DecodeRequest(std::span<const std::uint8_t, kHeaderSize> bytes, RequestHeader* out);
// maxInformation: the output length the client asked for; a reply claiming more is garbled.
HeaderError DecodeReply(std::span<const std::uint8_t, kHeaderSize> bytes,
                        std::uint32_t maxInformation, ReplyHeader* out);

// The socket's address; false when the path is empty or too long for one.
bool SocketAddress(const std::string& path, sockaddr_un* addr);

// Sends all n bytes on a connected socket (a gone peer is an error, not a SIGPIPE). The
// descriptors, if any, travel with the first of them.
bool SendAll(int fd, const std::uint8_t* p, std::size_t n, std::span<const int> descriptors = {});

// Receives what has arrived, at most n bytes, waiting for the first one. Descriptors that came
// with the bytes are appended to *descriptors (close-on-exec; nullptr: they are closed).
// Returns the count, 0 when the peer hung up, -1 on an error.
long ReceiveSome(int fd, std::uint8_t* p, std::size_t n, std::vector<int>* descriptors);

}  // namespace orvane::wire
