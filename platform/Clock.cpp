/*
 * Gives monotonic milliseconds counted from the first reading, and real sleeping, for the
 * station's Clock interface.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace orvane {

namespace {
std::chrono::steady_clock::duration SinceStart() {
    // Set once, on the first call, so the first reading is about 0.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::steady_clock::now() - start;
}
}  // namespace

std::uint64_t RealClock::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SinceStart()).count();
}

void RealClock::SleepMs(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace orvane
