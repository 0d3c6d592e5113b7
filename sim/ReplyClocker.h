#pragma once
// A monitor sending a reply as bus master: it makes a START, then drives SCL and SDA itself
// in virtual time, one byte after another, and watches the station's acknowledge in each
// ninth clock. After the last byte it releases both lines and stops clocking.
#include <cstdint>
#include <vector>

namespace orvane::sim {

class ReplyClocker {
  public:
    // Half a clock period on the wire (SCL low time = SCL high time).
    static constexpr std::uint64_t kHalfBitNs = 25000;
    // A station that holds SCL low longer than this ends the reply.
    static constexpr std::uint64_t kStretchLimitNs = 10000000;

    void Begin(std::vector<std::uint8_t> bytes, std::uint64_t startNs);
    void Cancel();
    bool Active() const { return phase_ != Phase::Idle; }
    // Still waiting for its moment: nothing driven yet.
    bool Waiting() const { return phase_ == Phase::Waiting; }
    std::uint64_t NextEventNs() const { return Active() ? nextNs_ : UINT64_MAX; }

    void Lines(bool scl, bool sda, std::uint64_t nowNs);
    bool PullsScl() const { return pullScl_; }
    bool PullsSda() const { return pullSda_; }

  private:
    enum class Phase { Idle, Waiting, Start, Low, High, AckLow, AckHigh, Last };
    void DriveBit();

    Phase phase_ = Phase::Idle;
    std::vector<std::uint8_t> bytes_;
    std::size_t byte_ = 0;
    int bit_ = 0;
    std::uint64_t nextNs_ = 0;
    std::uint64_t highSinceNs_ = 0;
    bool waitingForHigh_ = false;
    bool pullScl_ = false, pullSda_ = false;
};

}  // namespace orvane::sim
