// Time through the driver: advance runs what is due in time order, until waits frame by frame.
#include <string>
#include <vector>

#include "tests/driver/driver_fixture.h"

namespace app::test {
namespace {

// Checks how time passes under two kinds of driver. The fixture's driver moves the runtime's clock
// itself, so send returns with the waiting already done. A driver with realTime set queues the
// lines given to submit and answers them from tick, after the test has advanced the runtime in the
// window's place. Frames fall due every 33.3 ms and a timeline starts on frame 1, so two frames
// bring the spinner to its frame 3. Waits are measured from the moment the command is taken.
constexpr double kFrameMs = 1000.0 / 30;

TEST_F(DriverTest, AdvanceRunsTimersBetweenFramesAtTheirOwnTime) {
  std::vector<std::string> order;
  runtime.stage().addEventListener(rt::events::enterFrame, "test", [&](rt::Event&) {
    order.push_back("frame@" + std::to_string(runtime.clock().now().count()));
  });
  // Due at 50 ms, between the frames at 33.3 and 66.7, so the order of the list shows whether
  // timers and frames are interleaved. The clock counts microseconds, hence 50000.
  runtime.clock().setTimeout(std::chrono::milliseconds(50), [&] {
    order.push_back("timer@" + std::to_string(runtime.clock().now().count()));
  });

  const Json reply = send(R"({"cmd":"advance","ms":100})");

  EXPECT_EQ(order, (std::vector<std::string>{"frame@33333", "timer@50000", "frame@66666",
                                             "frame@100000"}));
  EXPECT_EQ(reply["ok"], true);
  EXPECT_EQ(reply["time"], 100);
  // Two steps bring the root to frame 3 and the third leaves it there; the next test reads the
  // same 3 after only two frames.
  EXPECT_EQ(reply["frame"], 3);
  EXPECT_EQ(reply["label"], "play");
  EXPECT_EQ(polls, 3) << "the polls run before each frame step, as in the window";
}

TEST_F(DriverTest, AdvanceInPiecesEndsWhereOneAdvanceWould) {
  // Each piece is shorter than a frame, so the remainder must carry over: the first frame falls in
  // the third piece (37.5 ms) and the second in the sixth (75 ms). The frame at 100 ms is not yet
  // due at 87.5.
  for (int i = 0; i < 7; ++i)
    send(R"({"cmd":"advance","ms":12.5})");
  // An advance of 0 reports the state without moving the clock.
  const Json reply = send(R"({"cmd":"advance","ms":0})");
  EXPECT_EQ(reply["time"], 87.5);
  EXPECT_EQ(runtime.frames(), 2u);
  EXPECT_EQ(reply["frame"], 3);
}

TEST_F(DriverTest, UntilWaitsFrameByFrameForTheProperty) {
  const Json reply =
      send(R"({"cmd":"until","path":"spinner","prop":"label","equals":"spin","timeout":1000})");
  EXPECT_EQ(reply["ok"], true);
  EXPECT_EQ(reply["met"], true);
  // The tolerance absorbs the clock's whole microseconds: two frames are 66.666 ms there and
  // 66.6667 here.
  EXPECT_NEAR(reply["waited"].get<double>(), 2 * kFrameMs, 0.01);
  EXPECT_NEAR(reply["time"].get<double>(), 2 * kFrameMs, 0.01);
  EXPECT_EQ(reply["frame"], 3) << "the state fields come with it";
  EXPECT_EQ(object("spinner").asClip()->currentFrame(), 3);
}

TEST_F(DriverTest, UntilComparesNumbersByValue) {
  // The frame is an integer and the expected value is written 2.0, so a comparison by JSON type or
  // by text would never match.
  const Json reply =
      send(R"({"cmd":"until","path":"spinner","prop":"frame","equals":2.0,"timeout":1000})");
  EXPECT_EQ(reply["met"], true);
  EXPECT_NEAR(reply["waited"].get<double>(), kFrameMs, 0.01);
}

TEST_F(DriverTest, UntilAlreadyTrueWaitsNothing) {
  const Json reply =
      send(R"({"cmd":"until","path":"button","prop":"buttonMode","equals":true,"timeout":500})");
  EXPECT_EQ(reply["met"], true);
  EXPECT_EQ(reply["waited"], 0);
  // The condition is tested before the first step, so not even one frame runs.
  EXPECT_EQ(runtime.frames(), 0u);
}

TEST_F(DriverTest, UntilMissesAfterTheTimeout) {
  const Json reply =
      send(R"({"cmd":"until","path":"spinner","prop":"frame","equals":99,"timeout":200})");
  // Running out of time is a normal answer: ok stays true and met alone tells the outcome.
  EXPECT_EQ(reply["ok"], true);
  EXPECT_EQ(reply["met"], false);
  EXPECT_EQ(reply["waited"], 200);
  EXPECT_EQ(reply["time"], 200);
}

TEST_F(DriverTest, UntilWaitsForAnObjectThatIsNotThereYet) {
  runtime.clock().setTimeout(std::chrono::milliseconds(50), [&] {
    root->addChild(std::make_shared<rt::Shape>(rt::Shape::Kind::Rectangle, rt::Rect{0, 0, 5, 5}))
        ->setName("later");
  });
  // A path that finds nothing counts as not met yet, whereas press refuses such a path at once.
  const Json reply =
      send(R"({"cmd":"until","path":"later","prop":"visible","equals":true,"timeout":500})");
  EXPECT_EQ(reply["met"], true);
  EXPECT_NEAR(reply["waited"].get<double>(), 2 * kFrameMs, 0.01)
      << "checked after each frame: the first frame after the timer";
}

TEST_F(DriverTest, UntilCanWaitForAnObjectToGo) {
  // The removal at 40 ms falls between two frames, so it is noticed at the second one, at 66.7 ms.
  runtime.clock().setTimeout(std::chrono::milliseconds(40),
                             [&] { root->removeChild(object("caption")); });
  const Json reply =
      send(R"({"cmd":"until","path":"caption","prop":"exists","equals":false,"timeout":500})");
  EXPECT_EQ(reply["met"], true);
  EXPECT_NEAR(reply["waited"].get<double>(), 2 * kFrameMs, 0.01);
}

// In the window the clock follows real time: the answers wait for the window's loop to move it.
class RealTimeDriverTest : public DriverTest {
 protected:
  DriverOptions realTime() {
    DriverOptions settings = options();
    settings.realTime = true;
    return settings;
  }
  // One turn of the window's loop: gives the answers that became ready on it, in order, or an
  // empty list while the front line still waits.
  std::vector<Json> tick() {
    std::vector<Json> replies;
    for (const std::string& answer : window.tick())
      replies.push_back(parsed(answer));
    return replies;
  }
  // A second driver on the fixture's runtime and renderer. The base class is complete before this
  // member is initialised, so realTime() may call its options().
  Driver window{runtime, renderer, realTime()};
};

TEST_F(RealTimeDriverTest, AdvanceIsAnsweredOnceThatMuchTimeHasPassed) {
  window.submit(R"({"cmd":"advance","ms":100})");
  window.submit(R"({"cmd":"state"})");
  EXPECT_TRUE(tick().empty());
  // 60 of the 100 ms have passed, so the advance still holds up the state line behind it.
  runtime.advance(std::chrono::milliseconds(60));
  EXPECT_TRUE(tick().empty());
  EXPECT_TRUE(window.waiting());

  runtime.advance(std::chrono::milliseconds(50));
  const std::vector<Json> replies = tick();

  ASSERT_EQ(replies.size(), 2u) << "the line after the advance waited its turn";
  // The reply gives the clock as it stands on the answering turn, 60 + 50 = 110, and not the 100
  // asked for.
  EXPECT_EQ(replies[0]["time"], 110);
  EXPECT_EQ(replies[1]["ok"], true);
  EXPECT_FALSE(window.waiting());
  EXPECT_EQ(polls, 0) << "the window's loop polls, not the driver";
}

TEST_F(RealTimeDriverTest, UntilIsCheckedEachTurn) {
  window.submit(R"({"cmd":"until","path":"spinner","prop":"frame","equals":3,"timeout":1000})");
  EXPECT_TRUE(tick().empty());
  runtime.advance(std::chrono::milliseconds(70));
  const std::vector<Json> replies = tick();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0]["met"], true);
  // Frame 3 was reached at 66.7 ms, but the condition is only looked at on a turn, so the wait
  // counts up to the turn at 70 ms.
  EXPECT_EQ(replies[0]["waited"], 70);
}

