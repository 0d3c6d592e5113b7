#include "platform/DeviceHandle.h"

#include <strings.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/KestrixChannel.h"
#include "platform/KestrixWire.h"

namespace orvane {

namespace {
// The longest a single request may take on the wire: a 65535-unit delay or wait is about a
// minute on a real port. A daemon that says nothing for longer is treated as gone.
constexpr int kReplyTimeoutSeconds = 180;

// Reads exactly n bytes; descriptors that come with them are passed on.
bool ReadAll(int fd, std::uint8_t* p, std::size_t n, std::vector<int>* descriptors) {
    while (n > 0) {
        const long r = wire::ReceiveSome(fd, p, n, descriptors);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}
}  // namespace

DeviceHandle::DeviceHandle() = default;

DeviceHandle::~DeviceHandle() {
    Close();
}

std::string DeviceSocketPath(const std::string& deviceName) {
    if (strcasecmp(deviceName.c_str(), kKestrixDeviceName) != 0) return {};
    const char* env = std::getenv("KESTRIX_DEVICE");
    return (env != nullptr && *env != '\0') ? std::string(env) : std::string(kKestrixDefaultSocket);
}

bool DeviceHandle::Open(const std::string& deviceName) {
    std::string path = DeviceSocketPath(deviceName);
    if (path.empty()) {
        lastStatus_ = ntstatus::kObjectNameNotFound;
        return false;
    }
    return OpenSocket(path);
}

bool DeviceHandle::OpenSocket(const std::string& socketPath) {
    Close();
    sockaddr_un addr;
    if (!wire::SocketAddress(socketPath, &addr)) {
        lastStatus_ = ntstatus::kObjectNameNotFound;
        return false;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        lastStatus_ = ntstatus::kIoDeviceError;
        return false;
    }
    timeval limit{kReplyTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        lastStatus_ = ntstatus::kObjectNameNotFound;
        return false;
    }
    fd_ = fd;
    return Create();
}

bool DeviceHandle::OpenInProcess(DeviceDispatch& dispatch) {
    Close();
    dispatch_ = &dispatch;
    return Create();
}

bool DeviceHandle::Create() {
    // The host may refuse it (another client holds the jig).
    DeviceReply created = Request(DeviceRequestKind::Create, 0, nullptr, 0, 0);
    lastStatus_ = created.status;
    if (!ntstatus::Succeeded(created.status)) {
        Drop();
        return false;
    }
    return true;
}

bool DeviceHandle::IoControl(std::uint32_t controlCode, const void* in, std::uint32_t inLen,
                             void* out, std::uint32_t outLen, std::uint32_t* returned) {
    if (returned != nullptr) *returned = 0;
    if (!IsOpen()) {
        lastStatus_ = ntstatus::kInvalidDeviceRequest;
        return false;
    }
    DeviceReply reply = Request(DeviceRequestKind::DeviceControl, controlCode, in, inLen, outLen);
    lastStatus_ = reply.status;
    if (!ntstatus::Succeeded(reply.status)) return false;
    std::uint32_t n =
        std::min<std::uint32_t>(static_cast<std::uint32_t>(reply.output.size()), outLen);
    if (n > 0 && out != nullptr) std::memcpy(out, reply.output.data(), n);
    if (returned != nullptr) *returned = n;
    return true;
}

void DeviceHandle::Close() {
    if (!IsOpen()) return;
    Request(DeviceRequestKind::Close, 0, nullptr, 0, 0);
    Drop();
}

void DeviceHandle::Drop() {
    channel_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    dispatch_ = nullptr;
}

DeviceReply DeviceHandle::Request(DeviceRequestKind kind, std::uint32_t code, const void* in,
                                  std::uint32_t inLen, std::uint32_t outLen) {
    if (dispatch_ != nullptr) {
        return RunBuffered(*dispatch_, kind, code, static_cast<const std::uint8_t*>(in), inLen,
                           outLen);
    }
    if (inLen > kMaxDeviceBuffer || outLen > kMaxDeviceBuffer) {
        DeviceReply refused;
        refused.status = ntstatus::kInvalidBufferSize;
        return refused;
    }
    return channel_ ? PageRequest(kind, code, in, inLen, outLen)
                    : SocketRequest(kind, code, in, inLen, outLen);
}

DeviceReply DeviceHandle::SocketRequest(DeviceRequestKind kind, std::uint32_t code, const void* in,
                                        std::uint32_t inLen, std::uint32_t outLen) {
    // One message: the header and the input in a single send.
    std::array<std::uint8_t, wire::kMessageRoom> message;
    const auto header = wire::EncodeRequest({kind, code, inLen, outLen});
    std::memcpy(message.data(), header.data(), header.size());
    if (inLen > 0) std::memcpy(message.data() + header.size(), in, inLen);

    // The create reply may bring the shared page.
    std::vector<int> descriptors;
    const bool offered = kind == DeviceRequestKind::Create && acceptPage_;
    DeviceReply reply;
    if (!wire::SendAll(fd_, message.data(), header.size() + inLen) ||
        !ReadSocketReply(kind, outLen, &reply, offered ? &descriptors : nullptr)) {
        // The host is gone or spoke nonsense: the connection cannot be trusted any more.
        for (int fd : descriptors) ::close(fd);
        Drop();
        reply.output.clear();
        reply.status = ntstatus::kPipeBroken;
        return reply;
    }
    if (!descriptors.empty()) {
        if (ntstatus::Succeeded(reply.status)) {
            channel_ = wire::Channel::Adopt(descriptors);  // stays on the socket when unusable
        } else {
            for (int fd : descriptors) ::close(fd);
        }
    }
    return reply;
}

bool DeviceHandle::ReadSocketReply(DeviceRequestKind kind, std::uint32_t outLen, DeviceReply* reply,
                                   std::vector<int>* descriptors) {
    std::array<std::uint8_t, wire::kHeaderSize> raw{};
    wire::ReplyHeader rh;
    if (!ReadAll(fd_, raw.data(), raw.size(), descriptors) ||
        wire::DecodeReply(raw, outLen, &rh) != wire::HeaderError::None || rh.kind != kind) {
        return false;
    }
    reply->output.resize(rh.information);
    if (rh.information > 0 && !ReadAll(fd_, reply->output.data(), rh.information, nullptr)) {
        return false;
    }
    reply->status = rh.status;
    return true;
}

DeviceReply DeviceHandle::PageRequest(DeviceRequestKind kind, std::uint32_t code, const void* in,
                                      std::uint32_t inLen, std::uint32_t outLen) {
    std::uint8_t* area = channel_->RequestArea();
    const auto header = wire::EncodeRequest({kind, code, inLen, outLen});
    std::memcpy(area, header.data(), header.size());
    if (inLen > 0) std::memcpy(area + header.size(), in, inLen);
    channel_->Post();

    DeviceReply reply;
    std::array<std::uint8_t, wire::kHeaderSize> raw{};
    wire::ReplyHeader rh;
    const bool replied =
        channel_->AwaitReply(fd_, kReplyTimeoutSeconds * 1000) == wire::Channel::Wait::Replied;
    if (replied) std::memcpy(raw.data(), channel_->ReplyArea(), raw.size());
    if (!replied || wire::DecodeReply(raw, outLen, &rh) != wire::HeaderError::None ||
        rh.kind != kind) {
        Drop();
        reply.status = ntstatus::kPipeBroken;
        return reply;
    }
    const std::uint8_t* output = channel_->ReplyArea() + wire::kHeaderSize;
    reply.output.assign(output, output + rh.information);
    reply.status = rh.status;
    return reply;
}

}  // namespace orvane
