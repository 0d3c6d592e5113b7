/*
 * Opens a device, sends it requests and hands back the replies. Open, OpenSocket and OpenInProcess
 * lead to Create, which must succeed before IoControl can work. Request picks the route: a
 * dispatcher in this process, the shared page once one was adopted, or the socket. When a remote
 * exchange fails, Lose notes how and Drop releases the connection, so later control calls fail at
 * once until the device is opened again. lastStatus_ keeps the result of the latest open or
 * control call.
 */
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

// Reads exactly n bytes; descriptors that come with them are passed on. On failure *silent
// tells a host that said nothing in time from one that closed the connection.
bool ReadAll(int fd, std::uint8_t* p, std::size_t n, std::vector<int>* descriptors, bool* silent) {
    while (n > 0) {
        const long r = wire::ReceiveSome(fd, p, n, descriptors);
        // Zero means the other end closed. A negative result with EAGAIN means the receive timeout
        // set in OpenSocket ran out.
        if (r <= 0) {
            *silent = r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            return false;
        }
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
        socketPath_.clear();
        openErrno_ = ENOENT;
        lastStatus_ = ntstatus::kObjectNameNotFound;
        return false;
    }
    return OpenSocket(path);
}

bool DeviceHandle::OpenSocket(const std::string& socketPath) {
    Close();
    socketPath_ = socketPath;
    openErrno_ = 0;
    loss_ = Loss::None;
    sockaddr_un addr;
    // The address holds a path of limited length, so an overlong one is refused before a socket
    // exists.
    if (!wire::SocketAddress(socketPath, &addr)) {
        openErrno_ = ENAMETOOLONG;
        lastStatus_ = ntstatus::kObjectNameNotFound;
        return false;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        openErrno_ = errno;
        lastStatus_ = ntstatus::kIoDeviceError;
        return false;
    }
    // The limits are in place before the create request goes out; without them a silent host would
    // block the caller for good.
    timeval limit{DeviceHandle::kReplyTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        // errno is saved before close(), which may overwrite it.
        openErrno_ = errno;
        ::close(fd);
        lastStatus_ = (openErrno_ == EACCES || openErrno_ == EPERM) ? ntstatus::kAccessDenied
                                                                    : ntstatus::kObjectNameNotFound;
        return false;
    }
    fd_ = fd;
    return Create();
}

bool DeviceHandle::OpenInProcess(DeviceDispatch& dispatch) {
    Close();
    socketPath_.clear();
    openErrno_ = 0;
    loss_ = Loss::None;
    // The dispatcher is borrowed: it must stay alive until Close, which still sends it a request.
    dispatch_ = &dispatch;
    return Create();
}

bool DeviceHandle::Create() {
    // The host may refuse it (another client holds the jig).
    created_ = false;
    DeviceReply created = Request(DeviceRequestKind::Create, 0, nullptr, 0, 0);
    lastStatus_ = created.status;
    if (!ntstatus::Succeeded(created.status)) {
        // Drop rather than Close: a refused create gets no close request.
        Drop();
        return false;
    }
    created_ = true;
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
    // The copy is bounded by the caller's buffer. With a null out, nothing is copied but the count
    // is still given.
    std::uint32_t n =
        std::min<std::uint32_t>(static_cast<std::uint32_t>(reply.output.size()), outLen);
    if (n > 0 && out != nullptr) std::memcpy(out, reply.output.data(), n);
    if (returned != nullptr) *returned = n;
    return true;
}

void DeviceHandle::Close() {
    if (!IsOpen()) return;
    // The reply is ignored, since the connection is released whatever the host answers.
    Request(DeviceRequestKind::Close, 0, nullptr, 0, 0);
    Drop();
}

void DeviceHandle::Lose(Loss how) {
    // Lost while it was being opened, the connection was never there: that is an open failure.
    if (created_) loss_ = how;
    // created_ is read before this call because Drop clears it.
    Drop();
}

void DeviceHandle::Drop() {
    // Can run twice in a row: the pointers and the descriptor are reset, so the second run finds
    // nothing to release.
    created_ = false;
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
    // An oversized request is refused before it reaches the fixed message array or the shared
    // page, and the connection stays open.
    if (inLen > kMaxDeviceBuffer || outLen > kMaxDeviceBuffer) {
        DeviceReply refused;
        refused.status = ntstatus::kInvalidBufferSize;
        return refused;
    }
    // channel_ is empty until a create reply has brought a page, so the create itself goes by
    // socket.
    return channel_ ? PageRequest(kind, code, in, inLen, outLen)
                    : SocketRequest(kind, code, in, inLen, outLen);
}

