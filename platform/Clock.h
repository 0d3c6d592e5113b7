#pragma once
// Time as the station sees it. The station's long pauses (1.2 s settling, 800 ms trigger
// pulses, 2 s verdict blink) all go through a Clock, so tests run them on a virtual clock
// instantly while the real station sleeps for real.
#include <atomic>
#include <cstdint>

namespace orvane {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, monotonic.
    virtual std::uint64_t NowMs() const = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;
};

class RealClock final : public Clock {
  public:
    std::uint64_t NowMs() const override;
    void SleepMs(std::uint32_t ms) override;
};

// Time moves only when someone sleeps or advances it. Thread-safe.
class VirtualClock final : public Clock {
  public:
    std::uint64_t NowMs() const override { return nowNs_.load() / 1000000; }
    std::uint64_t NowNs() const { return nowNs_.load(); }
    void SleepMs(std::uint32_t ms) override { AdvanceNs(std::uint64_t(ms) * 1000000); }
    void AdvanceNs(std::uint64_t ns) { nowNs_.fetch_add(ns); }

  private:
    std::atomic<std::uint64_t> nowNs_{0};
};

}  // namespace orvane
