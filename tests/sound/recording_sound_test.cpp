/*
 * Checks that a RecordingSound notes every call with the time of the clock it was given, and works
 * out from the clock and the files' lengths whether a channel is still sounding. The tests move
 * that clock by hand, so hours of playing pass without waiting. Where a test counts log lines, the
 * place of its LogCapture matters: before the RecordingSound it also sees what loading the folder
 * logs, after it only what the calls log.
 */
#include "runtime/sound/recording_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "runtime/debug_log.h"
#include "tests/sound/committed_sounds.h"
#include "tests/sound/test_sounds.h"

namespace rt {

// GoogleTest finds this by argument-dependent lookup when an expectation on events fails, so it
// stands in rt beside SoundEvent and not in the unnamed namespace below.
void PrintTo(const SoundEvent& event, std::ostream* out) {
  *out << "{t " << event.time.count() << " " << soundOpName(event.op) << " '" << event.asset
       << "' channel " << event.channel << " repeat " << event.repeat << " volume " << event.volume
       << "}";
}

namespace {

using namespace std::chrono_literals;
using Op = SoundEvent::Op;

// A folder with "tap" (0.5 s), "song" (2 s) and a broken "noise", and a clock at 0.
class RecordingSoundTest : public testing::Test {
 protected:
  // The files must be there before a test builds its RecordingSound, which loads the folder in its
  // constructor. The six bytes of "noise" carry the RIFF mark but end inside the header.
  RecordingSoundTest() {
    folder_.write("tap.wav", test::wavOfSeconds(0.5));
    folder_.write("song.wav", test::wavOfSeconds(2));
    folder_.write("noise.wav", test::Bytes{'R', 'I', 'F', 'F', 0, 0});
  }

