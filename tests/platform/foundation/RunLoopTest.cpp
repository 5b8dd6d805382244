/*
 * Drives the main RunLoop with a ManualClock, so timers and delayed work run only as a test
 * advances time. Work can also be released by frame commits or run by runPending. MainQueue hops
 * from worker threads are tested, as is the way RunLoop::end drops queued reports while waiting
 * for workers. Further tests cover the Qt driver, which runs posted and due work from
 * QCoreApplication::processEvents, and SerialQueue ordering and nesting. Each fixture instance
 * owns its clock and the m_fired log of what ran and in what order.
 */
#include "RunLoop.h"
#include "DetachedThread.h"
#include "MainQueue.h"
#include "ManualClock.h"
#include "QtRunLoopDriver.h"
#include "SerialQueue.h"
#include "Timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    // A fresh clock for each test; advance() moves time forward and runs whatever falls due on the
    // main loop. RunLoopClockTest shows that destroying a clock drops work still queued.
    ManualClock m_clock;
    std::vector<std::string> m_fired;
};

TEST_F(RunLoopTest, TimersFireInTimeOrderAndRepeat) {
    Timer::scheduledTimerWithTimeInterval(2.5, TimerRepeat::Once, [this](Timer&) {
        m_fired.push_back("once@" + std::to_string(m_clock.now()));
    });
    Timer::scheduledTimerWithTimeInterval(1.0, TimerRepeat::Repeating, [this](Timer&) {
        m_fired.push_back("tick@" + std::to_string(m_clock.now()));
    });

    m_clock.advance(0.5);
    EXPECT_TRUE(m_fired.empty());
    m_clock.advance(2.5);
    // The clock goes 0 → 0.5 → 3.0. The repeating timer is due at 1, 2 and 3, and the one-shot at
    // 2.5, so one advance fires all four in time order.
    EXPECT_EQ(m_fired, (std::vector<std::string>{"tick@1.000000", "tick@2.000000", "once@2.500000",
                                                 "tick@3.000000"}));
    EXPECT_DOUBLE_EQ(m_clock.now(), 3.0);
}

TEST_F(RunLoopTest, OneShotTimerIsInvalidAfterFiring) {
    const auto timer = Timer::scheduledTimerWithTimeInterval(1.0, TimerRepeat::Once, [](Timer&) {});
    EXPECT_TRUE(timer->isValid());
    m_clock.advance(1.0);
    EXPECT_FALSE(timer->isValid());
    // Once its only timer has fired, the loop has nothing scheduled, so there is no next fire
    // time.
    EXPECT_FALSE(RunLoop::main().nextFireTime().has_value());
}

TEST_F(RunLoopTest, InvalidatingInsideCallbackStopsRepeats) {
    int count = 0;
    // Fires at 0.5, 1.0 and 1.5. Invalidating on the third call stops it, although 10 seconds
    // would otherwise give 20 calls.
    Timer::scheduledTimerWithTimeInterval(0.5, TimerRepeat::Repeating, [&count](Timer& timer) {
        if (++count == 3) {
            timer.invalidate();
        }
    });
    m_clock.advance(10.0);
    EXPECT_EQ(count, 3);
}

TEST_F(RunLoopTest, InvalidatedTimerNeverFires) {
    bool fired = false;
    const auto timer = Timer::scheduledTimerWithTimeInterval(1.0, TimerRepeat::Once,
                                                             [&fired](Timer&) { fired = true; });
    timer->invalidate();
    m_clock.advance(5.0);
    EXPECT_FALSE(fired);
}

