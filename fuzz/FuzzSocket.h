#pragma once
// Unix-domain socket helpers of the targets that stand at one end of kestrixd's socket.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/KestrixWire.h"

namespace orvane::fuzz {

// For a target's helper thread (a host): signals such as libFuzzer's alarm go to the thread
// that runs the input, so that a run does not depend on which thread the kernel picks.
inline void BlockSignalsInThisThread() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

inline int ConnectUnix(const std::string& path) {
    sockaddr_un addr{};
    FUZZ_CHECK(wire::SocketAddress(path, &addr));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
    return fd;
}

inline int ListenUnix(const std::string& path) {
    sockaddr_un addr{};
    FUZZ_CHECK(wire::SocketAddress(path, &addr));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    FUZZ_CHECK(fd >= 0);
    ::unlink(path.c_str());
    FUZZ_CHECK(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
    FUZZ_CHECK(::listen(fd, 4) == 0);
    return fd;
}

// Sends bytes and then hangs up the sending side, while taking in everything the peer sends
// until it hangs up too (so that neither side can block the other on a full buffer).
// *reset: the peer closed with bytes of ours unread.
inline std::vector<std::uint8_t> Exchange(int fd, const std::vector<std::uint8_t>& bytes,
                                          bool* reset) {
    std::vector<std::uint8_t> received;
    std::size_t sent = 0;
    bool sending = true;
    int idleSeconds = 0;
    *reset = false;
    if (bytes.empty()) {
        ::shutdown(fd, SHUT_WR);
        sending = false;
    }
    for (;;) {
        pollfd p{fd, static_cast<short>(POLLIN | (sending ? POLLOUT : 0)), 0};
        // A slow peer is libFuzzer's to report (-timeout, whose alarm interrupts this wait
        // every second); the minute only ends a replay that hangs.
        const int ready = ::poll(&p, 1, 1000);
        if (ready < 0 && errno == EINTR) continue;
        FUZZ_CHECK(ready >= 0);
        if (ready == 0) {
            if (++idleSeconds < 60) continue;
            std::fprintf(stderr, "the peer neither read nor hung up for a minute\n");
            std::abort();
        }
        idleSeconds = 0;
        if (sending && (p.revents & POLLOUT)) {
            const ssize_t n =
                ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) sent += static_cast<std::size_t>(n);
            if (n < 0 && errno != EAGAIN) sending = false;  // the peer has gone
            if (sent == bytes.size() || !sending) {
                ::shutdown(fd, SHUT_WR);
                sending = false;
            }
        }
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            std::uint8_t buffer[8192];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0) {
                received.insert(received.end(), buffer, buffer + n);
            } else if (n == 0) {
                break;
            } else if (errno == ECONNRESET) {
                *reset = true;
                break;
            } else if (errno != EAGAIN) {
                break;
            }
        }
    }
    return received;
}

}  // namespace orvane::fuzz
