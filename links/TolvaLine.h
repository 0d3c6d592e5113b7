#pragma once
// The serial line to TOLVA: one COM port (1..8), its settings text ("9600,N,8,2"), the
// handshaking by hardware type, and the two waits of the protocol: Send (input drained first,
// 1 s to get the frame out) and Receive (5 s for a frame with the expected code).
//
// Both hardware types receive here: the new hardware's STX .. ETX frames and the old
// hardware's 7E 7E .. 7E frames with station number and code.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/Enums.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"

namespace orvane {

class AppProfile;

// What the TOLVA link needs of its line (the station's TolvaLine; tests give their own).
class TolvaLineIo {
  public:
    virtual ~TolvaLineIo() = default;
    // Drains what waits on the line, then puts the frame out. False when it could not.
    virtual bool Send(const std::uint8_t* bytes, std::size_t n) = 0;
    // Waits for a frame from TOLVA for this station with this code. Returns code, or 0 on
    // time-out. *text holds the frame (new hardware: from its STX, without the ETX), or what
    // was received so far.
    virtual int Receive(std::uint8_t station, int code, std::string* text) = 0;
};

// The handshaking values of the line, as the opener sets them.
inline constexpr int kHandshakeNone = 0;
inline constexpr int kHandshakeRts = 2;

// The line's deadlines (tests on a real pseudo-terminal shorten them).
struct TolvaTimings {
    int sendMs = 1000;
    int receiveMs = 5000;
};

class TolvaLine final : public TolvaLineIo {
  public:
    // profile: where COMn mappings are looked up (may be null).
    TolvaLine(Clock& clock, const AppProfile* profile, TolvaTimings timings = {})
        : clock_(clock), profile_(profile), timings_(timings) {}
    TolvaLine(const TolvaLine&) = delete;
    TolvaLine& operator=(const TolvaLine&) = delete;

    // Keeps the screen alive during the waits (the surface's PumpMessages).
    void SetPump(std::function<void()> pump) { pump_ = std::move(pump); }
    // Which frames Receive looks for.
    void SetHardware(TolvaHardware hardware) { hardware_ = hardware; }

    void Configure(int port, const std::string& settings);
    // False with a port number outside 1..8, or when the port cannot be opened (LastError
    // says why). Opening reopens an open port; closing clears the port number.
    bool SetOpen(bool open);
    bool IsOpen() const { return open_; }
    int Port() const { return port_; }
    const std::string& Settings() const { return settings_; }
    const std::string& LastError() const { return error_; }
    // kHandshakeNone or kHandshakeRts (RTS/CTS); kept for the next open as well.
    void SetHandshaking(int mode);
    int Handshaking() const { return handshake_; }

    // Puts the bytes out as they are. False when the line is not open or they did not go out
    // within the send time.
    bool Output(const std::uint8_t* bytes, std::size_t n);

    bool Send(const std::uint8_t* bytes, std::size_t n) override;
    int Receive(std::uint8_t station, int code, std::string* text) override;

  private:
    // Next byte from the line within the deadline; false on time-out.
    bool NextByte(std::uint64_t deadline, std::uint8_t* byte);
    void Pump() {
        if (pump_) pump_();
    }

    Clock& clock_;
    const AppProfile* profile_;
    TolvaTimings timings_;
    std::function<void()> pump_;
    TolvaHardware hardware_ = TolvaHardware::None;
    SerialPort serial_;
    int port_ = 0;
    std::string settings_;
    bool open_ = false;
    int handshake_ = kHandshakeNone;
    std::string error_;
    std::string pending_;  // bytes read past the end of the last frame
};

}  // namespace orvane
