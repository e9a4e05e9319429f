/*
 * Runs MixerSound against the real SDL_mixer, once with a driver that works without hardware and
 * again with devices that cannot be opened. play() hands out a channel handle, 0 when nothing
 * plays, and mixerChannel() turns that handle into SDL_mixer's own channel number. The tests use
 * this number to compare what the class reports with what Mix_Volume and Mix_AllocateChannels say.
 * The driver is chosen through the environment, which has to be set before a MixerSound is
 * constructed, and the log is captured before whatever is expected to write to it.
 */
#include "runtime/sound/mixer_sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "runtime/debug_log.h"
#include "tests/sound/committed_sounds.h"
#include "tests/sound/test_sounds.h"

namespace rt {
namespace {

using Channel = SoundOutput::Channel;

// SDL's dummy driver mixes in real time without a sound card. The folder holds "long" (3 s),
// "blip" (10 ms) and a broken "noise".
class MixerSoundTest : public testing::Test {
 protected:
  MixerSoundTest() {
    // Set anew for each test, because some tests below put another driver in the environment and
    // it would otherwise stay there for the next one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder_.write("long.wav", test::wavOfSeconds(3));
    folder_.write("blip.wav", test::wavOfSeconds(0.01));
    // The file ends right after its RIFF/WAVE header, with no format or data chunk, so there is
    // nothing to decode.
    folder_.write("noise.wav", test::Bytes{'R', 'I', 'F', 'F', 9, 0, 0, 0, 'W', 'A', 'V', 'E'});
  }

  // Waits, without bound on how long a busy machine takes, for `channel` to end on its own.
  static void waitUntilOver(const MixerSound& sound, Channel channel) {
    // The limit of 30 seconds turns a sound that never ends into a failure instead of a hanging
    // test run. It is far longer than any sound waited for, so a slow machine does not trip it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (sound.isSounding(channel) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_FALSE(sound.isSounding(channel)) << "the sound never ended";
  }

