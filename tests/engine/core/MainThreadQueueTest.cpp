// Steps posted to the main thread: order, posts from other threads, posts made while draining.
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using engine::MainThreadQueue;

// The queue is static and shared by the tests, and most steps here capture the fixture or a test's
// locals. Clearing on both sides keeps a leftover step from running in a later test, when what it
// points to is gone.
class MainThreadQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { MainThreadQueue::clear(); }
    void TearDown() override { MainThreadQueue::clear(); }

    std::vector<int> ran;
};

TEST_F(MainThreadQueueTest, StepsRunAtTheNextDrainInPostingOrder) {
    for (int i = 1; i <= 3; ++i)
        MainThreadQueue::post([this, i] { ran.push_back(i); });
    // Posting only stores the step; nothing runs inside post itself.
    EXPECT_TRUE(ran.empty());
    MainThreadQueue::drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    MainThreadQueue::drain();
    EXPECT_EQ(ran.size(), 3u);  // each step runs once
}

TEST_F(MainThreadQueueTest, PostsFromSeveralThreadsAllRunOnTheNextFrame) {
    engine::World world;
    constexpr int kThreads = 4, kPosts = 250;
    // Sized before the threads start, so the outer vector never moves. The worker threads only
    // post; the elements are written by the steps.
    std::vector<std::vector<int>> perThread(kThreads);
    std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) {
                // t and i are copied because they change or end before the step runs. The rest is
                // held by reference and stays alive until the frame below has run.
                MainThreadQueue::post([&, t, i] {
                    // The && makes a failure stick: one step on a wrong thread leaves the flag
                    // false whatever follows.
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                    perThread[t].push_back(i);
                });
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // All 1000 posts are complete after the joins, yet nothing has run, since no drain has
    // happened.
    EXPECT_TRUE(perThread[0].empty());

    // The frame drains the queue, so this test needs no drain call of its own.
    world.runFrame(1.0f / 60);
    EXPECT_TRUE(allOnMain);
    for (int t = 0; t < kThreads; ++t) {
        // Stops the test on a short list, as the loop below indexes up to kPosts - 1.
        ASSERT_EQ(perThread[t].size(), static_cast<std::size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i)
            EXPECT_EQ(perThread[t][i], i);  // each thread's order
    }
}

TEST_F(MainThreadQueueTest, AStepPostedDuringADrainWaitsForTheNextOne) {
    // A drain that kept going until the queue was empty would run both steps at once and give {1,
    // 2} after the first call. Leaving the inner step for later also means that a step which posts
    // itself again cannot hold up a drain forever.
    MainThreadQueue::post([this] {
        ran.push_back(1);
        MainThreadQueue::post([this] { ran.push_back(2); });
    });
    MainThreadQueue::drain();
    EXPECT_EQ(ran, std::vector<int>{1});
    MainThreadQueue::drain();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadQueueTest, AFailingStepIsLoggedAndTheLaterOnesStillRun) {
    // This fixture leaves the echo alone, so the test switches it off and back on by itself.
    engine::Log::setEchoToStderr(false);
    engine::LogCapture log;
    MainThreadQueue::post([this] { ran.push_back(1); });
    // The text given to the exception has to reappear at the end of the logged line.
    MainThreadQueue::post([] { throw std::runtime_error("reward lost"); });
    MainThreadQueue::post([this] { ran.push_back(3); });
    MainThreadQueue::drain();
    engine::Log::setEchoToStderr(true);

    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(log.count("error: main-thread step failed: reward lost"), 1);
}

TEST_F(MainThreadQueueTest, ClearDropsWhatIsPending) {
    MainThreadQueue::post([this] { ran.push_back(1); });
    // Pending steps are discarded without being run, so ran stays empty even after the drain.
    MainThreadQueue::clear();
    MainThreadQueue::drain();
    EXPECT_TRUE(ran.empty());
}

}  // namespace
