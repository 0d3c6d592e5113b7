/*
 * Moves frames over one serial port under time limits. Configure supplies the port and settings
 * that SetOpen uses; after that, Send writes a frame and Receive builds one from the single bytes
 * NextByte hands out. NextByte reads the port in chunks and leaves the surplus in pending_, so
 * bytes behind one frame's end are there for the next Receive, until Send or SetOpen discards
 * them. While it waits for bytes, the pump callback keeps running.
 */
#include "links/TolvaLine.h"

#include <algorithm>

#include "links/TolvaFrames.h"

namespace orvane {

namespace {
// The receive buffer of the line: 255 bytes, emptied when a 253rd byte comes.
constexpr std::size_t kReceiveRestart = 252;
constexpr int kWaitStepMs = 20;
}  // namespace

void TolvaLine::Configure(int port, const std::string& settings) {
    port_ = port;
    settings_ = settings;
}

bool TolvaLine::SetOpen(bool open) {
    // The range check comes before Close, so a bad port number leaves an open line as it was.
    // Closing sets port_ to 0, so Configure has to supply a number again before the next SetOpen.
    if (port_ < 1 || port_ > 8) {
        error_ = "COM" + std::to_string(port_) + " is not a TOLVA port (COM1 .. COM8)";
        return false;
    }
    serial_.Close();
    open_ = false;
    pending_.clear();
    if (!open) {
        port_ = 0;
        return true;
    }
    SerialSettings settings;
    if (!ParseSerialSettings(settings_, &settings, &error_)) return false;
    const std::string device = SerialDevicePath("COM" + std::to_string(port_), profile_, &error_);
    if (device.empty()) return false;
    const FlowControl flow = handshake_ == kHandshakeRts ? FlowControl::RtsCts : FlowControl::None;
    if (!serial_.Open(device, settings, flow)) {
        error_ = serial_.LastError();
        return false;
    }
    error_.clear();
    open_ = true;
    return true;
}

void TolvaLine::SetHandshaking(int mode) {
    handshake_ = mode == kHandshakeRts ? kHandshakeRts : kHandshakeNone;
    if (open_)
        serial_.SetFlowControl(handshake_ == kHandshakeRts ? FlowControl::RtsCts
                                                           : FlowControl::None);
}

bool TolvaLine::Output(const std::uint8_t* bytes, std::size_t n) {
    if (!open_) return false;
    return serial_.Write(bytes, n, timings_.sendMs) == n;
}

bool TolvaLine::Send(const std::uint8_t* bytes, std::size_t n) {
    // Draining and writing share one deadline: with 1000 ms, a drain of 300 ms leaves 700 ms for
    // the write. If nothing is left, the write still gets 1 ms.
    const std::uint64_t deadline = clock_.NowMs() + static_cast<std::uint64_t>(timings_.sendMs);
    pending_.clear();
    if (!open_) return false;
    // Whatever waits (late replies, polls) is not an answer to this frame.
    std::uint8_t scrap[256];
    while (clock_.NowMs() < deadline && serial_.Read(scrap, sizeof scrap) > 0) Pump();
    const std::uint64_t now = clock_.NowMs();
    const int left = now < deadline ? static_cast<int>(deadline - now) : 0;
    return serial_.Write(bytes, n, std::max(left, 1)) == n;
}

bool TolvaLine::NextByte(std::uint64_t deadline, std::uint8_t* byte) {
    for (;;) {
        // Bytes already read are handed out even after the deadline; the clock matters once
        // pending_ is empty.
        if (!pending_.empty()) {
            *byte = static_cast<std::uint8_t>(pending_.front());
            pending_.erase(0, 1);
            return true;
        }
        const std::uint64_t before = clock_.NowMs();
        // A closed or lost line has nothing more to give: no use waiting for the deadline.
        if (before >= deadline || !open_) return false;
        std::uint8_t chunk[256];
        const long n = serial_.Read(chunk, sizeof chunk);
        if (n > 0) {
            pending_.assign(reinterpret_cast<const char*>(chunk), static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0) return false;
        Pump();
        // Short steps let Pump run between waits; with 7 ms left the step is 7, not 20, so the
        // wait does not overrun the deadline.
        const int step = static_cast<int>(std::min<std::uint64_t>(deadline - before, kWaitStepMs));
        const WaitResult wait = serial_.WaitReadable(step);
        if (wait == WaitResult::Error) return false;
        // A clock that does not move by itself still reaches the deadline.
        if (wait == WaitResult::Timeout && clock_.NowMs() == before) clock_.SleepMs(step);
    }
}

int TolvaLine::Receive(std::uint8_t station, int code, std::string* text) {
    const std::uint64_t deadline = clock_.NowMs() + static_cast<std::uint64_t>(timings_.receiveMs);
    const bool oldHardware = hardware_ == TolvaHardware::OldRs422;
    std::string buffer;
    text->clear();
    std::uint8_t b = 0;
    while (NextByte(deadline, &b)) {
        if (buffer.size() >= kReceiveRestart) buffer.clear();
        if (!oldHardware) {
            // Neither station nor code is compared for the new hardware: the first ETX after an
            // STX ends the frame. The STX stays in the buffer, so the data start at index 1.
            if (buffer.empty() && b != kTolvaStx) continue;
            if (b == kTolvaEtx) {
                *text = buffer;
                return code;
            }
            buffer += static_cast<char>(b);
            continue;
        }
        if (buffer.empty() && b != kTolvaFlag) continue;
        const std::size_t held = buffer.size();
        if (b == kTolvaFlag && held >= 2 && buffer[held - 1] == char(kTolvaFlag) &&
            buffer[held - 2] == char(kTolvaFlag))
            continue;  // a third 7E in a row: the end of one frame and the start of the next
        buffer += static_cast<char>(b);
        if (buffer.size() >= 5 && b == kTolvaFlag) {
            // Index 3 is the station and index 4 the code. A frame for another station or code is
            // dropped, and the search goes on under the same deadline, not a new one.
            if (static_cast<std::uint8_t>(buffer[3]) == station &&
                static_cast<std::uint8_t>(buffer[4]) == code) {
                *text = buffer;
                return code;
            }
            buffer.clear();
        }
    }
    *text = buffer;
    return 0;
}

}  // namespace orvane
