#include "links/StartSwitchWorker.h"

#include <chrono>
#include <thread>

namespace orvane {

StartSwitchWorker::StartSwitchWorker(Clock& clock, std::function<void()> poll)
    : clock_(clock), poll_(std::move(poll)) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return;
    pthread_attr_setstacksize(&attr, kStackBytes);
    // Running is set before the thread exists so that Running() never reads a stale false.
    running_.store(true);
    started_ = pthread_create(&thread_, &attr, &StartSwitchWorker::ThreadMain, this) == 0;
    if (!started_) running_.store(false);
    pthread_attr_destroy(&attr);
}

StartSwitchWorker::~StartSwitchWorker() {
    stop_.store(true);
    if (started_) pthread_join(thread_, nullptr);  // no time limit, as the view always waited
}

void* StartSwitchWorker::ThreadMain(void* self) {
    static_cast<StartSwitchWorker*>(self)->Loop();
    return nullptr;
}

void StartSwitchWorker::Loop() {
    // On a virtual clock the idle sleep must not move time for everyone else (a cycle's
    // measured time would depend on how often this thread woke), so it paces itself in real
    // time and leaves the virtual clock to the steps that really wait.
    const bool virtualTime = dynamic_cast<VirtualClock*>(&clock_) != nullptr;
    while (!stop_.load()) {
        if (poll_) poll_();
        polls_.fetch_add(1);
        if (virtualTime)
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        else
            clock_.SleepMs(kPollMs);
    }
    running_.store(false);
}

}  // namespace orvane
