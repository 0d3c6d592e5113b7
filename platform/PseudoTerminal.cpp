/*
 * Creates a pseudo-terminal pair and moves the peer's bytes through its master side, while a
 * second descriptor on the device side holds the line up and counts what the station has not read.
 * Open has to succeed before Link or a transfer, because Link points at the path Open recorded and
 * transfers use the master descriptor. That descriptor is non-blocking, so WriteAll and ReadSome
 * do their waiting in poll. Close undoes the whole set-up, link included, and doubles as the
 * clean-up of a failed Open.
 */
#include "platform/PseudoTerminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvane {

PseudoTerminal::~PseudoTerminal() {
    Close();
}

bool PseudoTerminal::Open(std::string* error) {
    Close();
    auto fail = [&](const char* what) {
        // The text is built before Close runs, because the calls in Close may overwrite errno.
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        Close();
        return false;
    };
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return fail("posix_openpt");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) return fail("grantpt/unlockpt");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) return fail("ptsname");
    slavePath_ = name;
    // Held open for the whole life of the pair: without it the peer's side reads end-of-line
    // each time the station closes the port.
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) return fail("open pseudo-terminal device");
    termios t{};
    if (tcgetattr(slave_, &t) == 0) {
        // Without raw mode the terminal layer would echo the peer's bytes back and hold input
        // until a line end.
        cfmakeraw(&t);
        tcsetattr(slave_, TCSANOW, &t);
    }
    const int flags = fcntl(master_, F_GETFL);
    if (flags < 0 || fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) return fail("fcntl");
    return true;
}

void PseudoTerminal::Close() {
    if (!linkPath_.empty()) {
        unlink(linkPath_.c_str());
        linkPath_.clear();
    }
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    slave_ = master_ = -1;
    slavePath_.clear();
}

bool PseudoTerminal::Link(const std::string& linkPath, std::string* error) {
    const std::string temp = linkPath + ".new";
    // A leftover ".new" link would make symlink fail, since it does not replace an existing name;
    // rename does, so linkPath itself switches in one step.
    unlink(temp.c_str());
    if (symlink(slavePath_.c_str(), temp.c_str()) != 0 ||
        rename(temp.c_str(), linkPath.c_str()) != 0) {
        if (error) *error = linkPath + ": " + std::strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    linkPath_ = linkPath;
    return true;
}

bool PseudoTerminal::WriteAll(const unsigned char* bytes, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(master_, bytes + done, n - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno != EAGAIN) return false;
        // The line is full. The one-second limit only starts another attempt, so the loop goes on
        // until the bytes are taken or a real error occurs.
        pollfd p{master_, POLLOUT, 0};
        if (poll(&p, 1, 1000) < 0 && errno != EINTR) return false;
    }
    return true;
}

std::size_t PseudoTerminal::Unread() const {
    int n = 0;
    // Asked on the device side, where the bytes queue until the station reads them.
    if (slave_ < 0 || ioctl(slave_, FIONREAD, &n) != 0 || n < 0) return 0;
    return static_cast<std::size_t>(n);
}

long PseudoTerminal::ReadSome(unsigned char* buffer, std::size_t max, int timeoutMs) {
    pollfd p{master_, POLLIN, 0};
    for (;;) {
        const int r = poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) return 0;
        const ssize_t n = ::read(master_, buffer, max);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
        return n < 0 ? -1 : static_cast<long>(n);
    }
}

}  // namespace orvane
