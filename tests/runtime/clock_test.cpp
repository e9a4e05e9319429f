/*
 * Checks that scheduled jobs run in the right order and at the right times, using a clock that
 * moves only when a test moves it. A test schedules jobs or starts timers, moves time through the
 * runtime or the clock itself, then compares a list of entries with the expected one. Because
 * now() is a job's due time while the job runs, one entry proves both that the job ran and when.
 * The timer tests build on the same fixture and list, so ticks and completions are checked in the
 * same way.
 */
#include "runtime/clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/runtime.h"
#include "runtime/timer.h"

namespace rt {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// "what@time in µs": what ran and the clock's time while it ran.
std::string at(const std::string& what, Duration time) {
  // Duration counts whole microseconds, so at("a", 100ms) gives "a@100000", and expected values
  // can be written in any coarser unit.
  return what + "@" + std::to_string(time.count());
}

// The clock as the game sees it: moved only by the runtime, with frames running alongside.
class ClockTest : public ::testing::Test {
 protected:
  // A job that notes its name and the time it ran at.
  std::function<void()> note(std::string what) {
    // The name is captured by value because the job runs long after note() has returned. The clock
    // is read when the job runs, not when it is made.
    return [this, what] { fired.push_back(at(what, clock.now())); };
  }

  // Declared before clock, since the reference below is bound to a part of it during construction.
  Runtime runtime;
  Clock& clock = runtime.clock();
  std::vector<std::string> fired;
};

TEST_F(ClockTest, TimeoutsFireInTimeOrderAtTheirExactTimeNotAtTheNextFrame) {
  clock.setTimeout(400ms, note("400 ms"));
  clock.setTimeout(410ms, note("410 ms"));
  clock.setTimeout(100ms, note("100 ms"));
  // Lies on no whole millisecond, so rounding the due time or the clock would show in the list.
  clock.setTimeout(Duration(12'345), note("12345 us"));
  clock.setTimeout(250ms, note("250 ms"));
  // A single step crosses all five due times. Each job must still see its own time, and only
  // afterwards does the clock read the full second.
  runtime.advance(1s);
  EXPECT_THAT(fired, ElementsAre(at("12345 us", Duration(12'345)), at("100 ms", 100ms),
                                 at("250 ms", 250ms), at("400 ms", 400ms), at("410 ms", 410ms)));
  EXPECT_EQ(clock.now(), 1s);
  EXPECT_EQ(clock.waiting(), 0u);
}

TEST_F(ClockTest, TimeoutsFireWhenTimeReachesThemAcrossManySmallSteps) {
  clock.setTimeout(Duration(2'500), note("a"));
  // Two steps bring the clock to 2000 µs, short of the 2500 µs due time. The third ends at 3000
  // µs, yet the job must see 2500.
  for (int step = 0; step < 2; ++step)
    runtime.advance(1ms);
  EXPECT_THAT(fired, IsEmpty());
  runtime.advance(1ms);
  EXPECT_THAT(fired, ElementsAre(at("a", Duration(2'500))));
  EXPECT_EQ(clock.now(), 3ms);
}

TEST_F(ClockTest, JobsDueAtTheSameTimeFireInTheOrderTheyWereScheduled) {
  // Many of them, scheduled at different times and interleaved with other due times: a heap
  // alone does not keep equal keys in order.
  std::vector<std::string> expected;
  for (int i = 0; i < 12; ++i) {
    clock.setTimeout(300ms, note("early " + std::to_string(i)));
    // Due from 300001 to 300012 µs, just past the limit used below, so none of these may appear in
    // the list.
    clock.setTimeout(Duration(300ms) + Duration(1 + i), note("after"));
  }
  for (int i = 0; i < 12; ++i)
    expected.push_back(at("early " + std::to_string(i), 300ms));
  runtime.advance(100ms);
  for (int i = 0; i < 12; ++i) {
    // The clock stands at 100 ms here, so a delay of 200 ms is due at 300 ms, level with the early
    // jobs but behind them in scheduling order.
    clock.setTimeout(200ms, note("late " + std::to_string(i)));
    expected.push_back(at("late " + std::to_string(i), 300ms));
  }
  // Takes a point in time, where advance() takes a step. Jobs due exactly at that point still run.
  runtime.runUntil(300ms);
  EXPECT_THAT(fired, ElementsAreArray(expected));
}

TEST_F(ClockTest, ATimeoutOfZeroStartedInsideAJobWaitsUntilTimeMovesOn) {
  bool innerRanDuringJob = false;
  bool innerRan = false;
  clock.setTimeout(100ms, [&] {
    clock.setTimeout(0ms, [&] {
      innerRan = true;
      fired.push_back(at("inner", clock.now()));
    });
    // Copied before the outer job returns, to tell a nested run inside setTimeout() from one that
    // comes later in the same runUntil().
    innerRanDuringJob = innerRan;
  });
  runtime.runUntil(100ms);
  EXPECT_FALSE(innerRanDuringJob);
  EXPECT_FALSE(innerRan) << "not within the instant the outer job ran at";
  // The clock already stands at 100 ms and the inner job is due at 100001 µs, so this limit lets
  // nothing fire, however often it is asked for.
  EXPECT_FALSE(clock.fireNext(100ms));
  runtime.runUntil(100ms);
  EXPECT_FALSE(innerRan);

  runtime.advance(1us);
  EXPECT_THAT(fired, ElementsAre(at("inner", 100ms + 1us)));
}

TEST_F(ClockTest, AChainOfZeroTimeoutsMovesOneMicrosecondAtATimeWithinOneAdvance) {
  // One advance must not run the whole chain at one instant, nor hang on it.
  int left = 4;
  // Captured by reference so that the job can schedule itself again; the variable has to live
  // until the chain has ended.
  std::function<void()> again = [&] {
    fired.push_back(at("link", clock.now()));
    if (--left > 0) clock.setTimeout(0ms, again);
  };
  clock.setTimeout(50ms, again);
  // The links run at 50000, 50001, 50002 and 50003 µs. The fourth brings left to 0 and schedules
  // nothing more.
  runtime.advance(200ms);
  EXPECT_THAT(fired, ElementsAre(at("link", 50ms), at("link", 50ms + 1us), at("link", 50ms + 2us),
                                 at("link", 50ms + 3us)));
}

TEST_F(ClockTest, IntervalsFireEveryPeriodFromTheirStartWithoutDrift) {
  // Starts the interval away from zero, so that due times counted from the clock's origin instead
  // of the interval's start would be wrong.
  runtime.advance(15ms);
  // A period that no frame boundary divides, reached by uneven steps.
  const Duration period(33'337);
  clock.setInterval(period, note("tick"));
  // Steps grow from 7001 to 8288 µs and end at 779450 µs. If the next tick were counted from the
  // end of a step instead of from the last due time, the error would add up.
  for (int step = 0; step < 100; ++step)
    runtime.advance(Duration(7'001 + 13 * step));
  std::vector<std::string> expected;
  // Starts at 48337 µs and adds exact periods, giving 22 ticks, the last at 748414 µs.
  for (Duration due = 15ms + period; due <= clock.now(); due += period)
    expected.push_back(at("tick", due));
  // Guards the comparison below against passing on a run too short to show drift.
  ASSERT_GT(expected.size(), 20u);
  EXPECT_THAT(fired, ElementsAreArray(expected));
}

TEST_F(ClockTest, AnIntervalUnderAMillisecondCountsAsOne) {
  // A period of zero taken literally would never let time move on. Raised to 1 ms it ticks three
  // times in 3500 µs, with the fourth due only at 4000.
  clock.setInterval(0ms, note("tick"));
  runtime.advance(Duration(3'500));
  EXPECT_THAT(fired, ElementsAre(at("tick", 1ms), at("tick", 2ms), at("tick", 3ms)));
}

TEST_F(ClockTest, AnIntervalCanCancelItselfFromInside) {
  // Declared before the job and captured by reference, because setInterval() returns the handle
  // only after the job has been handed over.
  TimerHandle handle;
  int ticks = 0;
  handle = clock.setInterval(100ms, [&] {
    if (++ticks == 3) handle.cancel();
  });
  EXPECT_TRUE(handle.pending());
  // Leaves room for ten ticks, so a count of three shows that the cancel inside the third tick
  // kept the interval from being scheduled again.
  runtime.advance(1s);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(handle.pending());
  EXPECT_EQ(clock.waiting(), 0u);
  EXPECT_EQ(clock.nextDue(), std::nullopt);
}

TEST_F(ClockTest, HandlesTellWhetherAJobStillWaitsAndCancelIt) {
  TimerHandle done = clock.setTimeout(100ms, note("done"));
  TimerHandle cancelled = clock.setTimeout(200ms, note("cancelled"));
  TimerHandle interval = clock.setInterval(150ms, note("interval"));
  // A default handle belongs to no job: it is not pending, and cancelling it does nothing.
  TimerHandle none;
  EXPECT_FALSE(none.pending());
  none.cancel();

  runtime.advance(120ms);
  EXPECT_FALSE(done.pending()) << "a timeout that fired waits no more";
  EXPECT_TRUE(cancelled.pending());
  done.cancel();
  cancelled.cancel();
  EXPECT_FALSE(cancelled.pending());
  // Brings the clock to 320 ms, past the cancelled job's 200 ms and the interval's ticks at 150
  // and 300 ms. Cancelling it there prevents the one at 450.
  runtime.advance(200ms);
  EXPECT_TRUE(interval.pending()) << "an interval waits until cancelled";
  interval.cancel();
  runtime.advance(1s);
  EXPECT_THAT(fired, ElementsAre(at("done", 100ms), at("interval", 150ms), at("interval", 300ms)));
}

TEST_F(ClockTest, AJobCancelledByAnotherDueAtTheSameInstantDoesNotRun) {
  TimerHandle second;
  clock.setTimeout(100ms, [&] {
    note("first")();
    // Both jobs are due at 100 ms and this one was scheduled first. The cancel works only if a
    // job's state is checked just before it runs, not once for the whole instant.
    second.cancel();
  });
  second = clock.setTimeout(100ms, note("second"));
  runtime.advance(1s);
  EXPECT_THAT(fired, ElementsAre(at("first", 100ms)));
}

TEST_F(ClockTest, AJobThatThrowsIsLoggedAndTheClockGoesOn) {
  LogCapture log;
  clock.setTimeout(100ms, [] { throw std::runtime_error("the sauce burnt"); });
  clock.setTimeout(100ms, note("same instant"));
  // An int is not a std::exception, so catching that type alone would let this one escape from
  // advance().
  clock.setTimeout(150ms, [] { throw 42; });
  int intervalTicks = 0;
  clock.setInterval(80ms, [&] {
    ++intervalTicks;
    throw std::logic_error("no pan");
  });
  clock.setTimeout(200ms, note("later"));
  // The interval ticks at 80, 160, 240, 320 and 400 ms, the last exactly on the limit. With the
  // two throwing timeouts that makes the seven failures expected in the log.
  runtime.advance(400ms);
  EXPECT_THAT(fired, ElementsAre(at("same instant", 100ms), at("later", 200ms)));
  EXPECT_EQ(intervalTicks, 5) << "an interval that throws keeps its period";
  EXPECT_TRUE(log.contains("the sauce burnt"));
  EXPECT_TRUE(log.contains("no pan"));
  EXPECT_GE(log.lines().size(), 7u) << "every failure, also one without a message, is logged";
  EXPECT_EQ(clock.now(), 400ms);
}

TEST(ClockAlone, FiresOnlyWhatIsDueByTheLimitAndNeverGoesBack) {
  Clock clock;
  std::vector<std::string> fired;
  clock.setTimeout(100ms, [&] { fired.push_back(at("a", clock.now())); });
  clock.setTimeout(50ms, [&] { fired.push_back(at("b", clock.now())); });
  EXPECT_EQ(clock.nextDue(), Duration(50ms));
  // When the earliest job is due after the limit, the call fires nothing and leaves the time as it
  // was.
  EXPECT_FALSE(clock.fireNext(49ms));
  EXPECT_EQ(clock.now(), 0ms);
  // One call fires one job and leaves the clock at that job's due time, not at the limit.
  EXPECT_TRUE(clock.fireNext(1s));
  EXPECT_EQ(clock.now(), 50ms) << "while a job runs, now() is its due time";
  EXPECT_TRUE(clock.fireNext(1s));
  EXPECT_FALSE(clock.fireNext(1s));
  EXPECT_THAT(fired, ElementsAre(at("b", 50ms), at("a", 100ms)));

  clock.moveTo(300ms);
  EXPECT_EQ(clock.now(), 300ms);
  // Moving to an earlier time is ignored.
  clock.moveTo(200ms);
  EXPECT_EQ(clock.now(), 300ms);
  clock.setTimeout(10ms, [] {});
  EXPECT_EQ(clock.nextDue(), Duration(310ms)) << "delays count from the current time";
}

TEST(ClockAlone, ACancelledJobIsNoLongerTheNextDueNorTheNextToFire) {
  // A host sleeps until nextDue(): a cancelled job must not wake it, nor keep it from sleeping.
  Clock clock;
  std::vector<std::string> fired;
  TimerHandle soon = clock.setTimeout(100ms, [&] { fired.push_back("soon"); });
  TimerHandle interval = clock.setInterval(50ms, [&] { fired.push_back("interval"); });
  clock.setTimeout(300ms, [&] { fired.push_back(at("late", clock.now())); });
  soon.cancel();
  interval.cancel();
  // The cancelled jobs were due at 50 and 100 ms, ahead of this one, so they have to be skipped to
  // find it.
  EXPECT_EQ(clock.nextDue(), Duration(300ms));
  EXPECT_TRUE(clock.fireNext(1s));
  EXPECT_THAT(fired, ElementsAre(at("late", 300ms))) << "the earliest job that still waits";

  TimerHandle last = clock.setTimeout(10ms, [&] { fired.push_back("last"); });
  last.cancel();
  EXPECT_EQ(clock.nextDue(), std::nullopt) << "nothing waits";
  EXPECT_FALSE(clock.fireNext(1s));
}

// Timer objects, on the clock of a running game.
class TimerTest : public ClockTest {
 protected:
  std::shared_ptr<Timer> make(Duration delay, int repeatCount) {
    auto timer = Timer::create(clock, delay, repeatCount);
    // The listeners belong to the timer, so they hold a plain pointer. A shared_ptr captured there
    // would keep the timer alive through itself, and the test that destroys one could not work.
    Timer* raw = timer.get();
    timer->addEventListener(events::timer, "note", [this, raw](Event&) {
      fired.push_back(at("timer " + std::to_string(raw->currentCount()), clock.now()));
    });
    timer->addEventListener(events::timerComplete, "note", [this, raw](Event&) {
      fired.push_back(at("complete " + std::to_string(raw->currentCount()), clock.now()));
    });
    return timer;
  }
};

TEST_F(TimerTest, TicksEveryDelayAndCompletesAfterTheLastTick) {
  // Shifts the start, so the ticks count from start(): 55, 100 and 145 ms. Completion follows the
  // last tick at the same time and with the same count.
  runtime.advance(10ms);
  const auto timer = make(45ms, 3);
  EXPECT_FALSE(timer->running());
  timer->start();
  EXPECT_TRUE(timer->running());
  runtime.advance(1s);
  EXPECT_THAT(fired, ElementsAre(at("timer 1", 55ms), at("timer 2", 100ms), at("timer 3", 145ms),
                                 at("complete 3", 145ms)));
  EXPECT_FALSE(timer->running());
  EXPECT_EQ(timer->currentCount(), 3);
}

TEST_F(TimerTest, WithoutARepeatCountTicksOnAndNeverCompletes) {
  // A repeat count of 0 means no end. Ten ticks fit, the tenth exactly at 1 s.
  const auto timer = make(100ms, 0);
  timer->start();
  runtime.advance(1s);
  EXPECT_EQ(fired.size(), 10u);
  EXPECT_EQ(fired.back(), at("timer 10", 1s));
  EXPECT_TRUE(timer->running());
}

TEST_F(TimerTest, StartingARunningTimerChangesNothing) {
  const auto timer = make(100ms, 1);
  timer->start();
  runtime.advance(60ms);
  // Restarting the wait here would move the tick from 100 to 160 ms.
  timer->start();
  runtime.advance(1s);
  EXPECT_THAT(fired, ElementsAre(at("timer 1", 100ms), at("complete 1", 100ms)));
}

TEST_F(TimerTest, ARepeatCountRaisedWhileRunningLetsItRunOn) {
  const struct {
    const char* when;
    int raiseAtCount;  // raised from the listener of this tick; 0: from outside, after tick 1
  } cases[] = {{"between ticks", 0}, {"in the first tick", 1}, {"in the last tick", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    Runtime game;
    std::vector<std::string> seen;
    const auto timer = Timer::create(game.clock(), 100ms, 2);
    Timer* raw = timer.get();
    timer->addEventListener(events::timer, "note", [&, raw, c](Event&) {
      seen.push_back(at("timer " + std::to_string(raw->currentCount()), game.clock().now()));
      // In the last tick the count already equals the old limit of 2. The timer can run on only if
      // it compares the two after its listeners have returned.
      if (raw->currentCount() == c.raiseAtCount) raw->setRepeatCount(4);
    });
    timer->addEventListener(events::timerComplete, "note", [&, raw](Event&) {
      seen.push_back(at("complete " + std::to_string(raw->currentCount()), game.clock().now()));
    });
    timer->start();
    // Stops halfway between the ticks at 100 and 200 ms, where the outside case raises the count.
    game.advance(150ms);
    if (c.raiseAtCount == 0) timer->setRepeatCount(4);
    game.advance(1s);
    EXPECT_THAT(seen, ElementsAre(at("timer 1", 100ms), at("timer 2", 200ms), at("timer 3", 300ms),
                                  at("timer 4", 400ms), at("complete 4", 400ms)));
    EXPECT_FALSE(timer->running());
  }
}

TEST_F(TimerTest, ResetAndStartFromTheCompleteListenerRunsAnotherRound) {
  const auto timer = make(100ms, 2);
  int rounds = 0;
  // Added after the listener from make(), which still notes a count of 2 before reset() clears it.
  // Without the limit on rounds it would restart until time ran out.
  timer->addEventListener(events::timerComplete, "again", [&](Event&) {
    if (++rounds < 2) {
      timer->reset();
      timer->start();
    }
  });
  timer->start();
  runtime.advance(1s);
  EXPECT_THAT(fired,
              ElementsAre(at("timer 1", 100ms), at("timer 2", 200ms), at("complete 2", 200ms),
                          at("timer 1", 300ms), at("timer 2", 400ms), at("complete 2", 400ms)));
}

TEST_F(TimerTest, StopKeepsTheCountAndStartGoesOnFromThere) {
  const auto timer = make(100ms, 4);
  timer->start();
  runtime.advance(250ms);
  timer->stop();
  EXPECT_FALSE(timer->running());
  EXPECT_EQ(timer->currentCount(), 2);
  runtime.advance(500ms);
  EXPECT_EQ(fired.size(), 2u) << "a stopped timer does not tick";
  // Starts at 750 ms with a full delay, so the next tick is at 850. The 50 ms waited before the
  // stop are not credited, but the two counted ticks are.
  timer->start();
  runtime.advance(1s);
  EXPECT_THAT(fired, ElementsAre(at("timer 1", 100ms), at("timer 2", 200ms), at("timer 3", 850ms),
                                 at("timer 4", 950ms), at("complete 4", 950ms)));
}

TEST_F(TimerTest, ResetSetsTheCountBackToZeroAndAFreshStartRunsTheFullCount) {
  const auto timer = make(100ms, 3);
  timer->start();
  runtime.advance(250ms);
  timer->reset();
  EXPECT_FALSE(timer->running());
  EXPECT_EQ(timer->currentCount(), 0);
  runtime.advance(250ms);
  // Starts at 500 ms from a count of 0, so three ticks follow at 600, 700 and 800 ms.
  timer->start();
  runtime.advance(1s);
  EXPECT_THAT(fired,
              ElementsAre(at("timer 1", 100ms), at("timer 2", 200ms), at("timer 1", 600ms),
                          at("timer 2", 700ms), at("timer 3", 800ms), at("complete 3", 800ms)));
}

TEST_F(TimerTest, ANewDelayRestartsTheWaitOfARunningTimer) {
  const auto timer = make(100ms, 3);
  timer->start();
  runtime.advance(50ms);
  // The new wait counts from now, so the tick comes at 50 + 30 = 80 ms. The 50 ms already waited
  // are dropped.
  timer->setDelay(30ms);
  EXPECT_EQ(timer->delay(), 30ms);
  runtime.advance(1s);
  EXPECT_THAT(fired, ElementsAre(at("timer 1", 80ms), at("timer 2", 110ms), at("timer 3", 140ms),
                                 at("complete 3", 140ms)));
}

TEST_F(TimerTest, ADestroyedTimerNeverFires) {
  auto timer = make(100ms, 0);
  timer->start();
  runtime.advance(150ms);
  // This is shared_ptr's reset(), which destroys the timer, not the timer's own reset(). The tick
  // due at 200 ms must go with it.
  timer.reset();
  runtime.advance(1s);
  EXPECT_THAT(fired, ElementsAre(at("timer 1", 100ms)));
}

TEST_F(TimerTest, ATimerReleasedByItsOwnListenerStopsThere) {
  // A one-shot helper whose owner lets it go as it ticks.
  auto timer = Timer::create(clock, 100ms, 0);
  int ticks = 0;
  timer->addEventListener(events::timer, "release", [&](Event&) {
    // Drops the only owner the test holds while the timer is still sending this event. The timer
    // must get through the rest of its tick without scheduling another.
    if (++ticks == 2) timer.reset();
  });
  timer->start();
  runtime.advance(1s);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace rt
