// What the simulated serial peers (tolva-peer, ir-peer) have in common: their numeric options,
// their log of what crossed the line, and the pseudo-terminal they serve on until a signal
// stops them.
#pragma once

#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/PseudoTerminal.h"

namespace orvane::peer {

using Bytes = std::vector<unsigned char>;

// A whole decimal number within [low, high]; false (value untouched) otherwise.
bool ParseNumber(const char* text, long low, long high, long* value);

// The peer's log file, appended to; no path, no log.
class PeerLog {
  public:
    explicit PeerLog(const std::string& path);
    ~PeerLog();
    PeerLog(const PeerLog&) = delete;
    PeerLog& operator=(const PeerLog&) = delete;

    bool Ok(const std::string& path) const { return path.empty() || fd_ >= 0; }
    // One line per call, after its time, written at once: a reader never sees half a line.
    void Line(const std::string& text);

  private:
    int fd_ = -1;
};

// Appends n bytes to a frame being built.
void Append(Bytes* frame, const unsigned char* bytes, std::size_t n);

// The bytes as "02 B0 ..."; past `limit` bytes, the count instead of the rest.
std::string Hex(const Bytes& b, std::size_t limit = std::numeric_limits<std::size_t>::max());

// Whether the log named on the command line could be opened; false, with the reason on
// standard error, when it cannot be written.
bool CheckPeerLog(const char* program, const std::string& path, const PeerLog& log);

// Opens the pseudo-terminal (and the link to it, when asked for) and lets SIGTERM and SIGINT
// stop the peer; false, with the reason on standard error, when the terminal cannot be had.
bool OpenPeerTerminal(const char* program, const std::string& link, PseudoTerminal* pty);

// Appends to *in what the station sends within timeoutMs (after a read error it waits 20 ms
// instead). Returns the input when an unfinished frame has had no byte for 2 s, since the rest
// is not coming (*in is then empty, and the caller logs what it drops); else nothing.
Bytes ReadFromStation(PseudoTerminal& pty, int timeoutMs, Bytes* in,
                      std::chrono::steady_clock::time_point* lastByte);

// Whether SIGTERM or SIGINT has come since OpenPeerTerminal.
bool StopRequested();

}  // namespace orvane::peer
