/*
 * Turns what arrives on a pseudo-terminal into input for a peer's serve loop, and records the
 * traffic in a log. A caller checks its log, opens the terminal, then calls ReadFromStation in a
 * loop until StopRequested says that a signal has come. The caller owns the input buffer and the
 * time of the last byte and passes the same two each time, since the 2 s of silence is measured
 * across calls.
 */
#include "tools/peer/PeerSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <utility>

namespace orvane::peer {

namespace {

// A signal handler may touch little more than a volatile sig_atomic_t, so it only raises this flag
// and the serve loop acts on it.
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) {
    stopRequested = 1;
}

}  // namespace

bool ParseNumber(const char* text, long low, long high, long* value) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // strtol reports overflow only through errno, hence the reset above; end == text means that no
    // digits were found, and a remainder, as in "12x", fails too.
    if (errno != 0 || end == text || *end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

PeerLog::PeerLog(const std::string& path) {
    if (!path.empty()) fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

PeerLog::~PeerLog() {
    if (fd_ >= 0) ::close(fd_);
}

void PeerLog::Line(const std::string& text) {
    if (fd_ < 0) return;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &tm);
    const std::string line = stamp + text + "\n";
    ssize_t ignored = ::write(fd_, line.data(), line.size());
    (void)ignored;
}

void Append(Bytes* frame, const unsigned char* bytes, std::size_t n) {
    frame->insert(frame->end(), bytes, bytes + n);
}

std::string Hex(const Bytes& b, std::size_t limit) {
    std::string s;
    char h[4];
    for (std::size_t i = 0; i < b.size() && i < limit; ++i) {
        // Four chars hold exactly a space, two digits and the terminating zero.
        std::snprintf(h, sizeof h, i ? " %02X" : "%02X", b[i]);
        s += h;
    }
    if (b.size() > limit) s += " ... (" + std::to_string(b.size()) + " bytes)";
    return s;
}

bool CheckPeerLog(const char* program, const std::string& path, const PeerLog& log) {
    if (log.Ok(path)) return true;
    std::fprintf(stderr, "%s: cannot write the log %s: %s\n", program, path.c_str(),
                 std::strerror(errno));
    return false;
}

bool OpenPeerTerminal(const char* program, const std::string& link, PseudoTerminal* pty) {
    std::string error;
    if (!pty->Open(&error) || (!link.empty() && !pty->Link(link, &error))) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return false;
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    return true;
}

Bytes ReadFromStation(PseudoTerminal& pty, int timeoutMs, Bytes* in,
                      std::chrono::steady_clock::time_point* lastByte) {
    unsigned char chunk[512];
    const long n = pty.ReadSome(chunk, sizeof chunk, timeoutMs);
    if (n < 0) {
        // Without the pause, a read that fails at once would make the caller's loop spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return {};
    }
    const auto now = std::chrono::steady_clock::now();
    if (n > 0) {
        in->insert(in->end(), chunk, chunk + n);
        *lastByte = now;
    } else if (!in->empty() && now - *lastByte > std::chrono::seconds(2)) {
        return std::exchange(*in, Bytes{});
    }
    return {};
}

bool StopRequested() {
    return stopRequested != 0;
}

}  // namespace orvane::peer
