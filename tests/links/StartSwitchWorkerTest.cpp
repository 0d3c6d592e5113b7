/*
 * Runs real worker threads and checks where they poll, how they stop and that the callback is
 * quiet afterwards. The callbacks write to atomics that the test thread reads, with the bounded
 * WaitFor between. Quiet is shown by taking a count after the stop or the destructor, sleeping 30
 * ms and comparing.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "links/StartSwitchWorker.h"

namespace orvane {
namespace {

// Sleeps up to 500 times 5 ms, about 2.5 s, so a condition that stays false fails the test instead
// of looping for good. It is asked once more at the end for the final answer.
bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

TEST(StartSwitchWorker, PollsOnItsOwnSmallStackUntilStopped) {
    VirtualClock clock;
    std::atomic<std::size_t> stack{0};
    std::atomic<bool> otherThread{false};
    const auto self = pthread_self();
    StartSwitchWorker worker(clock, [&] {
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            std::size_t size = 0;
            pthread_attr_getstacksize(&attr, &size);
            stack = size;
            pthread_attr_destroy(&attr);
        }
        otherThread = !pthread_equal(self, pthread_self());
    });
    ASSERT_TRUE(worker.Started());
    EXPECT_TRUE(worker.Running());
    ASSERT_TRUE(WaitFor([&] { return worker.Polls() >= 3; }));
    EXPECT_TRUE(otherThread);
#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(stack.load(), StartSwitchWorker::kStackBytes);  // sanitizers enlarge stacks
#endif
    // Idle polling leaves virtual time alone.
    EXPECT_EQ(clock.NowMs(), 0u);

    worker.RequestStop();
    ASSERT_TRUE(WaitFor([&] { return !worker.Running(); }));
    const auto polls = worker.Polls();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(worker.Polls(), polls);
}

TEST(StartSwitchWorker, DestructionJoinsWithoutAStopRequest) {
    RealClock clock;
    std::atomic<int> polls{0};
    {
        StartSwitchWorker worker(clock, [&] { ++polls; });
        ASSERT_TRUE(WaitFor([&] { return polls > 0; }));
    }
    // The destructor has run at the brace above, so a thread still polling would move the count
    // past this value.
    const int after = polls;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(polls, after);
}

}  // namespace
}  // namespace orvane