  test::TempFolder folder_;
};

TEST_F(MixerSoundTest, OpensTheDeviceAndLoadsWhatItCan) {
  // Captured before the player exists, since loading, and the complaint about "noise", happens in
  // its constructor.
  LogCapture log;
  MixerSound sound(folder_.path());
  ASSERT_TRUE(sound.isOpen());
  EXPECT_TRUE(sound.hasAsset("long"));
  EXPECT_TRUE(sound.hasAsset("blip"));
  EXPECT_FALSE(sound.hasAsset("noise"));
  EXPECT_TRUE(log.contains("[runtime] sound: cannot load noise: "));
  EXPECT_EQ(sound.play("noise"), 0u);
  // Passing -1 only asks for the number of channels and changes nothing.
  EXPECT_GE(Mix_AllocateChannels(-1), 32);
}

TEST_F(MixerSoundTest, APlaySoundsUntilStopped) {
  MixerSound sound(folder_.path());
  const Channel channel = sound.play("long");
  ASSERT_NE(channel, 0u);
  EXPECT_TRUE(sound.isSounding(channel));
  sound.stop(channel);
  EXPECT_FALSE(sound.isSounding(channel));
  // A handle whose sound has ended maps to no mixer channel, which is reported as -1.
  EXPECT_EQ(sound.mixerChannel(channel), -1);
  sound.stop(channel);  // again: nothing
  sound.stop(0);
  sound.stop(12345);
  EXPECT_FALSE(sound.isSounding(0));
}

TEST_F(MixerSoundTest, OverlappingPlaysNeverCutEachOtherOff) {
  MixerSound sound(folder_.path());
  const Channel first = sound.play("long");
  const Channel second = sound.play("long");
  EXPECT_TRUE(sound.isSounding(first));
  EXPECT_TRUE(sound.isSounding(second));
  EXPECT_NE(sound.mixerChannel(first), sound.mixerChannel(second));

  std::vector<Channel> many;
  // With the two above, 42 sounds of three seconds overlap, so the mixer needs at least 42
  // channels at once.
  for (int i = 0; i < 40; ++i)
    many.push_back(sound.play("long"));
  EXPECT_GE(Mix_AllocateChannels(-1), 42) << "the mixer grew its channels";
  std::set<int> mixerChannels;
  for (Channel channel : many) {
    EXPECT_TRUE(sound.isSounding(channel)) << "channel " << channel;
    mixerChannels.insert(sound.mixerChannel(channel));
  }
  // The set drops duplicates, so equal sizes mean that no two of the 40 plays share a mixer
  // channel.
  EXPECT_EQ(mixerChannels.size(), many.size());
  EXPECT_TRUE(sound.isSounding(first));

  sound.stopAll();
  for (Channel channel : many)
    EXPECT_FALSE(sound.isSounding(channel));
  EXPECT_TRUE(sound.isSounding(sound.play("long"))) << "stopAll ends what plays, not what comes";
}

TEST_F(MixerSoundTest, AStaleChannelNeverReachesTheSoundThatTookItsPlace) {
  MixerSound sound(folder_.path());
  const Channel old = sound.play("long");
  // Read before the stop, because afterwards the old handle gives -1.
  const int mixerChannel = sound.mixerChannel(old);
  sound.stop(old);
  const Channel fresh = sound.play("long");
  // Fatal, because the checks below mean something only if both handles stand for the same mixer
  // channel: the old one must then be told apart by its own value.
  ASSERT_EQ(sound.mixerChannel(fresh), mixerChannel) << "the freed mixer channel is reused";
  EXPECT_NE(fresh, old);

  EXPECT_FALSE(sound.isSounding(old));
  sound.setVolume(old, 0);
  // Asks SDL_mixer directly: had the stale handle got through, the volume here would be 0.
  EXPECT_EQ(Mix_Volume(mixerChannel, -1), MIX_MAX_VOLUME);
  sound.stop(old);
  EXPECT_TRUE(sound.isSounding(fresh));
}

TEST_F(MixerSoundTest, ASoundEndsOnItsOwnAfterItsRepeats) {
  MixerSound sound(folder_.path());
  const Channel repeated = sound.play("blip", 1000);  // ten seconds
  const Channel once = sound.play("blip");
  // Once the single blip is over, the repeated one started before it must still be going.
  waitUntilOver(sound, once);
  EXPECT_TRUE(sound.isSounding(repeated)) << "a repeat count of 1000 loops the sound";
  sound.stop(repeated);
}

TEST_F(MixerSoundTest, TheGlobalVolumeScalesEveryChannelAndGivesBackTheirOwn) {
  MixerSound sound(folder_.path());
  const Channel half = sound.play("long");
  const Channel full = sound.play("long");
  sound.setVolume(half, 0.5);
  // A channel plays at its own volume times the global one, on SDL_mixer's scale up to
  // MIX_MAX_VOLUME (128): 0.5 × 1 × 128 = 64.
  EXPECT_EQ(Mix_Volume(sound.mixerChannel(half), -1), MIX_MAX_VOLUME / 2);

  sound.setGlobalVolume(0);
  EXPECT_EQ(sound.globalVolume(), 0);
  // Started while everything is muted, so it must be silent now and yet come up at full volume
  // when the global volume returns.
  const Channel later = sound.play("long");
  for (Channel channel : {half, full, later})
    EXPECT_EQ(Mix_Volume(sound.mixerChannel(channel), -1), 0) << "channel " << channel;

  sound.setGlobalVolume(1);
  // At a global volume of 0 every channel reads 0, so the 0.5 cannot be worked out from the mixer;
  // it has to be remembered apart from it.
  EXPECT_EQ(Mix_Volume(sound.mixerChannel(half), -1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_Volume(sound.mixerChannel(full), -1), MIX_MAX_VOLUME);
  EXPECT_EQ(Mix_Volume(sound.mixerChannel(later), -1), MIX_MAX_VOLUME);

  sound.setGlobalVolume(0.5);
  sound.stop(half);
  const Channel reused = sound.play("long");  // on the stopped channel, which was at 1/4
  // The stopped sound stood at 0.5 × 0.5 × 128 = 32. The new one must read 1 × 0.5 × 128 = 64; a
  // 32 would mean it had inherited its predecessor's volume.
  EXPECT_EQ(Mix_Volume(sound.mixerChannel(reused), -1), MIX_MAX_VOLUME / 2)
      << "a new sound starts at its own full volume under the global one";
}

TEST_F(MixerSoundTest, AnUnknownAssetPlaysNothingAndIsLoggedOnce) {
  MixerSound sound(folder_.path());
  // Captured only after construction, so the line about the broken "noise" file is not in it and
  // the exact comparison below holds.
  LogCapture log;
  EXPECT_EQ(sound.play("winer"), 0u);
  EXPECT_EQ(sound.play("winer"), 0u);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[runtime] sound: no asset winer"});
}

TEST_F(MixerSoundTest, WithoutADeviceTheGamePlaysSilently) {
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  LogCapture log;
  MixerSound sound(folder_.path());
  EXPECT_FALSE(sound.isOpen());
  // The broken "noise" file is in the folder here too, yet the missing device is the only thing
  // logged.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("[runtime] sound: no audio device"));
  // An asset still counts as present without a device; only playing it gives 0.
  EXPECT_TRUE(sound.hasAsset("long"));
  const Channel channel = sound.play("long", 3);
  EXPECT_EQ(channel, 0u);
  EXPECT_FALSE(sound.isSounding(channel));
  sound.setVolume(channel, 0.5);
  sound.setGlobalVolume(0);
  EXPECT_EQ(sound.globalVolume(), 0);
  sound.stop(channel);
  sound.stopAll();
  EXPECT_EQ(log.lines().size(), 1u) << "one line for the missing device, nothing more";
}

// ALSA is there but the device is not: alsa-lib's own complaints stay off the terminal, and the
// one line of ours says the game plays silently.
TEST_F(MixerSoundTest, AMissingAlsaDeviceIsOneLineOfOursAndNoneOfAlsas) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "brisolde-no-such-device", 1);
  LogCapture log;
  // Catches what is written to the process's stderr, including output from C libraries such as
  // alsa-lib that bypasses our log.
  testing::internal::CaptureStderr();
  {
    // The inner block destroys the player before the capture is read, so anything printed while
    // closing would be caught as well.
    const MixerSound sound(folder_.path());
    EXPECT_FALSE(sound.isOpen());
  }
  const std::string terminal = testing::internal::GetCapturedStderr();
  // The fixture resets the driver but not this variable, so it is removed here, ahead of the
  // assertion that could leave the test early.
  unsetenv("AUDIODEV");
  EXPECT_EQ(terminal, "");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("the game plays silently")) << log.lines()[0];
}

