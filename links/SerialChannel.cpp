/*
 * Runs a serial port with a watch thread that moves received bytes into the ring, while the
 * owner's thread writes blocks directly. connected_ tells the watch thread to keep running, and
 * watching_ tells others whether it still does. Open and Close set these flags around the thread's
 * life, so their order of steps matters.
 */
#include "links/SerialChannel.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace orvane {

bool SerialChannel::Open(const std::string& portName, int baud, std::uint32_t notify) {
    // Joins any earlier watch thread first; assigning to a std::thread that is still joinable
    // would terminate the program.
    Close();
    notify_ = notify;
    portName_ = portName;
    error_.clear();
    const std::string device = SerialDevicePath(portName, profile_, &error_);
    if (device.empty()) return false;
    SerialSettings settings;
    settings.baud = baud;
    if (!port_.Open(device, settings, FlowControl::Keep)) {
        error_ = port_.LastError();
        return false;
    }
    // Write divides by baud_, so it must never be zero.
    baud_ = baud > 0 ? baud : 9600;
    connected_.store(true);
    // Both flags are set before the thread starts: its loop tests connected_ at once, and its own
    // final clearing of watching_ must not be overwritten.
    watching_.store(true);
    try {
        watch_ = std::thread(&SerialChannel::ThreadWatchComm, this);
    } catch (const std::system_error& e) {
        watching_.store(false);
        error_ = std::string("cannot start the watch thread: ") + e.what();
        Close();
        return false;
    }
    return true;
}

void SerialChannel::Close() {
    // Cleared before the interrupt, so that the woken thread finds it false and cannot start
    // another wait.
    connected_.store(false);
    port_.Interrupt();  // ends the watch thread's wait
    if (watch_.joinable()) watch_.join();
    port_.Purge();
    port_.Close();
}

std::size_t SerialChannel::Write(const std::uint8_t* bytes, std::size_t n) {
    if (!connected_.load() || n == 0) return 0;
    // At 9600 baud this is 24 ms per byte, so 10 bytes may take 240 ms; the total is capped at one
    // minute.
    const int perByteMs = 230400 / baud_;
    const long long total = static_cast<long long>(perByteMs) * static_cast<long long>(n);
    return port_.Write(bytes, n, static_cast<int>(std::min<long long>(total, 60000)));
}

std::size_t SerialChannel::Read(std::uint8_t* buffer, std::size_t max) {
    const long n = port_.Read(buffer, max);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void SerialChannel::ThreadWatchComm() {
    std::uint8_t buffer[ReceiveRing::kSize];
    bool watched = false;  // the port has been waited on successfully at least once
    while (connected_.load()) {
        const WaitResult wait = port_.WaitReadable(-1);
        if (wait == WaitResult::Interrupted) break;
        if (wait == WaitResult::Error) {
            // A failure of the very first wait means the port cannot be watched at all and goes to
            // the error box; a later one is a lost line and is only logged.
            if (!watched) {
                if (errorBox_) errorBox_(kWatchThreadError + portName_);
            } else {
                LogLine("ThreadWatchComm: " + portName_ + " stopped receiving (line lost)");
            }
            break;
        }
        watched = true;
        if (wait != WaitResult::Ready) continue;
        bool lost = false;
        // Empties the port before waiting again. After an overflow the reading goes on, into a
        // ring that is now empty.
        for (;;) {
            const long n = port_.Read(buffer, sizeof buffer);
            if (n < 0) {
                LogLine("ThreadWatchComm: " + portName_ + " stopped receiving (" +
                        std::system_category().message(errno) + ")");
                lost = true;
                break;
            }
            if (n == 0) break;
            if (!PushBurst(ring_, buffer, static_cast<std::size_t>(n))) LogLine(kWatchQueueFull);
        }
        if (lost) break;
    }
    // After a lost line connected_ stays true until Close, so only Watching() shows that reception
    // has ended.
    watching_.store(false);
}

}  // namespace orvane
