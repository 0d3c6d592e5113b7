#pragma once
// A pseudo-terminal pair: the far end of a serial line for the simulated peers and the tests.
// The station opens the pair's device (SlavePath) as an ordinary serial port; the peer talks
// on the other side (MasterFd). The pair keeps its own handle on the device, so the station
// may close and reopen the port as often as it likes without the line going dead.
#include <string>

namespace orvane {

class PseudoTerminal {
  public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Creates the pair, raw and non-blocking on the peer's side.
    bool Open(std::string* error);
    void Close();

    int MasterFd() const { return master_; }
    // The device the station opens, e.g. "/dev/pts/7".
    const std::string& SlavePath() const { return slavePath_; }

    // Publishes the device under a fixed name (a symbolic link, replaced atomically), so
    // that a COMn mapping can point at it before the pair exists. Removed on Close.
    bool Link(const std::string& linkPath, std::string* error);

    // Writes all bytes to the station's side (blocking while the line is full).
    bool WriteAll(const unsigned char* bytes, std::size_t n);
    // Bytes sent to the station that it has not read yet.
    std::size_t Unread() const;
    // Waits up to timeoutMs for bytes from the station; returns how many were read (0 on
    // time-out, -1 on failure).
    long ReadSome(unsigned char* buffer, std::size_t max, int timeoutMs);

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
    std::string linkPath_;
};

}  // namespace orvane