DeviceReply DeviceHandle::SocketRequest(DeviceRequestKind kind, std::uint32_t code, const void* in,
                                        std::uint32_t inLen, std::uint32_t outLen) {
    // One message: the header and the input in a single send.
    std::array<std::uint8_t, wire::kMessageRoom> message;
    const auto header = wire::EncodeRequest({kind, code, inLen, outLen});
    std::memcpy(message.data(), header.data(), header.size());
    // Create and Close pass a null input with length 0, which memcpy must not be given.
    if (inLen > 0) std::memcpy(message.data() + header.size(), in, inLen);

    // The create reply may bring the shared page.
    std::vector<int> descriptors;
    const bool offered = kind == DeviceRequestKind::Create && acceptPage_;
    DeviceReply reply;
    // Closed is the answer when sending fails, as ReadSocketReply then does not run to set
    // another.
    Loss loss = Loss::Closed;
    if (!wire::SendAll(fd_, message.data(), header.size() + inLen) ||
        !ReadSocketReply(kind, outLen, &reply, offered ? &descriptors : nullptr, &loss)) {
        // The host is gone or spoke nonsense: the connection cannot be trusted any more.
        for (int fd : descriptors) ::close(fd);
        // A close of ours that finds the host gone is no loss worth telling.
        if (kind != DeviceRequestKind::Close) Lose(loss);
        // Repeated for a failed close, where Lose was skipped.
        Drop();
        // Bytes of a half-received reply are not passed on.
        reply.output.clear();
        reply.status = ntstatus::kPipeBroken;
        return reply;
    }
    if (!descriptors.empty()) {
        // A refused create has no use for the page, so its descriptors are closed here instead of
        // going to Adopt.
        if (ntstatus::Succeeded(reply.status)) {
            channel_ = wire::Channel::Adopt(descriptors);  // stays on the socket when unusable
        } else {
            for (int fd : descriptors) ::close(fd);
        }
    }
    return reply;
}

bool DeviceHandle::ReadSocketReply(DeviceRequestKind kind, std::uint32_t outLen, DeviceReply* reply,
                                   std::vector<int>* descriptors, Loss* loss) {
    std::array<std::uint8_t, wire::kHeaderSize> raw{};
    wire::ReplyHeader rh;
    bool silent = false;
    if (!ReadAll(fd_, raw.data(), raw.size(), descriptors, &silent)) {
        *loss = silent ? Loss::Silent : Loss::Closed;
        return false;
    }
    // A reply of another kind means both ends are out of step, so it counts as garbled even when
    // its header decodes.
    if (wire::DecodeReply(raw, outLen, &rh) != wire::HeaderError::None || rh.kind != kind) {
        *loss = Loss::Garbled;
        return false;
    }
    reply->output.resize(rh.information);
    if (rh.information > 0 &&
        !ReadAll(fd_, reply->output.data(), rh.information, nullptr, &silent)) {
        *loss = silent ? Loss::Silent : Loss::Closed;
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
    // Post comes last: it hands the area over, so the header and input must be complete by then.
    channel_->Post();

    DeviceReply reply;
    std::array<std::uint8_t, wire::kHeaderSize> raw{};
    wire::ReplyHeader rh;
    const wire::Channel::Wait wait =
        channel_->AwaitReply(fd_, DeviceHandle::kReplyTimeoutSeconds * 1000);
    const bool replied = wait == wire::Channel::Wait::Replied;
    // The header is copied out of the shared page first, so the values that are checked are the
    // ones used below even if the page changes.
    if (replied) std::memcpy(raw.data(), channel_->ReplyArea(), raw.size());
    if (!replied || wire::DecodeReply(raw, outLen, &rh) != wire::HeaderError::None ||
        rh.kind != kind) {
        if (kind != DeviceRequestKind::Close) {
            Lose(replied                                 ? Loss::Garbled
                 : wait == wire::Channel::Wait::TimedOut ? Loss::Silent
                                                         : Loss::Closed);
        }
        Drop();
        reply.status = ntstatus::kPipeBroken;
        return reply;
    }
    const std::uint8_t* output = channel_->ReplyArea() + wire::kHeaderSize;
    // The output is copied because the page is shared and the caller keeps the reply.
    reply.output.assign(output, output + rh.information);
    reply.status = rh.status;
    return reply;
}

}  // namespace orvane
