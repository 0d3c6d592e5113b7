#pragma once
// The station's serial ports on Linux. A port is named as the station always named it,
// "COM1" .. "COM8" (any COMn is accepted), and lives at /dev/ttyS{n-1} unless the
// application profile maps it elsewhere:
//
//   [Serial Ports]
//   COM2=/dev/ttyUSB0
//   COM3=/tmp/tolva-peer.pty          a simulated peer's pseudo-terminal (tools/tolva-peer)
//
// Ports are opened exclusively (TIOCEXCL, and an flock that also holds against root), raw,
// non-blocking, with the line settings of a settings text such as "9600,N,8,2".
#include <cstddef>
#include <cstdint>
#include <string>

namespace orvane {

class AppProfile;

// The application profile section of the COMn mappings.
inline constexpr const char* kSerialPortSection = "Serial Ports";

// A line setting as the settings texts write it: "baud,parity,data bits,stop bits".
struct SerialSettings {
    int baud = 9600;
    char parity = 'N';  // N, E, O, M (mark), S (space)
    int dataBits = 8;   // 5..8
    int stopBits = 1;   // 1 or 2
};

// Parses "9600,N,8,2" (blanks around the fields and a lower-case parity letter are fine).
// A malformed or unsupported text gives false and says why in *error.
bool ParseSerialSettings(const std::string& text, SerialSettings* settings, std::string* error);

// The device of a port name: the profile's mapping of "COMn", else /dev/ttySn-1. A name that
// is not COMn (n 1..255) gives "" and says why in *error. profile may be null.
std::string SerialDevicePath(const std::string& portName, const AppProfile* profile,
                             std::string* error);

enum class FlowControl {
    Keep,   // leave the port's RTS/CTS handshaking as it is
    None,   // no handshaking
    RtsCts  // RTS/CTS hardware handshaking
};

enum class WaitResult { Ready, Timeout, Interrupted, Error };

class SerialPort {
  public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device exclusively and applies the settings: raw 8-bit transfer, no XON/XOFF,
    // both directions purged. Fails (with the reason in LastError) when another program holds
    // the port, the device is missing or is not a serial device, or the settings do not apply.
    bool Open(const std::string& devicePath, const SerialSettings& settings, FlowControl flow);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& DevicePath() const { return path_; }
    const std::string& LastError() const { return error_; }

    bool SetFlowControl(FlowControl flow);

    // Bytes waiting to be read; 0 when closed.
    std::size_t Available() const;
    // Takes what is waiting, up to max bytes, without blocking. 0: nothing waits; -1: the port
    // failed (errno says how). Read, Write, Available and WaitReadable keep no state of their
    // own, so one thread may read while another writes.
    long Read(std::uint8_t* buffer, std::size_t max);
    // Writes the bytes, waiting for room as long as timeoutMs allows. Returns the bytes written
    // (fewer when the time ran out or the port failed).
    std::size_t Write(const std::uint8_t* bytes, std::size_t n, int timeoutMs);
    // Waits until bytes are waiting, timeoutMs passes (-1: no limit) or Interrupt is called.
    WaitResult WaitReadable(int timeoutMs);
    // Ends a WaitReadable on another thread, and every later one, until the port is closed.
    // Safe from any thread while the port is open.
    void Interrupt();
    // Discards what is waiting in both directions.
    void Purge();

  private:
    bool Fail(const std::string& what);

    int fd_ = -1;
    int wakeFd_ = -1;
    std::string path_;
    std::string error_;
};

}  // namespace orvane