TEST_F(RealTimeDriverTest, UntilGivesUpAtItsTimeout) {
  window.submit(R"({"cmd":"until","path":"spinner","prop":"frame","equals":9,"timeout":100})");
  EXPECT_TRUE(tick().empty()) << "its time starts on the turn it is taken";
  runtime.advance(std::chrono::milliseconds(99));
  EXPECT_TRUE(tick().empty());
  // Reaches exactly 100 ms: the timeout ends the wait when it is equalled, not only when it is
  // passed.
  runtime.advance(std::chrono::milliseconds(1));
  const std::vector<Json> replies = tick();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0]["met"], false);
  EXPECT_EQ(replies[0]["waited"], 100);
}

TEST_F(RealTimeDriverTest, AnswerRefusesWhatMustWaitAndAnswersTheRest) {
  // answer has to return its reply at once, so it cannot hold a command that needs time to pass.
  // The refusal leaves nothing pending, as the next check shows.
  EXPECT_EQ(parsed(window.answer(R"({"cmd":"advance","ms":10})"))["ok"], false);
  EXPECT_FALSE(window.waiting());
  EXPECT_EQ(parsed(window.answer(R"({"cmd":"state"})"))["ok"], true);
  window.submit(R"({"cmd":"get","path":"button"})");
  const std::vector<Json> replies = tick();
  ASSERT_EQ(replies.size(), 1u) << "lines that need no time are answered on the next turn";
  EXPECT_EQ(replies[0]["exists"], true);
}

}  // namespace
}  // namespace app::test