TEST_F(RunLoopTest, DelayZeroRunsOnNextTurnInOrder) {
    RunLoop::main().performAfterDelay(0.0, [this] { m_fired.push_back("a"); });
    RunLoop::main().performAfterDelay(0.0, [this] {
        m_fired.push_back("b");
        RunLoop::main().performAfterDelay(0.0, [this] { m_fired.push_back("d"); });
    });
    RunLoop::main().performAfterDelay(0.0, [this] { m_fired.push_back("c"); });
    EXPECT_TRUE(m_fired.empty());
    // Even a zero advance runs a turn. "d", posted from inside "b", still runs in this same
    // advance, after "c", which was queued before it.
    m_clock.advance(0.0);
    EXPECT_EQ(m_fired, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// Work the next frame does not need waits for it: only a committed frame, or the display
// going away, lets it run; a fresh start of the loop drops it.
TEST_F(RunLoopTest, WorkAfterTheNextFrameWaitsForAFrame) {
    RunLoop& loop = RunLoop::main();
    int painted = 0;
    // painted is checked at the end to stay 0: none of the calls below invokes this handler.
    loop.setFrameHandler([&painted] { ++painted; }, [] { return false; });
    loop.performAfterNextFrame([this] { m_fired.push_back("after frame"); });
    loop.performAfterDelay(0.0, [this] { m_fired.push_back("next turn"); });
    // The advance runs next-turn work, but after-frame work stays held because no frame has been
    // committed.
    m_clock.advance(1.0);
    EXPECT_EQ(m_fired, (std::vector<std::string>{"next turn"}));
    // The commit only releases the work; it runs on the next runPending.
    loop.frameCommitted();
    EXPECT_EQ(m_fired.size(), 1u) << "runs on the loop's turn, not inside the frame";
    loop.runPending();
    EXPECT_EQ(m_fired, (std::vector<std::string>{"next turn", "after frame"}));

    loop.performAfterNextFrame([this] { m_fired.push_back("display gone"); });
    // Clearing the frame handler counts as the display going away, which releases waiting work
    // just as a commit would.
    loop.setFrameHandler({});
    loop.runPending();
    EXPECT_EQ(m_fired.back(), "display gone");

    loop.performAfterNextFrame([this] { m_fired.push_back("dropped"); });
    // Dropped here, so the later commit and turn find nothing; the last entry stays "display
    // gone".
    loop.discardPending();
    loop.frameCommitted();
    loop.runPending();
    EXPECT_EQ(m_fired.back(), "display gone");
    EXPECT_EQ(painted, 0);
}

TEST_F(RunLoopTest, MainQueueSyncOnMainThreadRunsAtOnce) {
    bool ran = false;
    MainQueue::sync([&ran] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(RunLoopTest, SyncHopFromWorkerThreadRunsOnMainThread) {
    std::atomic<bool> ranOnMain{false};
    std::atomic<bool> finished{false};
    DetachedThread::detachNewThread([&] {
        MainQueue::sync([&] { ranOnMain = RunLoop::main().isMainThread(); });
        finished = true;
    });
    // The main loop must keep turning so that the worker's sync block can run on it. Without that
    // turn the worker would block for ever. runUntil reports whether the condition was reached.
    ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
    EXPECT_TRUE(finished);
    EXPECT_TRUE(ranOnMain);
}

TEST(RunLoopClockTest, SyncWorkDroppedWithTheClockReleasesTheWaitingThread) {
    std::atomic<bool> posted{false};
    std::atomic<bool> returned{false};
    // Called when work is posted from another thread. Here it signals that the worker's sync
    // request is queued.
    RunLoop::main().setWakeHandler([&posted] { posted = true; });
    std::thread worker;
    {
        ManualClock clock;
        worker = std::thread([&returned] {
            MainQueue::sync([] {});
            returned = true;
        });
        // Waits until the request is queued, so that the clock really is destroyed with work
        // pending.
        while (!posted)
            std::this_thread::yield();
        // The clock goes with the work still queued; the worker must not wait for ever.
    }
    // join only returns because dropping the queued work released the worker's sync wait.
    worker.join();
    RunLoop::main().setWakeHandler({});
    EXPECT_TRUE(returned);
}

// The program's end comes while a worker waits to report to the main thread: the report
// is dropped, and the end waits for the worker before what it uses is destroyed.
TEST_F(RunLoopTest, TheEndWaitsForAWorkerDueToReportAndDropsTheReport) {
    std::atomic<bool> posted{false};
    std::atomic<bool> reported{false};
    std::atomic<bool> finished{false};
    RunLoop::main().setWakeHandler([&posted] { posted = true; });
    DetachedThread::detachNewThread([&reported, &finished] {
        MainQueue::sync([&reported] { reported = true; });
        finished = true;
    });
    while (!posted)
        std::this_thread::yield();
    // end() runs while the sync block is still queued. waitForAwaited then waits for the worker,
    // which returns without its block having run.
    RunLoop::main().end();
    DetachedThread::waitForAwaited();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(reported);
    // Posted after the end: dropped too, and the old wake handler is not called.
    posted = false;
    // After end(), async work is dropped on posting, and the wake handler set earlier is not
    // called.
    MainQueue::async([&reported] { reported = true; });
    RunLoop::main().runPending();
    EXPECT_FALSE(reported);
    EXPECT_FALSE(posted);
}

// A thread that waits on a helper program is not waited for: the program may run on.
TEST_F(RunLoopTest, TheEndLeavesAThreadWaitingOnAHelperProgram) {
    std::promise<void> helperEnds;
    std::shared_future<void> helper = helperEnds.get_future().share();
    // LeftRunning leaves this thread out of what waitForAwaited waits for, so runningCount still
    // counts it.
    DetachedThread::detachNewThread([helper] { helper.wait(); },
                                    DetachedThread::AtExit::LeftRunning);
    RunLoop::main().end();
    DetachedThread::waitForAwaited();
    EXPECT_EQ(DetachedThread::runningCount(), 1);
    helperEnds.set_value();
    // Once the helper finishes, turn the loop until the thread is gone so later tests start with
    // none running.
    ASSERT_TRUE(RunLoop::main().runUntil([] { return DetachedThread::runningCount() == 0; }));
}

TEST_F(RunLoopTest, AsyncHopFromWorkerThreadRunsWhenLoopTurns) {
    bool ran = false;
    // async returns at once; the block runs only when the main loop next turns.
    std::thread worker([&] { MainQueue::async([&ran] { ran = true; }); });
    worker.join();
    EXPECT_FALSE(ran);
    RunLoop::main().runPending();
    EXPECT_TRUE(ran);
}

TEST_F(RunLoopTest, QtEventLoopRunsPostedAndDueWork) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    // processEvents needs an application object. The driver connects the main RunLoop to Qt's
    // event loop.
    QCoreApplication app(argc, argv);
    QtRunLoopDriver driver(RunLoop::main());
    std::thread worker([this] { MainQueue::async([this] { m_fired.push_back("posted"); }); });
    worker.join();
    RunLoop::main().performAfterDelay(0.0, [this] { m_fired.push_back("delayed"); });
    RunLoop::main().performAfterDelay(1.0, [this] { m_fired.push_back("later"); });

    QCoreApplication::processEvents();
    // One pass runs the posted and zero-delay work. "later" stays queued because the fixture's
    // manual clock has not moved.
    EXPECT_EQ(m_fired, (std::vector<std::string>{"posted", "delayed"}));
}

TEST(SerialQueueTest, SyncReadSeesEarlierAsyncWrites) {
    SerialQueue queue(QStringLiteral("test.queue"));
    std::vector<int> values;
    for (int i = 0; i < 100; ++i) {
        queue.async([&values, i] { values.push_back(i); });
    }
    std::size_t seen = 0;
    // The queue is serial, so this sync block runs after all 100 earlier async pushes and sees
    // 100.
    queue.sync([&] { seen = values.size(); });
    EXPECT_EQ(seen, 100u);
}

TEST(SerialQueueTest, SyncFromInsideQueueDoesNotDeadlock) {
    SerialQueue queue(QStringLiteral("test.nested"));
    bool inner = false;
    // A sync call from inside the same queue runs inline instead of waiting on itself.
    queue.sync([&] { queue.sync([&] { inner = true; }); });
    EXPECT_TRUE(inner);
}

} // namespace
