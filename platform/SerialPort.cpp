/*
 * Turns a settings text and a COM name into what SerialPort::Open needs, then drives the opened
 * device through termios and poll. Open locks the device, configures it and creates an eventfd; a
 * failing step goes through Fail, which records the reason and closes whatever was opened. The
 * descriptor is non-blocking, so Read returns at once, while Write and WaitReadable poll against a
 * deadline. WaitReadable also polls the eventfd, which is how Interrupt reaches it from another
 * thread.
 */
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/AppProfile.h"

namespace orvane {

namespace {

struct BaudCode {
    int baud;
    speed_t code;
};

// This table is also the list of accepted rates: the parser and Open both look rates up here
// through FindBaud, so they agree on what is supported.
constexpr BaudCode kBaudRates[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool AllDigits(const std::string& s) {
    // Nine digits at most keep the later std::stoi calls in range: 999999999 still fits a 32-bit
    // int, while ten digits might not and would throw.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // At the last field comma is npos, so the count is huge and substr stops at the end of the
        // text. The result has one field more than there are commas: "9600,N,8,2" gives four, and
        // "9600," gives two with the second one empty.
        fields.push_back(Trim(text.substr(start, comma - start)));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

const BaudCode* FindBaud(int baud) {
    for (const BaudCode& b : kBaudRates)
        if (b.baud == baud) return &b;
    return nullptr;
}

std::string Errno(int e) {
    return std::strerror(e);
}

}  // namespace

bool ParseSerialSettings(const std::string& text, SerialSettings* settings, std::string* error) {
    auto refuse = [&](const std::string& why) {
        if (error) *error = "port settings \"" + text + "\": " + why;
        return false;
    };
    const std::vector<std::string> f = SplitCommas(text);
    if (f.size() != 4) return refuse("expected baud,parity,data bits,stop bits (e.g. 9600,N,8,2)");
    // Parsed into a local copy, so a refused text leaves the caller's *settings as it was.
    SerialSettings s;
    if (!AllDigits(f[0])) return refuse("the baud rate \"" + f[0] + "\" is not a number");
    s.baud = std::stoi(f[0]);
    if (!FindBaud(s.baud)) return refuse("the baud rate " + f[0] + " is not supported");
    if (f[1].size() != 1) return refuse("the parity must be one of N, E, O, M, S");
    s.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(f[1][0])));
    if (std::string("NEOMS").find(s.parity) == std::string::npos)
        return refuse("the parity must be one of N, E, O, M, S");
    if (!AllDigits(f[2]) || f[2].size() != 1 || f[2][0] < '5' || f[2][0] > '8')
        return refuse("the data bits must be 5, 6, 7 or 8");
    s.dataBits = f[2][0] - '0';
    if (f[3] == "1.5") return refuse("1.5 stop bits are not supported; use 1 or 2");
    if (f[3] != "1" && f[3] != "2") return refuse("the stop bits must be 1 or 2");
    s.stopBits = f[3][0] - '0';
    *settings = s;
    return true;
}

std::string SerialDevicePath(const std::string& portName, const AppProfile* profile,
                             std::string* error) {
    const std::string digits = portName.size() > 3 ? portName.substr(3) : std::string();
    const bool com = portName.size() > 3 &&
                     (portName.compare(0, 3, "COM") == 0 || portName.compare(0, 3, "com") == 0);
    // Zero stands for a bad name and is refused below. A leading zero ends there too, so "COM0"
    // and "COM07" are refused, as are "Com1" with its mixed case and "COM256".
    const int n = com && AllDigits(digits) && digits[0] != '0' ? std::stoi(digits) : 0;
    if (n < 1 || n > 255) {
        if (error) *error = "\"" + portName + "\" is not a serial port name (COM1, COM2, ...)";
        return {};
    }
    // Built anew from the number, so "com2" also finds the mapping stored under "COM2".
    const std::string key = "COM" + std::to_string(n);
    if (profile) {
        const std::string mapped = Trim(profile->GetString(kSerialPortSection, key));
        // A blank mapping counts as none and falls through to the default, where COM1 becomes
        // /dev/ttyS0.
        if (!mapped.empty()) return mapped;
    }
    return "/dev/ttyS" + std::to_string(n - 1);
}

SerialPort::~SerialPort() {
    Close();
}

// Callers build the reason from errno before this runs, so Close cannot disturb it. The path stays
// set after a failure, and the constant false lets Open return the call directly.
bool SerialPort::Fail(const std::string& what) {
    error_ = path_ + ": " + what;
    Close();
    return false;
}

bool SerialPort::Open(const std::string& devicePath, const SerialSettings& settings,
                      FlowControl flow) {
    Close();
    path_ = devicePath;
    error_.clear();
    // O_NOCTTY keeps the line from becoming the process's controlling terminal, and O_NONBLOCK
    // keeps open from waiting for a carrier signal.
    fd_ = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        const int e = errno;
        return Fail(e == EBUSY ? "in use by another program" : Errno(e));
    }
    if (!isatty(fd_)) return Fail("not a serial device");
    // The lock holds against every program that asks for it, root included; TIOCEXCL keeps
    // out the ones that do not ask.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0)
        return Fail(errno == EWOULDBLOCK ? "in use by another program" : Errno(errno));
    if (ioctl(fd_, TIOCEXCL) != 0) return Fail(Errno(errno));

