/*
 * Serve runs one poll loop that watches the stop descriptor, the listening socket, the holder's
 * socket, its shared page and the clients waiting to be refused. Bytes from the holder come in
 * through ReadClient or ServePage, and both hand each whole request to ServeRequest, which runs it
 * on the driver and replies the way it came. A bad request ends in Drop, which clears the
 * connection's state so that the next accepted client can become the holder. Listen has to succeed
 * before Serve, and Shutdown closes what is still open.
 */
#include "ddc/kestrix/KestrixServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "ddc/kestrix/LogLine.h"
#include "platform/KestrixWire.h"

namespace orvane::kestrix {

namespace {
// Set as the send timeout of each accepted socket, so that a client that stops reading its replies
// cannot hold a send, and with it the whole loop, for good.
constexpr int kReplyTimeoutSeconds = 2;
// Newcomers waiting for their refusal at once; more are refused without waiting.
constexpr std::size_t kMaxNewcomers = 16;
// The longest the host serves the page without looking at its socket, newcomers and stop.
constexpr auto kPageSlice = std::chrono::milliseconds(2);

// Why a request that did not arrive in full was refused.
const char* CutOffReason(bool timedOut) {
    return timedOut ? "did not finish its request in time: refused, nothing run"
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
    // The kernel recorded this pid when the peer connected. It goes into log lines only, so 0 for
    // an unknown peer does no harm.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 ? cred.pid : 0;
}

// The reply message: header and output in one buffer, sent in one go.
std::vector<std::uint8_t> ReplyMessage(DeviceRequestKind kind, std::uint32_t status,
                                       const std::uint8_t* out, std::uint32_t n) {
    const auto header = wire::EncodeReply({kind, status, n});
    std::vector<std::uint8_t> message(header.begin(), header.end());
    // Refusals pass a null out with n of 0, and the message is then the header alone.
    if (n > 0) message.insert(message.end(), out, out + n);
    return message;
}
}  // namespace

KestrixServer::KestrixServer(DeviceDispatch& driver, std::FILE* log) : driver_(driver), log_(log) {}

KestrixServer::~KestrixServer() {
    // Harmless after an explicit Shutdown: the descriptors are -1 by then and the socket file is
    // not touched again.
    Shutdown();
}

void KestrixServer::Log(const char* format, ...) {
    if (log_ == nullptr) return;
    std::va_list args;
    va_start(args, format);
    WriteLogLine(log_, format, args);
    va_end(args);
}

bool KestrixServer::Listen(const std::string& path, std::string* error) {
    sockaddr_un addr;
    if (!wire::SocketAddress(path, &addr)) {
        *error = "socket path is empty or too long: " + path;
        return false;
    }

    struct stat st {};
    // lstat looks at the path itself, so a symbolic link counts as something other than a socket,
    // even when it points to one.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            *error = path + " exists and is not a socket; not touching it";
            return false;
        }
        // Connecting is the test for a live host: a socket file whose listener is gone refuses the
        // connection.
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
    // bind creates the file with 0777 less the umask: 0777 & ~0117 = 0660. The umask belongs to
    // the whole process, so it is put back whether or not bind worked.
    const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    const int bindErrno = errno;
    ::umask(old);
    if (bound != 0) {
        *error = "bind " + path + ": " + std::strerror(bindErrno);
        ::close(fd);
        return false;
    }
    // The file is this host's own from here on, so a failure removes it too. The message takes
    // errno before close and unlink can change it.
    if (::chmod(path.c_str(), 0660) != 0 || ::listen(fd, 8) != 0) {
        *error = "listen " + path + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    // Set only once everything has worked: Shutdown removes the file at path_ only while listenFd_
    // is open, so a failed Listen never costs another host its socket.
    listenFd_ = fd;
    path_ = path;
    return true;
}

void KestrixServer::Shutdown() {
    for (Newcomer& n : newcomers_) ::close(n.fd);
    newcomers_.clear();
    page_.reset();
    if (clientFd_ >= 0) ::close(clientFd_);
    clientFd_ = -1;
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        struct stat st {};
        // Looked at again, because something other than a socket may have taken the path since
        // Listen.
        if (::lstat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(path_.c_str());
    }
}

int KestrixServer::Serve(int stopFd) {
    if (listenFd_ < 0) return 1;
    std::vector<pollfd> fds;
    for (;;) {
        // Comes before the poll list is built, because it can drop the client and take clientFd_
        // and page_ with it.
        if (page_) ServePage();

        // What to wait for: a stop, a newcomer, the holder's socket and page, the newcomers.
        fds.assign({{stopFd, POLLIN, 0}, {listenFd_, POLLIN, 0}});
        // Each index is the list's size before its entry is added, so an absent entry makes two
        // neighbours equal. A holder without a page gives clientAt 2, pageAt 3 and newcomersAt 3,
        // and pageAt < newcomersAt is then false.
        const std::size_t clientAt = fds.size();
        if (clientFd_ >= 0) fds.push_back({clientFd_, POLLIN, 0});
        const std::size_t pageAt = fds.size();
        if (page_) fds.push_back({page_->HostWakeFd(), POLLIN, 0});
        const std::size_t newcomersAt = fds.size();
        for (const Newcomer& n : newcomers_) fds.push_back({n.fd, POLLIN, 0});

        // When this is true, poll only takes a look with a timeout of 0 and the loop comes back to
        // ServePage. Otherwise it may sleep until the nearest deadline. Each PrepareToSleep is
        // followed by Woken, also when poll fails.
        const bool posted = page_ && page_->PrepareToSleep();
        const int ready = ::poll(fds.data(), fds.size(), posted ? 0 : NextTimeoutMs());
        if (page_) page_->Woken(pageAt < newcomersAt && fds[pageAt].revents != 0);
        if (ready < 0) {
            if (errno == EINTR) continue;
            Log("poll: %s", std::strerror(errno));
            return 1;
        }
        // A stop goes before everything else that is ready. The holder stays connected until
        // Shutdown.
        if (fds[0].revents != 0) return 0;

        // Newcomers first (a refused one is closed and taken out below), then the holder.
        for (std::size_t i = newcomers_.size(); i-- > 0;) {
            if (fds[newcomersAt + i].revents != 0) ReadNewcomer(newcomers_[i]);
        }
        // Refused newcomers are only marked with fd -1 in the loop above, since erasing them there
        // would shift the others away from their entries in fds.
        std::erase_if(newcomers_, [](const Newcomer& n) { return n.fd < 0; });
        if (clientAt < pageAt && fds[clientAt].revents != 0) {
            // A hang-up is taken in now, before a newcomer is let in behind it.
            const bool hungUp = (fds[clientAt].revents & (POLLHUP | POLLERR)) != 0;
            // Without a hang-up one read is enough, as poll reports again whatever is left. After
            // a hang-up the reads go on until the stream ends, so the last whole requests are
            // still served and the place is free when Accept runs below.
            while (ReadClient() && hungUp && clientFd_ >= 0) {
            }
        }
        if ((fds[1].revents & POLLIN) != 0) Accept();
        // Runs after the reads, so that a request completed in this round is served, not timed
        // out.
        ExpireDeadlines();
    }
}

int KestrixServer::NextTimeoutMs() const {
    std::optional<Clock::time_point> next;
    if (clientFd_ >= 0 && pendingBytes_ > 0) {
        next = pendingSince_ + std::chrono::milliseconds(requestTimeoutMs_);
    }
    for (const Newcomer& n : newcomers_) {
        if (!next || n.deadline < *next) next = n.deadline;
    }
    // No deadline is running: -1 lets poll wait without limit.
    if (!next) return -1;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*next - Clock::now()).count();
    // The cast rounds down, so 1 is added to keep poll from waking just before the deadline: 1.7
    // ms left gives 1, then 2. A deadline 5 ms past gives -4, clamped to 0. A wait beyond 60000 ms
    // is cut there and worked out afresh in the next round.
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 60000));
}