TEST_F(MixerSoundTest, OnlyOneOpensTheMixer) {
  MixerSound first(folder_.path());
  ASSERT_TRUE(first.isOpen());
  const Channel playing = first.play("long");
  LogCapture log;
  {
    // SDL_mixer's device is shared by the whole process. The block ends the second player before
    // the first is checked again, so its destructor is tested along with its constructor.
    MixerSound second(folder_.path());
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(log.contains("[runtime] sound: the mixer is already open elsewhere"));
    EXPECT_EQ(second.play("long"), 0u);
  }
  EXPECT_TRUE(first.isSounding(playing)) << "the second one closed nothing of the first";
  EXPECT_TRUE(first.isSounding(first.play("long")));
}

TEST(MixerSoundAssetsTest, DecodesAndPlaysEveryCommittedSound) {
  // This test has no fixture to choose the driver, and an earlier test may have left another one
  // in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  LogCapture log;
  MixerSound sound(BRISOLDE_SOUNDS_DIR);
  ASSERT_TRUE(sound.isOpen());
  EXPECT_TRUE(log.lines().empty()) << "every file decodes";
  for (const test::CommittedSound& committed : test::kCommittedSounds) {
    EXPECT_TRUE(sound.hasAsset(committed.name)) << committed.name;
    // Repeated so that even the shortest sounds, which last a fraction of a second, are still
    // playing when the next line looks.
    const Channel channel = sound.play(committed.name, 1000);
    EXPECT_TRUE(sound.isSounding(channel)) << committed.name;
  }
}

}  // namespace
}  // namespace rt