  test::TempFolder folder_;
  // A RecordingSound follows later moves of this clock. As a fixture member it outlives the sound
  // objects local to the test bodies.
  Clock clock_;
};

TEST_F(RecordingSoundTest, RecordsEveryCallAtItsVirtualTime) {
  RecordingSound sound(clock_, folder_.path());
  const SoundOutput::Channel tap = sound.play("tap", 2);
  clock_.moveTo(100ms);
  sound.setVolume(tap, 0.5);
  clock_.moveTo(200ms);
  sound.setGlobalVolume(0);
  // Made at the same 200 ms as the volume change before it, so the expected list also pins the
  // order of calls within one instant.
  const SoundOutput::Channel song = sound.play("song", 1000);
  clock_.moveTo(300ms);
  // Two plays of 0.5 s last 1 s, so at 300 ms this stops a channel that is still sounding.
  sound.stop(tap);
  clock_.moveTo(400ms);
  sound.stopAll();

  // Fields left out here keep SoundEvent's defaults.
  const std::vector<SoundEvent> expected = {
      {.time = 0ms, .op = Op::Play, .asset = "tap", .channel = tap, .repeat = 2},
      {.time = 100ms, .op = Op::Volume, .channel = tap, .volume = 0.5},
      {.time = 200ms, .op = Op::Mixer, .volume = 0},
      {.time = 200ms, .op = Op::Play, .asset = "song", .channel = song, .repeat = 1000},
      {.time = 300ms, .op = Op::Stop, .channel = tap},
      {.time = 400ms, .op = Op::StopAll},
  };
  EXPECT_EQ(sound.takeEvents(), expected);
  EXPECT_TRUE(sound.takeEvents().empty()) << "taking empties the record";
  EXPECT_EQ(sound.globalVolume(), 0);
}

TEST_F(RecordingSoundTest, ASoundEndsAfterItsLengthTimesItsRepeatCount) {
  struct Case {
    const char* asset;
    int repeat;
    Duration at;
    bool sounding;
  };
  // The end itself no longer counts as sounding: "tap" three times lasts 1.5 s, so it sounds at
  // 1,499,999 µs and is silent at 1,500,000 µs.
  const std::vector<Case> cases = {
      {"tap", 1, 0us, true},         {"tap", 1, 499'999us, true},    {"tap", 1, 500'000us, false},
      {"tap", 3, 1'499'999us, true}, {"tap", 3, 1'500'000us, false}, {"song", 1000, 1999s, true},
      {"song", 1000, 2000s, false},  {"song", 2, 3s, true},
  };
  for (const Case& c : cases) {
    Clock clock;
    // Starting away from 0 shows that the end is counted from the moment of the play; counted from
    // 0, a "tap" of 0.5 s would be over before it began.
    clock.moveTo(10s);
    RecordingSound sound(clock, folder_.path());
    const SoundOutput::Channel channel = sound.play(c.asset, c.repeat);
    clock.moveTo(10s + c.at);
    EXPECT_EQ(sound.isSounding(channel), c.sounding)
        << c.asset << " ×" << c.repeat << " at " << c.at.count() << " µs";
  }
}

// Both plays share an asset but not a channel, and stop goes by channel.
TEST_F(RecordingSoundTest, StoppingOnePlayLeavesTheOthersOfTheSameAsset) {
  RecordingSound sound(clock_, folder_.path());
  const SoundOutput::Channel first = sound.play("song");
  const SoundOutput::Channel second = sound.play("song");
  clock_.moveTo(100ms);
  sound.stop(first);
  EXPECT_FALSE(sound.isSounding(first));
  EXPECT_TRUE(sound.isSounding(second));

  sound.stop(first);  // again: nothing
  sound.stopAll();
  EXPECT_FALSE(sound.isSounding(second));
  const SoundOutput::Channel after = sound.play("song");
  EXPECT_TRUE(sound.isSounding(after)) << "stopAll ends what plays, not what comes";
}

TEST_F(RecordingSoundTest, ChannelsAreNeverReused) {
  RecordingSound sound(clock_, folder_.path());
  std::set<SoundOutput::Channel> seen;
  // Sounds end here in three ways: stopped by channel in every third round, by stopAll in every
  // seventh, and otherwise by running out, as 600 ms is longer than the 500 ms of "tap". None of
  // them may free a channel number for another play.
  for (int round = 0; round < 20; ++round) {
    const SoundOutput::Channel channel = sound.play("tap");
    EXPECT_NE(channel, 0u);
    EXPECT_TRUE(seen.insert(channel).second) << "channel " << channel << " came twice";
    if (round % 3 == 0) sound.stop(channel);
    if (round % 7 == 0) sound.stopAll();
    clock_.moveTo(clock_.now() + 600ms);  // every earlier sound is over
  }
  // The lowest number in the ordered set. Its sound is over whichever it was, since the clock
  // moved 600 ms after each play.
  const SoundOutput::Channel stale = *seen.begin();
  const SoundOutput::Channel fresh = sound.play("tap");
  sound.stop(stale);
  EXPECT_TRUE(sound.isSounding(fresh)) << "a stale channel reaches no newer sound";
}

TEST_F(RecordingSoundTest, AnUnknownAssetPlaysNothingAndIsLoggedOnce) {
  RecordingSound sound(clock_, folder_.path());
  // Built after the sound output, because loading the broken "noise" logs a line that would spoil
  // the exact comparison below.
  LogCapture log;
  EXPECT_EQ(sound.play("winer"), 0u);
  EXPECT_EQ(sound.play("winer"), 0u);
  // 0 is what play returns when nothing plays, so it must never count as a sounding channel.
  EXPECT_FALSE(sound.isSounding(0));
  EXPECT_FALSE(sound.hasAsset("winer"));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[runtime] sound: no asset winer"});
  const std::vector<SoundEvent> events = sound.takeEvents();
  ASSERT_EQ(events.size(), 2u) << "the game's attempts are in the record";
  EXPECT_EQ(events[0].asset, "winer");
  EXPECT_EQ(events[0].channel, 0u);
}

TEST_F(RecordingSoundTest, AFileThatCannotBeReadIsLoggedWhenLoadedAndStaysSilent) {
  // Has to come before the sound output here, since the line under test is logged while the folder
  // loads.
  LogCapture log;
  RecordingSound sound(clock_, folder_.path());
  EXPECT_TRUE(log.contains("[runtime] sound: cannot load noise: "));
  // One line for "noise" alone: the two good files load without a word.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(sound.hasAsset("noise"));
  EXPECT_FALSE(sound.length("noise"));
  EXPECT_EQ(sound.play("noise"), 0u);
  EXPECT_TRUE(sound.hasAsset("tap"));
  EXPECT_EQ(sound.length("tap"), Duration(500'000));
}

TEST_F(RecordingSoundTest, ArgumentsOutOfRangeAreCorrectedAndLogged) {
  RecordingSound sound(clock_, folder_.path());
  LogCapture log;
  const SoundOutput::Channel tap = sound.play("tap", 0);
  sound.setVolume(tap, 1.5);
  // NaN compares false with every bound, so it cannot be clamped like 1.5 or -0.5. It is logged
  // and dropped, and leaves no event.
  sound.setVolume(tap, std::nan(""));
  sound.setGlobalVolume(-0.5);
  EXPECT_EQ(sound.globalVolume(), 0);

  const std::vector<SoundEvent> expected = {
      {.op = Op::Play, .asset = "tap", .channel = tap, .repeat = 1},
      {.op = Op::Volume, .channel = tap, .volume = 1},
      {.op = Op::Mixer, .volume = 0},
  };
  EXPECT_EQ(sound.takeEvents(), expected) << "a volume that is no number changes nothing";
  // One line for each bad argument: the repeat count, 1.5, NaN and -0.5. Only three events stand
  // against them, because of the NaN.
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_TRUE(log.contains("repeat count 0 for tap is under 1; playing it once"));
  EXPECT_TRUE(log.contains("channel volume is not a number"));
  clock_.moveTo(500ms);
  EXPECT_FALSE(sound.isSounding(tap)) << "a repeat count of 0 plays once";
}

TEST(RecordingSoundAssetsTest, KnowsTheCommittedSounds) {
  Clock clock;
  LogCapture log;
  RecordingSound sound(clock, BRISOLDE_SOUNDS_DIR);
  // Every committed file must load, as one that could not be read would leave a line here.
  EXPECT_TRUE(log.lines().empty());
  for (const test::CommittedSound& committed : test::kCommittedSounds) {
    const std::optional<Duration> length = sound.length(committed.name);
    // An assertion, not an expectation, because the next lines dereference the length.
    ASSERT_TRUE(length) << committed.name;
    EXPECT_GE(*length, committed.shortest) << committed.name;
    EXPECT_LE(*length, committed.longest) << committed.name;
  }
  const SoundOutput::Channel music = sound.play("bg1", 1000);
  const SoundOutput::Channel ticking = sound.play("timer1", 1000);
  clock.moveTo(999s);
  EXPECT_TRUE(sound.isSounding(ticking));
  clock.moveTo(1000s);
  EXPECT_FALSE(sound.isSounding(ticking)) << "1000 ticks of exactly a second";
  EXPECT_TRUE(sound.isSounding(music));
  clock.moveTo(12000s);
  EXPECT_FALSE(sound.isSounding(music)) << "1000 plays of 12 s";
}

}  // namespace
}  // namespace rt
