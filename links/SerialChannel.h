#pragma once
// The station's own serial channel, used for the infrared adapter: writes go out as whole
// blocks, and every byte received is collected by a watch thread (ThreadWatchComm) into the
// receive ring, which the protocol code polls without blocking.
//
// Threads: Open, Close, Write and the ring's Pop/Clear belong to the thread that runs the
// infrared link; the watch thread reads the port and pushes into the ring. Close ends the
// watch thread (and waits for it) before the port is closed, so handles and ring are never
// used by a thread that should have gone.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "links/ReceiveRing.h"
#include "platform/SerialPort.h"

namespace orvane {

class AppProfile;

// What a protocol on a channel uses: block writes and the receive ring (the infrared link;
// tests give their own).
class RingChannel {
  public:
    virtual ~RingChannel() = default;
    virtual std::size_t Write(const std::uint8_t* bytes, std::size_t n) = 0;
    virtual ReceiveRing& Ring() = 0;
};

inline constexpr const char* kWatchQueueFull = "ThreadWatchComm: QUEUE FULL!!!";
inline constexpr const char* kWatchThreadError = "Error while creating ThreadWatchComm, ";

class SerialChannel final : public RingChannel {
  public:
    // profile: where COMn mappings are looked up (may be null: /dev/ttyS{n-1}).
    explicit SerialChannel(const AppProfile* profile = nullptr) : profile_(profile) {}
    ~SerialChannel() { Close(); }
    SerialChannel(const SerialChannel&) = delete;
    SerialChannel& operator=(const SerialChannel&) = delete;

    // Where the watch thread's messages go. Both are called on the watch thread: hand them
    // to the user-interface thread (the surface's PostToUi) before showing them.
    // logLine: a log box line ("ThreadWatchComm: QUEUE FULL!!!", a line that stopped).
    // errorBox: the message box text when the thread cannot watch the port at all.
    void SetLogLine(std::function<void(const std::string&)> logLine) {
        logLine_ = std::move(logLine);
    }
    void SetErrorBox(std::function<void(const std::string&)> box) { errorBox_ = std::move(box); }

    // Opens portName ("COM3") at baud, 8 data bits, no parity, one stop bit, handshaking as
    // the port had it, and starts the watch thread. true on success; on failure the channel
    // stays closed and LastError says why.
    bool Open(const std::string& portName, int baud, std::uint32_t notify);
    void Close();
    // Bytes written (0 on failure); waits at most 230400 / baud ms per byte.
    std::size_t Write(const std::uint8_t* bytes, std::size_t n) override;
    // What waits on the port, up to max bytes (0: nothing). The watch thread reads the port
    // itself, since it must tell a lost line from an empty one.
    std::size_t Read(std::uint8_t* buffer, std::size_t max);

    ReceiveRing& Ring() override { return ring_; }
    bool Connected() const { return connected_.load(); }
    // True while the watch thread runs (it ends at Close, or when the line is lost).
    bool Watching() const { return watching_.load(); }
    const std::string& PortName() const { return portName_; }
    std::uint32_t Notify() const { return notify_; }
    const std::string& LastError() const { return error_; }

  private:
    void ThreadWatchComm();
    void LogLine(const std::string& line) {
        if (logLine_) logLine_(line);
    }

    const AppProfile* profile_;
    SerialPort port_;
    std::string portName_;
    std::string error_;
    std::uint32_t notify_ = 0;
    int baud_ = 9600;
    std::atomic<bool> connected_{false};
    std::atomic<bool> watching_{false};
    std::thread watch_;
    ReceiveRing ring_;
    std::function<void(const std::string&)> logLine_;
    std::function<void(const std::string&)> errorBox_;
};

}  // namespace orvane
