#pragma once
// The start-switch worker: one thread (64 KiB stack) that calls its poll step every 10 ms
// until its stop flag is set. The view creates it at its first update; shutdown sets the stop
// flag and deleting the worker waits for the thread without a time limit.
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/Clock.h"

namespace orvane {

class StartSwitchWorker {
  public:
    static constexpr std::size_t kStackBytes = 64 * 1024;
    static constexpr std::uint32_t kPollMs = 10;

    // Starts the thread at once; Started() tells whether the system gave us one.
    StartSwitchWorker(Clock& clock, std::function<void()> poll);
    // Sets the stop flag (if not yet set) and joins the thread.
    ~StartSwitchWorker();
    StartSwitchWorker(const StartSwitchWorker&) = delete;
    StartSwitchWorker& operator=(const StartSwitchWorker&) = delete;

    void RequestStop() { stop_.store(true); }
    bool Started() const { return started_; }
    bool Running() const { return running_.load(); }
    unsigned long Polls() const { return polls_.load(); }

  private:
    static void* ThreadMain(void* self);
    void Loop();

    Clock& clock_;
    std::function<void()> poll_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> running_{false};
    std::atomic<unsigned long> polls_{0};
    pthread_t thread_{};
    bool started_ = false;
};

}  // namespace orvane
