#pragma once
// The TOLVA send queue: 256 entries, each a frame of up to 48 bytes with its length and
// message kind, sent in order from the send index; new frames go in at the queue index. An
// entry is free when its length is below 2. An unsent entry is never overwritten: with 256
// messages waiting the queue is full and refuses the next one.
//
// The unsent entries are kept in a file as well (one line per entry, oldest first:
// "<kind> <frame in hexadecimal>"), rewritten atomically on every change, so that reports
// that never reached TOLVA survive an exit or a crash and go out first after the next start.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "links/TolvaFrames.h"

namespace orvane {

// Message kinds.
inline constexpr int kTolvaPlain = 0;       // labels and unit reports
inline constexpr int kTolvaUnitReport = 1;  // unit report after a label (read and QC stations)
inline constexpr int kTolvaPoLabel = 2;     // its reply carries the P/O's serial range

struct TolvaEntry {
    int length = 0;
    int kind = 0;
    std::array<std::uint8_t, kTolvaFrameRoom> frame{};
    bool Held() const { return length >= 2; }
    std::vector<std::uint8_t> Bytes() const {
        return {frame.begin(), frame.begin() + (length > 0 ? length : 0)};
    }
};

// One entry of the queue file.
struct StoredTolvaEntry {
    int kind = 0;
    std::vector<std::uint8_t> frame;
};

class TolvaQueue {
  public:
    static constexpr int kEntries = 256;

    bool Full() const { return entries_[queueIndex_].Held(); }
    // Puts a frame in at the queue index; false when the queue is full or the frame does not
    // fit an entry.
    bool Put(const std::vector<std::uint8_t>& frame, int kind);
    void Free(int index);
    const TolvaEntry& At(int index) const { return entries_[static_cast<std::size_t>(index)]; }
    int SendIndex() const { return sendIndex_; }
    int QueueIndex() const { return queueIndex_; }
    void AdvanceSend() { sendIndex_ = (sendIndex_ + 1) % kEntries; }
    // The entry put in last (for the failure display).
    const TolvaEntry& Last() const { return At((queueIndex_ + kEntries - 1) % kEntries); }
    int Pending() const;
    // Empties the queue and puts these in from entry 0 (at most 256).
    void Reset(const std::vector<StoredTolvaEntry>& entries);

    // The unsent entries as the queue file holds them.
    std::string FileText() const;

  private:
    std::array<TolvaEntry, kEntries> entries_{};
    int sendIndex_ = 0;
    int queueIndex_ = 0;
};

// Reads a queue file's text. Lines that are not "<kind 0..2> <hex frame>" go to *problems as
// "line N: why"; the good ones are kept in order.
std::vector<StoredTolvaEntry> ParseTolvaQueueFile(const std::string& text,
                                                  std::vector<std::string>* problems);

}  // namespace orvane