    termios t{};
    if (tcgetattr(fd_, &t) != 0) return Fail(Errno(errno));
    // Has to be read before CRTSCTS is cleared below, because FlowControl::Keep restores it from
    // here.
    const tcflag_t handshake = t.c_cflag & CRTSCTS;
    cfmakeraw(&t);
    // cfmakeraw clears IXON but not IXOFF or IXANY, so software handshaking is switched off in
    // full here.
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // CLOCAL makes the port ignore the modem control lines, and CREAD enables the receiver.
    t.c_cflag |= CLOCAL | CREAD;
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // Relies on dataBits being 5 to 8, which ParseSerialSettings ensures; settings filled in by
    // hand must keep to it as well. For example, 8 picks index 3, CS8.
    t.c_cflag |= kSizes[settings.dataBits - 5];
    switch (settings.parity) {
        case 'E':
            t.c_cflag |= PARENB;
            break;
        case 'O':
            t.c_cflag |= PARENB | PARODD;
            break;
        case 'M':
            // CMSPAR fixes the parity bit instead of computing it: with PARODD it stays 1 (mark),
            // without it 0 (space).
            t.c_cflag |= PARENB | CMSPAR | PARODD;
            break;
        case 'S':
            t.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
    }
    if (settings.stopBits == 2) t.c_cflag |= CSTOPB;
    if (flow == FlowControl::RtsCts || (flow == FlowControl::Keep && handshake))
        t.c_cflag |= CRTSCTS;
    // With the descriptor non-blocking, VMIN 1 only makes "nothing waits" (EAGAIN) tell
    // itself apart from a line that hung up (end of file).
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    const BaudCode* baud = FindBaud(settings.baud);
    if (!baud) return Fail("baud rate " + std::to_string(settings.baud) + " is not supported");
    cfsetispeed(&t, baud->code);
    cfsetospeed(&t, baud->code);
    if (tcsetattr(fd_, TCSANOW, &t) != 0) return Fail("settings refused: " + Errno(errno));
    // Drops bytes that arrived under the previous line settings.
    tcflush(fd_, TCIOFLUSH);

    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) return Fail(Errno(errno));
    return true;
}

void SerialPort::Close() {
    if (fd_ >= 0) {
        // Let what is still going out leave (a held CTS would otherwise keep close waiting
        // for half a minute), then drop the rest.
        for (int i = 0; i < 100; ++i) {
            // A hundred rounds of 10 ms limit the wait to about one second. It ends early when the
            // queue is empty or its length cannot be read.
            int pending = 0;
            if (ioctl(fd_, TIOCOUTQ, &pending) != 0 || pending <= 0) break;
            usleep(10000);
        }
        tcflush(fd_, TCIOFLUSH);
        ::close(fd_);  // releases the lock and the exclusive mode
        fd_ = -1;
    }
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
        wakeFd_ = -1;
    }
}