void KestrixServer::ExpireDeadlines() {
    const auto now = Clock::now();
    // Only a started request is timed; a holder with nothing pending may stay idle as long as it
    // likes.
    if (clientFd_ >= 0 && pendingBytes_ > 0 &&
        now >= pendingSince_ + std::chrono::milliseconds(requestTimeoutMs_)) {
        ++refused_;
        Drop(CutOffReason(true));
    }
    for (Newcomer& n : newcomers_) {
        // Answered as a create, however much of the request has arrived.
        if (now >= n.deadline) RefuseNewcomer(n, DeviceRequestKind::Create);
    }
    std::erase_if(newcomers_, [](const Newcomer& n) { return n.fd < 0; });
}

void KestrixServer::Accept() {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    timeval limit{kReplyTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (clientFd_ >= 0) {
        Newcomer n;
        n.fd = fd;
        n.pid = PeerPid(fd);
        // Fixed on arrival: bytes that trickle in later do not extend it.
        n.deadline = Clock::now() + std::chrono::milliseconds(refusalTimeoutMs_);
        newcomers_.push_back(n);
        // A crowd at the door is refused without waiting for its requests.
        if (newcomers_.size() > kMaxNewcomers) {
            // With 16 already waiting, the seventeenth is added, refused at once and taken out
            // again. The refusal works on a reference into the vector, so it has to come before
            // pop_back.
            RefuseNewcomer(newcomers_.back(), DeviceRequestKind::Create);
            newcomers_.pop_back();
        }
        return;
    }
    clientFd_ = fd;
    clientPid_ = PeerPid(fd);
    clientCreated_ = false;
    pendingBytes_ = 0;
    Log("client connected (pid %d)", clientPid_);
}

void KestrixServer::ReadNewcomer(Newcomer& n) {
    // Its first request, so that the refusal reaches it as that request's reply.
    std::uint8_t sink[512];
    // The header is kept because it tells the request's kind and length; the input after it is
    // only counted and thrown away in sink.
    const bool inHeader = n.received < n.header.size();
    std::uint8_t* into = inHeader ? n.header.data() + n.received : sink;
    const std::size_t room = inHeader ? n.header.size() - n.received : sizeof sink;
    const ssize_t r = ::recv(n.fd, into, room, MSG_DONTWAIT);
    if (r < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (r <= 0) {
        RefuseNewcomer(n, DeviceRequestKind::Create);  // gone: nobody reads the refusal
        return;
    }
    n.received += static_cast<std::size_t>(r);
    if (n.received < n.header.size()) return;
    wire::RequestHeader h;
    if (wire::DecodeRequest(n.header, &h) != wire::HeaderError::None) {
        RefuseNewcomer(n, DeviceRequestKind::Create);
        return;
    }
    // received counts header and input together. With an inLen of 100, the refusal waits until 100
    // bytes have followed the header.
    if (n.received >= n.header.size() + h.inLen) RefuseNewcomer(n, h.kind);
}

void KestrixServer::RefuseNewcomer(Newcomer& n, DeviceRequestKind kind) {
    // An fd of -1 marks a newcomer already refused, so it is neither counted nor closed twice.
    // Taking it out of newcomers_ is the caller's task.
    if (n.fd < 0) return;
    ++refused_;
    Log("refused a second client (pid %d): the device is in use by pid %d", n.pid, clientPid_);
    const auto header = wire::EncodeReply({kind, ntstatus::kSharingViolation, 0});
    ::send(n.fd, header.data(), header.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    Hangup(n.fd);
    n.fd = -1;
}

void KestrixServer::Hangup(int fd) {
    // Take in what the peer had already sent: closing with unread bytes would reset the
    // connection before the peer has read our last reply.
    ::shutdown(fd, SHUT_WR);
    std::uint8_t sink[4096];
    // At most 64 reads of 4096 bytes, 262144 in all, and none of them waits, so a peer that keeps
    // sending cannot hold the loop here.
    for (int i = 0; i < 64 && ::recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0; ++i) {
    }
    ::close(fd);
}

bool KestrixServer::Reply(Via via, DeviceRequestKind kind, std::uint32_t status,
                          const std::uint8_t* out, std::uint32_t n, bool offerPage) {
    const std::vector<std::uint8_t> message = ReplyMessage(kind, status, out, n);
    if (via == Via::Page) {
        page_->Reply(message.data(), message.size());
        return true;
    }
    // Declared outside the if because descriptors points into it until SendAll returns.
    std::array<int, 3> page{};
    std::span<const int> descriptors;
    if (offerPage && page_) {
        page = page_->Descriptors();
        descriptors = page;
    }
    return wire::SendAll(clientFd_, message.data(), message.size(), descriptors);
}

void KestrixServer::Drop(const char* why) {
    // After a drop there is no clientFd_ and no page_. Callers learn of it by a false result and
    // must not touch either again.
    if (clientFd_ < 0) return;
    Log("client (pid %d) %s", clientPid_, why);
    Hangup(clientFd_);
    clientFd_ = -1;
    clientCreated_ = false;
    pendingBytes_ = 0;
    page_.reset();
    onPage_ = false;
}

bool KestrixServer::ReadClient() {
    const ssize_t r = ::recv(clientFd_, pending_.data() + pendingBytes_,
                             pending_.size() - pendingBytes_, MSG_DONTWAIT);
    // True lets the hang-up loop in Serve try again; an interrupted read says nothing about the
    // stream.
    if (r < 0 && errno == EINTR) return true;
    if (r < 0 && errno == EAGAIN) return false;
    if (r <= 0) {
        // Leaving between requests is an ordinary goodbye. Leaving with part of a request pending
        // counts as a refusal.
        if (pendingBytes_ == 0) {
            Drop("disconnected");
        } else {
            ++refused_;
            Drop(CutOffReason(false));
        }
        return false;
    }
    // Taken only when the buffer was empty, so further pieces of the same request do not renew its
    // time.
    if (pendingBytes_ == 0) pendingSince_ = Clock::now();
    pendingBytes_ += static_cast<std::size_t>(r);

    // Every whole request in what has arrived, one after another.
    std::size_t at = 0;
    while (pendingBytes_ - at >= wire::kHeaderSize) {
        const std::uint8_t* raw = pending_.data() + at;
        wire::RequestHeader h;
        const wire::HeaderError bad = wire::DecodeRequest(
            std::span<const std::uint8_t, wire::kHeaderSize>(raw, wire::kHeaderSize), &h);
        if (bad != wire::HeaderError::None) {
            RefuseHeader(raw, bad, Via::Socket);
            return false;
        }
        // The rest is still on its way: with an inLen of 8 and 5 input bytes here, the request
        // stays in pending_ until the other 3 arrive.
        if (pendingBytes_ - at < wire::kHeaderSize + h.inLen) break;
        onPage_ = false;
        // The connection is gone on false and Drop has set pendingBytes_ to 0. Going on to the
        // code below would make pendingBytes_ - at wrap around.
        if (!ServeRequest(h, raw + wire::kHeaderSize, Via::Socket)) return false;
        at += wire::kHeaderSize + h.inLen;
    }
    if (at > 0) {
        // Moves the unfinished rest to the front, where the next recv appends to it. The two
        // ranges may overlap, hence memmove.
        std::memmove(pending_.data(), pending_.data() + at, pendingBytes_ - at);
        pendingBytes_ -= at;
        pendingSince_ = Clock::now();  // the next request began with this read
    }
    return true;
}

void KestrixServer::ServePage() {
    const auto start = Clock::now();
    std::array<std::uint8_t, wire::kMessageRoom> request;
    // Spin for the next request only while the client sends on the page: a client on the
    // socket must not find the host busy looking at the page.
    while (page_ && page_->SpinForRequest(onPage_ ? wire::kChannelSpinNs : 0)) {
        // The client can write the page at any time: decide on a copy only.
        page_->CopyRequest(0, request.data(), wire::kHeaderSize);
        wire::RequestHeader h;
        const wire::HeaderError bad = wire::DecodeRequest(
            std::span<const std::uint8_t, wire::kHeaderSize>(request.data(), wire::kHeaderSize),
            &h);
        // Nothing else checks h.inLen before it is used as the length of the copy into request, so
        // this has to come first.
        if (bad != wire::HeaderError::None) {
            RefuseHeader(request.data(), bad, Via::Page);
            return;
        }
        // Uses the length from the copied header; read from the page again, it might have changed
        // since the check.
        page_->CopyRequest(wire::kHeaderSize, request.data() + wire::kHeaderSize, h.inLen);
        // Makes the next turn of the loop wait a little for another request. ReadClient clears it
        // once the client is back on the socket.
        onPage_ = true;
        if (!ServeRequest(h, request.data() + wire::kHeaderSize, Via::Page)) return;
        // Tested after each request, so a long one runs to its end and may overstep the slice.
        if (Clock::now() - start > kPageSlice) return;  // a look at the socket, then on
    }
}

void KestrixServer::RefuseHeader(const std::uint8_t* raw, wire::HeaderError bad, Via via) {
    ++refused_;
    // Byte 5 of the header holds the kind. The reply has to carry a known one, so an unknown value
    // is answered as a create.
    const auto kind = wire::KnownKind(raw[5]) ? static_cast<DeviceRequestKind>(raw[5])
                                              : DeviceRequestKind::Create;
    const std::uint32_t status = bad == wire::HeaderError::Oversized
                                     ? ntstatus::kInvalidBufferSize
                                     : ntstatus::kInvalidDeviceRequest;
    Log("refused a request from pid %d: %s", clientPid_, wire::HeaderErrorText(bad));
    // Has to come before Drop, which closes the socket and releases the page. Whether it got
    // through makes no difference, as the client is dropped either way.
    Reply(via, kind, status, nullptr, 0);
    Drop("dropped after a bad request");
}

bool KestrixServer::ServeRequest(const wire::RequestHeader& h, const std::uint8_t* input, Via via) {
    if (!clientCreated_ && h.kind != DeviceRequestKind::Create) {
        ++refused_;
        Log("refused a %s request from pid %d: the device was not opened", KindName(h.kind),
            clientPid_);
        Reply(via, h.kind, ntstatus::kInvalidDeviceRequest, nullptr, 0);
        Drop("dropped after a bad request");
        return false;
    }

    DeviceReply reply = RunBuffered(driver_, h.kind, h.controlCode, input, h.inLen, h.outLen);
    // Counts what reached the driver, whatever the outcome. A request that the driver fails is
    // counted in refused_ as well, so the two totals overlap.
    ++served_;
    if (!ntstatus::Succeeded(reply.status)) {
        ++refused_;
        Log("refused control code 0x%08X (in %u, out %u) from pid %d: status 0x%08X", h.controlCode,
            h.inLen, h.outLen, clientPid_, reply.status);
    }
    // The first create of a connection offers the shared page with its reply.
    const bool offer = h.kind == DeviceRequestKind::Create && ntstatus::Succeeded(reply.status) &&
                       via == Via::Socket && !page_;
    // Made before the reply because its descriptors travel with it. If it cannot be made, page_
    // stays empty, Reply sends no descriptors and the client goes on using the socket.
    if (offer) {
        std::string why;
        page_ = wire::Channel::Create(&why);
        if (!page_)
            Log("no shared page for pid %d (%s): it is served on the socket", clientPid_,
                why.c_str());
    }
    if (!Reply(via, h.kind, reply.status, reply.output.data(),
               static_cast<std::uint32_t>(reply.output.size()), offer)) {
        Drop("left before its reply");
        return false;
    }
    if (h.kind == DeviceRequestKind::Create) clientCreated_ = true;
    // The client gets the reply to its close before the connection goes.
    if (h.kind == DeviceRequestKind::Close) {
        Drop("closed the device");
        return false;
    }
    return true;
}

}  // namespace orvane::kestrix
