#include "ddc/kestrix/KestrixServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "platform/KestrixWire.h"

namespace orvane::kestrix {

namespace {
constexpr int kBusyReadTimeoutMs = 500;
constexpr int kReplyTimeoutSeconds = 2;

enum class ReadResult { Ok, Closed, Short, Timeout };

// Reads exactly n bytes before the deadline. Closed: the peer hung up before the first byte.
ReadResult ReadFull(int fd, std::uint8_t* p, std::size_t n, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t got = 0;
    while (got < n) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return ReadResult::Timeout;
        pollfd pfd{fd, POLLIN, 0};
        int ready = ::poll(&pfd, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return ReadResult::Short;
        if (ready == 0) return ReadResult::Timeout;
        ssize_t r = ::recv(fd, p + got, n - got, 0);
        if (r < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (r <= 0) return got == 0 ? ReadResult::Closed : ReadResult::Short;
        got += static_cast<std::size_t>(r);
    }
    return ReadResult::Ok;
}

// Why a request that did not arrive in full was refused.
const char* CutOffReason(ReadResult r) {
    return r == ReadResult::Timeout ? "did not finish its request in time: refused, nothing run"
                                    : "left mid-request: refused, nothing run";
}

const char* KindName(DeviceRequestKind kind) {
    switch (kind) {
        case DeviceRequestKind::Create:
            return "create";
        case DeviceRequestKind::Close:
            return "close";
        case DeviceRequestKind::DeviceControl:
            return "device control";
    }
    return "?";
}

int PeerPid(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 ? cred.pid : 0;
}
}  // namespace

KestrixServer::KestrixServer(DeviceDispatch& driver, std::FILE* log) : driver_(driver), log_(log) {}

KestrixServer::~KestrixServer() {
    Shutdown();
}

void KestrixServer::Log(const char* format, ...) {
    if (log_ == nullptr) return;
    std::va_list args;
    va_start(args, format);
    std::fputs("kestrixd: ", log_);
    std::vfprintf(log_, format, args);
    std::fputc('\n', log_);
    std::fflush(log_);
    va_end(args);
}

bool KestrixServer::Listen(const std::string& path, std::string* error) {
    sockaddr_un addr;
    if (!wire::SocketAddress(path, &addr)) {
        *error = "socket path is empty or too long: " + path;
        return false;
    }

    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            *error = path + " exists and is not a socket; not touching it";
            return false;
        }
        int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        bool live =
            probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        if (probe >= 0) ::close(probe);
        if (live) {
            *error = "another kestrixd is already serving " + path;
            return false;
        }
        ::unlink(path.c_str());  // left behind by a host that did not stop cleanly
    }

    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    // Created 0660 from the start: no moment in which others could connect.
    const mode_t old = ::umask(0117);
    const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    const int bindErrno = errno;
    ::umask(old);
    if (bound != 0) {
        *error = "bind " + path + ": " + std::strerror(bindErrno);
        ::close(fd);
        return false;
    }
    if (::chmod(path.c_str(), 0660) != 0 || ::listen(fd, 8) != 0) {
        *error = "listen " + path + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    listenFd_ = fd;
    path_ = path;
    return true;
}

void KestrixServer::Shutdown() {
    if (clientFd_ >= 0) ::close(clientFd_);
    clientFd_ = -1;
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        struct stat st {};
        if (::lstat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(path_.c_str());
    }
}

int KestrixServer::Serve(int stopFd) {
    if (listenFd_ < 0) return 1;
    for (;;) {
        std::array<pollfd, 3> fds{
            {{stopFd, POLLIN, 0}, {listenFd_, POLLIN, 0}, {clientFd_, POLLIN, 0}}};
        const nfds_t n = clientFd_ >= 0 ? 3 : 2;
        int ready = ::poll(fds.data(), n, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            Log("poll: %s", std::strerror(errno));
            return 1;
        }
        if (fds[0].revents != 0) return 0;
        if (n == 3 && fds[2].revents != 0) {
            if ((fds[2].revents & POLLIN) != 0) {
                ServeOne();
            } else {
                Drop("hung up");
            }
        }
        if ((fds[1].revents & POLLIN) != 0) Accept();
    }
}

void KestrixServer::Accept() {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    timeval limit{kReplyTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (clientFd_ >= 0) {
        RefuseBusy(fd);
        return;
    }
    clientFd_ = fd;
    clientPid_ = PeerPid(fd);
    clientCreated_ = false;
    Log("client connected (pid %d)", clientPid_);
}

void KestrixServer::RefuseBusy(int fd) {
    // Read its request so the refusal reaches it as a reply, not as a reset connection.
    std::array<std::uint8_t, wire::kHeaderSize> raw{};
    DeviceRequestKind kind = DeviceRequestKind::Create;
    if (ReadFull(fd, raw.data(), raw.size(), kBusyReadTimeoutMs) == ReadResult::Ok) {
        wire::RequestHeader h;
        if (wire::DecodeRequest(raw, &h) == wire::HeaderError::None) {
            kind = h.kind;
            std::vector<std::uint8_t> body(h.inLen);
            ReadFull(fd, body.data(), body.size(), kBusyReadTimeoutMs);
        }
    }
    ++refused_;
    Log("refused a second client (pid %d): the device is in use by pid %d", PeerPid(fd),
        clientPid_);
    Reply(fd, kind, ntstatus::kSharingViolation, nullptr, 0);
    ::close(fd);
}

bool KestrixServer::Reply(int fd, DeviceRequestKind kind, std::uint32_t status,
                          const std::uint8_t* out, std::uint32_t n) {
    auto header = wire::EncodeReply({kind, status, n});
    return wire::SendAll(fd, header.data(), header.size()) && (n == 0 || wire::SendAll(fd, out, n));
}

void KestrixServer::Drop(const char* why) {
    if (clientFd_ < 0) return;
    Log("client (pid %d) %s", clientPid_, why);
    // Take in what the client had already sent: closing with unread bytes would reset the
    // connection before the client has read our last reply.
    ::shutdown(clientFd_, SHUT_WR);
    std::uint8_t sink[4096];
    for (int i = 0; i < 64 && ::recv(clientFd_, sink, sizeof sink, MSG_DONTWAIT) > 0; ++i) {
    }
    ::close(clientFd_);
    clientFd_ = -1;
    clientCreated_ = false;
}

bool KestrixServer::ServeOne() {
    std::array<std::uint8_t, wire::kHeaderSize> raw{};
    const ReadResult arrived = ReadFull(clientFd_, raw.data(), raw.size(), requestTimeoutMs_);
    if (arrived == ReadResult::Closed) {
        Drop("disconnected");
        return false;
    }
    if (arrived != ReadResult::Ok) {
        ++refused_;
        Drop(CutOffReason(arrived));
        return false;
    }

    wire::RequestHeader h;
    const wire::HeaderError bad = wire::DecodeRequest(raw, &h);
    if (bad != wire::HeaderError::None) {
        ++refused_;
        const auto kind = wire::KnownKind(raw[5]) ? static_cast<DeviceRequestKind>(raw[5])
                                                  : DeviceRequestKind::Create;
        const std::uint32_t status = bad == wire::HeaderError::Oversized
                                         ? ntstatus::kInvalidBufferSize
                                         : ntstatus::kInvalidDeviceRequest;
        Log("refused a request from pid %d: %s", clientPid_, wire::HeaderErrorText(bad));
        Reply(clientFd_, kind, status, nullptr, 0);
        Drop("dropped after a bad request");
        return false;
    }

    std::vector<std::uint8_t> input(h.inLen);
    if (h.inLen > 0) {
        ReadResult r = ReadFull(clientFd_, input.data(), input.size(), requestTimeoutMs_);
        if (r != ReadResult::Ok) {
            ++refused_;
            Drop(CutOffReason(r));
            return false;
        }
    }

    if (!clientCreated_ && h.kind != DeviceRequestKind::Create) {
        ++refused_;
        Log("refused a %s request from pid %d: the device was not opened", KindName(h.kind),
            clientPid_);
        Reply(clientFd_, h.kind, ntstatus::kInvalidDeviceRequest, nullptr, 0);
        Drop("dropped after a bad request");
        return false;
    }

    DeviceReply reply =
        RunBuffered(driver_, h.kind, h.controlCode, input.data(), h.inLen, h.outLen);
    ++served_;
    if (!ntstatus::Succeeded(reply.status)) {
        ++refused_;
        Log("refused control code 0x%08X (in %u, out %u) from pid %d: status 0x%08X", h.controlCode,
            h.inLen, h.outLen, clientPid_, reply.status);
    }
    if (!Reply(clientFd_, h.kind, reply.status, reply.output.data(),
               static_cast<std::uint32_t>(reply.output.size()))) {
        Drop("left before its reply");
        return false;
    }
    if (h.kind == DeviceRequestKind::Create) clientCreated_ = true;
    if (h.kind == DeviceRequestKind::Close) {
        Drop("closed the device");
        return false;
    }
    return true;
}

}  // namespace orvane::kestrix