bool SerialPort::SetFlowControl(FlowControl flow) {
    // Keep has nothing to change, so it just reports whether the port is open; a closed port gives
    // false for the other values too.
    if (fd_ < 0 || flow == FlowControl::Keep) return fd_ >= 0;
    termios t{};
    if (tcgetattr(fd_, &t) != 0) {
        // Unlike Fail, this records the reason and leaves the port open, so a refused change of
        // handshaking does not end the connection.
        error_ = path_ + ": " + Errno(errno);
        return false;
    }
    if (flow == FlowControl::RtsCts)
        t.c_cflag |= CRTSCTS;
    else
        t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    if (tcsetattr(fd_, TCSANOW, &t) != 0) {
        error_ = path_ + ": handshaking refused: " + Errno(errno);
        return false;
    }
    return true;
}

std::size_t SerialPort::Available() const {
    int n = 0;
    if (fd_ < 0 || ioctl(fd_, FIONREAD, &n) != 0 || n < 0) return 0;
    return static_cast<std::size_t>(n);
}

long SerialPort::Read(std::uint8_t* buffer, std::size_t max) {
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    // Needed because read with a zero length may return 0, which the loop below would take for a
    // hang-up.
    if (max == 0) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, max);
        if (n > 0) return static_cast<long>(n);
        if (n == 0) {
            errno = EIO;  // the line hung up
            return -1;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        return -1;
    }
}

std::size_t SerialPort::Write(const std::uint8_t* bytes, std::size_t n, int timeoutMs) {
    if (fd_ < 0) return 0;
    using Steady = std::chrono::steady_clock;
    // Fixed once, so partial writes do not extend the time allowed. It is consulted only when the
    // line takes nothing, so even a timeoutMs of 0 writes whatever fits at once.
    const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd_, bytes + done, n - done);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            continue;
        }
        if (w < 0 && errno == EINTR) continue;
        if (w < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
        if (left.count() <= 0) break;
        pollfd p{fd_, POLLOUT, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        if (p.revents & (POLLERR | POLLNVAL)) break;
    }
    return done;
}

WaitResult SerialPort::WaitReadable(int timeoutMs) {
    if (fd_ < 0) return WaitResult::Error;
    using Steady = std::chrono::steady_clock;
    const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
            // Clamped to 0 because poll takes a negative time as "no limit". The remainder is
            // worked out anew each round, so a signal does not restart the full wait.
            wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        pollfd p[2] = {{wakeFd_, POLLIN, 0}, {fd_, POLLIN, 0}};
        const int r = poll(p, 2, wait);
        if (r < 0) {
            if (errno == EINTR) continue;
            return WaitResult::Error;
        }
        // Tested first, so an interrupt wins over waiting bytes. The counter is not read here,
        // which is why later waits end at once too.
        if (p[0].revents & POLLIN) return WaitResult::Interrupted;
        // Comes before the error test, so bytes received ahead of a hang-up can still be read.
        if (p[1].revents & POLLIN) return WaitResult::Ready;
        if (p[1].revents & (POLLERR | POLLHUP | POLLNVAL)) return WaitResult::Error;
        if (r == 0) return WaitResult::Timeout;
    }
}

void SerialPort::Interrupt() {
    if (wakeFd_ < 0) return;
    const std::uint64_t one = 1;
    // Adds one to the eventfd's counter, which then stays readable until Close. The result can be
    // ignored: the write would be turned away only with the counter at its limit, and then it is
    // readable already.
    ssize_t ignored = ::write(wakeFd_, &one, sizeof one);
    (void)ignored;
}

void SerialPort::Purge() {
    if (fd_ >= 0) tcflush(fd_, TCIOFLUSH);
}

}  // namespace orvane
