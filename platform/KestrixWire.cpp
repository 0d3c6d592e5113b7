/*
 * Builds and checks the 20-byte message headers and moves bytes, with optional descriptors, over a
 * connected Unix socket. The header code works on memory alone, so it does not depend on how a
 * message travels. Both decoders pass one shared prefix check before they read the fields behind
 * it. Sending loops until the whole buffer is gone, while receiving returns after one successful
 * read, so a caller that needs a full header or payload has to call again for the rest. Nothing is
 * remembered between calls.
 */
#include "platform/KestrixWire.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvane::wire {

namespace {
// Shifts give the same byte order on every host, and p needs no alignment. kRequestMagic
// 0x5152584B goes out as 4B 58 52 51, which reads "KXRQ" on the wire.
void Put32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

std::uint32_t Get32(const std::uint8_t* p) {
    // Each byte is widened before its shift: a plain byte would promote to signed int, and 0x80 or
    // more shifted by 24 would reach the sign bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Common first eight bytes: magic, version, kind, two zero bytes.
HeaderError CheckPrefix(const std::uint8_t* p, std::uint32_t magic) {
    if (Get32(p) != magic) return HeaderError::BadMagic;
    // Non-zero reserved bytes share the version's error, so a sender that starts to use them is
    // refused here.
    if (p[4] != kVersion || p[6] != 0 || p[7] != 0) return HeaderError::BadVersion;
    // Once this passes, the decoders may cast p[5] to DeviceRequestKind and get a named value.
    if (!KnownKind(p[5])) return HeaderError::BadKind;
    return HeaderError::None;
}
}  // namespace

// A new request kind has to be added here too, or both decoders answer it with BadKind.
bool KnownKind(std::uint8_t kind) {
    return kind == static_cast<std::uint8_t>(DeviceRequestKind::Create) ||
           kind == static_cast<std::uint8_t>(DeviceRequestKind::Close) ||
           kind == static_cast<std::uint8_t>(DeviceRequestKind::DeviceControl);
}

const char* HeaderErrorText(HeaderError error) {
    switch (error) {
        case HeaderError::None:
            return "ok";
        case HeaderError::BadMagic:
            return "not a KESTRIX request (bad magic)";
        case HeaderError::BadVersion:
            return "unsupported protocol version";
        case HeaderError::BadKind:
            return "unknown request kind";
        case HeaderError::Oversized:
            // The limit is spelled out in the text, while DecodeRequest compares with
            // kMaxDeviceBuffer; change the two together.
            return "buffer larger than 4096 bytes";
    }
    return "?";
}

std::array<std::uint8_t, kHeaderSize> EncodeRequest(const RequestHeader& h) {
    // Starts as zeros, which supplies bytes 6 and 7 that CheckPrefix insists on. The lengths are
    // not checked on this side.
    std::array<std::uint8_t, kHeaderSize> b{};
    Put32(&b[0], kRequestMagic);
    b[4] = kVersion;
    b[5] = static_cast<std::uint8_t>(h.kind);
    Put32(&b[8], h.controlCode);
    Put32(&b[12], h.inLen);
    Put32(&b[16], h.outLen);
    return b;
}

std::array<std::uint8_t, kHeaderSize> EncodeReply(const ReplyHeader& h) {
    // Bytes 16 to 19 are never set and stay zero; DecodeReply refuses a reply in which they are
    // not.
    std::array<std::uint8_t, kHeaderSize> b{};
    Put32(&b[0], kReplyMagic);
    b[4] = kVersion;
    b[5] = static_cast<std::uint8_t>(h.kind);
    Put32(&b[8], h.status);
    Put32(&b[12], h.information);
    return b;
}

HeaderError DecodeRequest(std::span<const std::uint8_t, kHeaderSize> b, RequestHeader* out) {
    if (HeaderError e = CheckPrefix(b.data(), kRequestMagic); e != HeaderError::None) return e;
    out->kind = static_cast<DeviceRequestKind>(b[5]);
    out->controlCode = Get32(&b[8]);
    out->inLen = Get32(&b[12]);
    out->outLen = Get32(&b[16]);
    // A length equal to the limit is accepted. *out is already filled when Oversized is returned,
    // but untouched after a prefix error.
    if (out->inLen > kMaxDeviceBuffer || out->outLen > kMaxDeviceBuffer) {
        return HeaderError::Oversized;
    }
    return HeaderError::None;
}

HeaderError DecodeReply(std::span<const std::uint8_t, kHeaderSize> b, std::uint32_t maxInformation,
                        ReplyHeader* out) {
    if (HeaderError e = CheckPrefix(b.data(), kReplyMagic); e != HeaderError::None) return e;
    out->kind = static_cast<DeviceRequestKind>(b[5]);
    out->status = Get32(&b[8]);
    out->information = Get32(&b[12]);
    // With maxInformation 16, a reply that claims 17 bytes is refused before the caller reads an
    // output longer than it asked for.
    if (out->information > maxInformation || Get32(&b[16]) != 0) return HeaderError::Oversized;
    return HeaderError::None;
}

bool SocketAddress(const std::string& path, sockaddr_un* addr) {
    *addr = {};
    addr->sun_family = AF_UNIX;
    // The >= keeps one byte for the terminating NUL: Linux has 108 bytes in sun_path, so 107
    // characters is the longest path.
    if (path.empty() || path.size() >= sizeof(addr->sun_path)) return false;
    std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
    return true;
}

namespace {
// Sizes the control buffers of both directions; the channel's page and two wake-ups need three of
// these places.
constexpr std::size_t kMaxDescriptors = 4;
}  // namespace

bool SendAll(int fd, const std::uint8_t* p, std::size_t n, std::span<const int> descriptors) {
    // Refused before a byte is sent, so the stream is still at a message boundary.
    if (descriptors.size() > kMaxDescriptors) return false;
    // With n of 0 there is no byte for descriptors to travel with, and the result is true without
    // a send.
    while (n > 0) {
        iovec iov{const_cast<std::uint8_t*>(p), n};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        // Aligned because the CMSG macros treat the start of this buffer as a cmsghdr.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxDescriptors)] = {};
        if (!descriptors.empty()) {
            msg.msg_control = control;
            // The buffer length counts the padding after the data (CMSG_SPACE), while cmsg_len
            // below counts only header and data (CMSG_LEN).
            msg.msg_controllen = CMSG_SPACE(sizeof(int) * descriptors.size());
            cmsghdr* c = CMSG_FIRSTHDR(&msg);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_RIGHTS;
            c->cmsg_len = CMSG_LEN(sizeof(int) * descriptors.size());
            std::memcpy(CMSG_DATA(c), descriptors.data(), sizeof(int) * descriptors.size());
        }
        const ssize_t w = ::sendmsg(fd, &msg, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        // Part of the message may already have gone, so after false the caller cannot simply send
        // it again on this connection.
        if (w <= 0) return false;
        // If 5000 bytes go as 4096 and then 904, the second round must carry none, or the peer
        // would receive a second set. The caller still owns its own copies.
        descriptors = {};  // they went with the first bytes
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

long ReceiveSome(int fd, std::uint8_t* p, std::size_t n, std::vector<int>* descriptors) {
    for (;;) {
        iovec iov{p, n};
        msghdr msg{};
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxDescriptors)];
        msg.msg_control = control;
        // Set anew in each round, because recvmsg overwrites it with the length it received.
        msg.msg_controllen = sizeof control;
        const ssize_t r = ::recvmsg(fd, &msg, MSG_CMSG_CLOEXEC);
        if (r < 0 && errno == EINTR) continue;
        // After an error the control buffer holds nothing to walk, so the loop is skipped and -1
        // is returned below.
        for (cmsghdr* c = r >= 0 ? CMSG_FIRSTHDR(&msg) : nullptr; c != nullptr;
             c = CMSG_NXTHDR(&msg, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
            // cmsg_len includes the header; without it, three descriptors leave 12 bytes, and 12 /
            // 4 gives 3.
            const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (std::size_t i = 0; i < count; ++i) {
                int received = -1;
                std::memcpy(&received, CMSG_DATA(c) + i * sizeof(int), sizeof received);
                // Each number is a new open descriptor of this process. The caller takes over
                // those in the list; the others would stay open if they were not closed here.
                if (descriptors != nullptr) {
                    descriptors->push_back(received);
                } else {
                    ::close(received);
                }
            }
        }
        return static_cast<long>(r);
    }
}

}  // namespace orvane::wire
