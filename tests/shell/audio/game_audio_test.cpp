// The game's audio as a player hears it: the recording sound output stands in for the speaker,
// and the mute buttons are pressed through the real pointer.
#include "shell/audio/game_audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/sound/recording_sound.h"
#include "tests/sound/test_sounds.h"
#include "tests/support/temp_folder.h"

namespace rt {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// SoundEvent. Without it a failed comparison would print the event as raw bytes.
void PrintTo(const SoundEvent& event, std::ostream* out) {
  *out << soundOpName(event.op) << " '" << event.asset << "' #" << event.channel << " x"
       << event.repeat << " volume " << event.volume;
}

}  // namespace rt

namespace shell {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Op = rt::SoundEvent::Op;

// Short effects last half a second, long ones a second, the music two.
void writeSounds(const rt::test::TempFolder& folder) {
  // The lengths matter to the tests that advance 600 ms: a click played once is over by then,
  // while a one-second sound is not.
  for (const char* name : {"btn", "btns", "correct", "introsud", "bubble", "wrong", "mix", "winner",
                           "panel2", "point", "cut", "effect2", "door", "dreeupsud1"})
    folder.write(std::string(name) + ".wav", rt::test::wavOfSeconds(0.5));
  for (const char* name : {"scissor", "spray1", "mixer", "timer1", "beep", "teapour", "shower"})
    folder.write(std::string(name) + ".wav", rt::test::wavOfSeconds(1));
  for (const char* name : {"bg1", "bg2"})
    folder.write(std::string(name) + ".wav", rt::test::wavOfSeconds(2));
}

// The root: a floor over the whole stage on every frame; from frame 2 on, the ten scenes by
// label and the two mute buttons, each a two-frame clip around its pressable face.
std::shared_ptr<rt::Clip> buildRoot(rt::Library& library) {
  // Placed at (1100, 20) and (1180, 20), the 40 by 40 faces cover x from 1100 to 1140 and from
  // 1180 to 1220, both y from 20 to 60. Their middles are (1120, 40) and (1200, 40), and the strip
  // between them belongs to the floor.
  library.add("Floor", rt::ShapeArt{rt::Shape::Kind::Rectangle, {0, 0, 1280, 720}});
  library.add("Face", rt::ShapeArt{rt::Shape::Kind::Rectangle, {0, 0, 40, 40}});
  // The face lies on both frames, so the button can be pressed in either state. The tests read
  // frame 1 as on and frame 2 as off.
  library.add("MusicButton", rt::Timeline{2, {}, {1, 2}, {{"snd1_mc", "Face", 1, 2, {}, {}}}});
  library.add("EffectsButton", rt::Timeline{2, {}, {1, 2}, {{"snd1_mc1", "Face", 1, 2, {}, {}}}});
  // Frame 1 carries no label and no buttons; it is the boot frame on which the root starts. Each
  // button has one placement spanning frames 2 to 11, not one per scene.
  library.add("root",
              rt::Timeline{11,
                           {{"startpage", 2},
                            {"menuPage", 3},
                            {"page1", 4},
                            {"page11", 5},
                            {"page12", 6},
                            {"page13", 7},
                            {"page2", 8},
                            {"page3", 9},
                            {"finalPage", 10},
                            {"dummyPage", 11}},
                           {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                           {{"floor", "Floor", 1, 11, {}, {}},
                            {"snd_mc", "MusicButton", 2, 11, {.x = 1100, .y = 20}, {}},
                            {"snd_mc1", "EffectsButton", 2, 11, {.x = 1180, .y = 20}, {}}}});
  // A symbol name that does not resolve shows up here. EXPECT is used because ASSERT returns
  // without a value, which a function with a result does not allow.
  EXPECT_THAT(library.link(), IsEmpty());
  return library.createClip("root");
}

// One call on the speaker, without its channel: "play bg1 x1000", "stop", "volume 0.4".
std::string describe(const rt::SoundEvent& event) {
  // The channel is left out because its number depends on what was played before. The stream
  // prints whole volumes without decimals, so the mixer reads "mixer 0" or "mixer 1".
  std::ostringstream text;
  text << rt::soundOpName(event.op);
  if (event.op == Op::Play) text << " " << event.asset << " x" << event.repeat;
  if (event.op == Op::Volume || event.op == Op::Mixer) text << " " << event.volume;
  return text.str();
}

// One audio over a real stage and pointer, with the speaker's calls recorded. A test moves the
// root to a scene, tells the audio about it, and then reads what was called since it last looked.
class GameAudioTest : public ::testing::Test {
 protected:
  // The members are complete before this body runs, so the root exists although it is declared
  // further down.
  GameAudioTest() { runtime.stage().setRoot(root); }

  // The calls made since the last look.
  std::vector<rt::SoundEvent> events() { return sound.takeEvents(); }
  // Takes the events as it reads them, so a second call in a row is empty. Calling events() and
  // dropping its result serves to forget what happened so far.
  std::vector<std::string> heard() {
    std::vector<std::string> lines;
    for (const rt::SoundEvent& event : events())
      lines.push_back(describe(event));
    return lines;
  }

  // Moves the root and nothing more; the audio hears of the new scene when the test calls
  // enterScene or enterTitle on it.
  void goTo(std::string_view scene) { root->gotoAndStop(scene); }
  void pressAt(rt::Point point) {
    runtime.pointer().moveTo(point);
    runtime.pointer().press();
    runtime.pointer().release();
  }
  void pressMusicButton() { pressAt({1120, 40}); }
  void pressEffectsButton() { pressAt({1200, 40}); }
  // Needs the button on the current frame, so it cannot be used on the boot frame. The 0 stands
  // for a child that is not a clip, as real frames count from 1.
  int frameOf(std::string_view button) {
    rt::Clip* clip = root->childByName(button)->asClip();
    return clip ? clip->currentFrame() : 0;
  }
  // The title, with what it started already heard.
  void enterTitle() {
    // The root moves first: the audio looks for the mute buttons on entering the title, and they
    // exist from frame 2 on.
    goTo("startpage");
    audio.enterTitle();
    events();
  }

  // The order of these members matters. The sound needs the runtime's clock and the folder, the
  // root is made from the library, and the audio takes the sound and the root.
  rt::Runtime runtime;
  rt::test::TempFolder folder;
  // The comma expression writes the files first and then yields the path, so the sounds are in the
  // folder before the output is given it.
  rt::RecordingSound sound{runtime.clock(), (writeSounds(folder), folder.path())};
  rt::Library library;
  std::shared_ptr<rt::Clip> root = buildRoot(library);
  GameAudio audio{sound, root};
};

TEST_F(GameAudioTest, EachEffectPlaysItsAssetIntoItsSlotAtFullVolume) {
  struct Case {
    Sfx sfx;
    const char* asset;
    const char* slot;
    int repeat;
  };
  const std::vector<Case> cases = {
      {Sfx::rollsound, "btn", "btnsoundChannel", 1},
      {Sfx::rollsound1, "btn", "btnsoundChannel", 1},
      {Sfx::clicksound, "btns", "btnsoundChannel", 1},
      {Sfx::correctsound, "correct", "btnsoundChannel", 1},
      {Sfx::iconsound, "introsud", "btnsoundChannel", 1},
      {Sfx::bubblesound, "bubble", "btnsoundChannel", 1},
      {Sfx::wrongsound, "wrong", "btnsoundChannel", 1},
      {Sfx::mixsound, "mix", "btnsoundChannel", 1},
      {Sfx::winnersound, "winner", "btnsoundChannel", 1},
      {Sfx::panel2sound, "panel2", "btnsoundChannel", 1},
      {Sfx::pointsound, "point", "btnsoundChannel", 1},
      {Sfx::cutsound, "cut", "btnsoundChannel", 1},
      {Sfx::effectsound, "effect2", "btnsoundChannel", 1},
      {Sfx::doorsound, "door", "btnsoundChannel", 1},
      {Sfx::dressupsound, "dreeupsud1", "btnsoundChannel", 1},
      {Sfx::scissorsound, "scissor", "watersoundChannel", 1},
      {Sfx::spraysound, "spray1", "watersoundChannel", 1},
      {Sfx::mixersound, "mixer", "watersoundChannel", 100},
      {Sfx::timer1sound, "timer1", "watersoundChannel", 1000},
      {Sfx::beepsound, "beep", "watersoundChannel", 1000},
      {Sfx::teapoursound, "teapour", "timesoundChannel", 50},
      {Sfx::showersound, "shower", "timesoundChannel", 100},
  };
  // Before the title is entered an effect would be silent, and each case would fail on its missing
  // event.
  enterTitle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    audio.play(c.sfx);
    const std::vector<rt::SoundEvent> played = events();
    // A single event also proves the full volume: the music, by contrast, is followed by a volume
    // call.
    ASSERT_EQ(played.size(), 1u) << "one play, no volume of its own";
    EXPECT_EQ(played[0].op, Op::Play);
    EXPECT_EQ(played[0].asset, c.asset);
    EXPECT_EQ(played[0].repeat, c.repeat);
    // Channel 0 stands for no sound and has no slot.
    EXPECT_NE(played[0].channel, 0u);
    EXPECT_EQ(audio.slotOf(played[0].channel), c.slot);
  }
}

TEST_F(GameAudioTest, AnEffectAsAnEventHandlerPlaysOnTheEventAndStopsWithTheAudio) {
  enterTitle();
  root->childByName("floor")->addEventListener(rt::events::rollOver, "roll",
                                               audio.listener(Sfx::rollsound));
  // A point on the floor, well away from both buttons.
  runtime.pointer().moveTo({10, 10});
  EXPECT_THAT(heard(), ElementsAre("play btn x1"));

  rt::Listener outliving;
  {
    GameAudio gone(sound, root);
    // The short-lived audio enters the title too, so it would be able to play. The silence below
    // then comes from its being gone, not from its never having started.
    gone.enterTitle();
    outliving = gone.listener(Sfx::clicksound);
  }
  events();
  rt::Event press(rt::events::press);
  outliving(press);
  EXPECT_THAT(heard(), IsEmpty()) << "a handler that outlives its audio plays nothing";
}

TEST_F(GameAudioTest, BeforeTheFirstTitleEntryNothingSounds) {
  // This scene has both buttons and a track of its own, so the silence is due to the missing title
  // entry alone.
  goTo("page2");
  for (const SfxSound& effect : kSfxSounds)
    audio.play(effect.operation);
  audio.bg1soundChannel();
  audio.bg2soundChannel();
  audio.enterScene();
  for (const SoundSlot slot : kSoundSlots)
    audio.stop(slot);
  pressMusicButton();
  pressEffectsButton();

  EXPECT_THAT(heard(), IsEmpty());
  EXPECT_THAT(audio.playingSlots(), IsEmpty());
  EXPECT_EQ(frameOf("snd_mc"), 1) << "the toggles are not registered yet";
  EXPECT_EQ(frameOf("snd_mc1"), 1);
}

TEST_F(GameAudioTest, TheTitleStopsEverySoundThenStartsBg1AtMusicVolume) {
  goTo("startpage");
  audio.enterTitle();
  std::vector<rt::SoundEvent> first = events();
  ASSERT_THAT(first, ::testing::SizeIs(3));
  EXPECT_EQ(describe(first[0]), "stopAll");
  EXPECT_EQ(describe(first[1]), "play bg1 x1000");
  EXPECT_EQ(describe(first[2]), "volume 0.4");
  EXPECT_EQ(first[2].channel, first[1].channel) << "the volume is the music's own";

  audio.play(Sfx::clicksound);
  audio.play(Sfx::mixersound);
  audio.play(Sfx::showersound);
  goTo("page1");
  audio.enterScene();
  // The last look was before the click, so index 0 is the click and index 1 the mixer, whatever
  // the scene change added after them.
  const rt::SoundOutput::Channel mixer = events()[1].channel;

  goTo("startpage");  // a replay
  audio.enterTitle();
  EXPECT_THAT(heard(), ElementsAre("stopAll", "play bg1 x1000", "volume 0.4"))
      << "the slots start empty: nothing left to stop one by one";
  // The mixer was set to repeat a hundred times, so it would still be sounding if the title had
  // not stopped it.
  EXPECT_FALSE(sound.isSounding(mixer));
  EXPECT_THAT(audio.playingSlots(), ElementsAre("bgChannel"));
}

TEST_F(GameAudioTest, EachSceneStartsItsTrackAndTheDummyPageKeepsWhatPlays) {
  struct Case {
    const char* scene;
    std::vector<std::string> heard;
  };
  // The old track is stopped before the new one starts, even where both are the same: from page1
  // to page11, bg2 begins again.
  const std::vector<std::string> bg1 = {"stop", "play bg1 x1000", "volume 0.4"};
  const std::vector<std::string> bg2 = {"stop", "play bg2 x1000", "volume 0.4"};
  // The cases run in order on one audio, each continuing from the one before. The dummy page comes
  // after page3 and after page1, with bg2 still playing both times.
  const std::vector<Case> cases = {
      {"menuPage", bg1},  {"page1", bg2}, {"page11", bg2},   {"page12", bg2},
      {"page13", bg2},    {"page2", bg2}, {"page3", bg2},    {"dummyPage", {}},
      {"finalPage", bg1}, {"page1", bg2}, {"dummyPage", {}}, {"startpage", bg1},
  };
  enterTitle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    goTo(c.scene);
    audio.enterScene();
    EXPECT_EQ(heard(), c.heard);
    EXPECT_THAT(audio.playingSlots(), ElementsAre("bgChannel"));
  }
}

TEST_F(GameAudioTest, MusicOffStopsTheMusicAndNoSceneStartsAny) {
  goTo("startpage");
  audio.enterTitle();
  // On the title entry index 0 is stopAll and index 1 the start of bg1.
  const rt::SoundOutput::Channel music = events().at(1).channel;
  pressMusicButton();
  const std::vector<rt::SoundEvent> off = events();
  ASSERT_THAT(off, ::testing::SizeIs(1));
  EXPECT_EQ(off[0].op, Op::Stop);
  EXPECT_EQ(off[0].channel, music);
  EXPECT_EQ(frameOf("snd_mc"), 2);
  EXPECT_EQ(frameOf("snd_mc1"), 1) << "the effects button is another one";

  for (const char* scene : {"menuPage", "page1", "page3", "dummyPage", "finalPage"}) {
    goTo(scene);
    audio.enterScene();
  }
  // The title still silences everything, but it neither starts bg1 nor turns the button back on.
  goTo("startpage");
  audio.enterTitle();
  EXPECT_THAT(heard(), ElementsAre("stopAll")) << "music off on the title entry starts nothing";
  EXPECT_EQ(frameOf("snd_mc"), 2);
}

TEST_F(GameAudioTest, MusicOnAgainStartsTheScenesGroupTrackFromTheBeginning) {
  struct Case {
    const char* scene;
    const char* track;
  };
  // The dummy page starts no track when it is entered, yet it belongs to the bg2 group when the
  // music comes back on.
  const std::vector<Case> cases = {
      {"menuPage", "bg1"}, {"page2", "bg2"},     {"dummyPage", "bg2"},
      {"page13", "bg2"},   {"finalPage", "bg1"}, {"startpage", "bg1"},
  };
  enterTitle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    goTo(c.scene);
    // The audio is not told of the scene here, so the track has to be chosen from where the root
    // stands at the press. Two presses per case leave the music on for the next one.
    pressMusicButton();
    events();
    pressMusicButton();
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"play " + std::string(c.track) + " x1000", "volume 0.4"}));
    EXPECT_EQ(frameOf("snd_mc"), 1);
  }
}

TEST_F(GameAudioTest, EffectsOffSilencesTheLongOnesAtOnceAndOnAgainRestartsNothing) {
  enterTitle();
  audio.play(Sfx::mixersound);
  audio.play(Sfx::showersound);
  audio.play(Sfx::clicksound);
  // In playing order: index 0 is the mixer, 1 the shower, 2 the click. The first two sit in the
  // slots that the button silences.
  const std::vector<rt::SoundEvent> started = events();

  pressEffectsButton();
  const std::vector<rt::SoundEvent> off = events();
  ASSERT_THAT(off, ::testing::SizeIs(2));
  EXPECT_EQ(off[0].op, Op::Stop);
  EXPECT_EQ(off[0].channel, started[0].channel);
  EXPECT_EQ(off[1].op, Op::Stop);
  EXPECT_EQ(off[1].channel, started[1].channel);
  EXPECT_THAT(audio.playingSlots(), ElementsAre("bgChannel", "btnsoundChannel"))
      << "the music and the short effect play on";
  EXPECT_EQ(frameOf("snd_mc1"), 2);
  EXPECT_EQ(frameOf("snd_mc"), 1);

  for (const SfxSound& effect : kSfxSounds)
    audio.play(effect.operation);
  EXPECT_THAT(heard(), IsEmpty()) << "no effect while they are off";

  pressEffectsButton();
  EXPECT_THAT(heard(), IsEmpty()) << "turning them on restarts nothing";
  EXPECT_EQ(frameOf("snd_mc1"), 1);
  // Shows that effects are really on again, and that the silence before was not a leftover mute.
  audio.play(Sfx::beepsound);
  EXPECT_THAT(heard(), ElementsAre("play beep x1000"));
}

TEST_F(GameAudioTest, ASlotRefersToItsLatestSoundOnly) {
  enterTitle();
  audio.play(Sfx::mixersound);
  audio.play(Sfx::timer1sound);
  const std::vector<rt::SoundEvent> started = events();
  ASSERT_THAT(started, ::testing::SizeIs(2)) << "the second does not stop the first";
  EXPECT_TRUE(sound.isSounding(started[0].channel));
  EXPECT_TRUE(sound.isSounding(started[1].channel));

  // The slot has let go of the mixer when timer1 took its place, so timer1 is the one stopped. The
  // mixer sounds on but no longer counts for the slot, which is why just the music is listed
  // below.
  audio.stop(SoundSlot::watersoundChannel);
  const std::vector<rt::SoundEvent> stopped = events();
  ASSERT_THAT(stopped, ::testing::SizeIs(1));
  EXPECT_EQ(stopped[0].channel, started[1].channel);
  EXPECT_TRUE(sound.isSounding(started[0].channel)) << "the first plays on to its end";
  EXPECT_THAT(audio.playingSlots(), ElementsAre("bgChannel"));

  // This slot was emptied a moment ago, so a second stop makes no call.
  audio.stop(SoundSlot::watersoundChannel);
  audio.play(Sfx::clicksound);
  // The click lasts 500 ms, so it has ended by itself and its slot has nothing left to stop.
  runtime.advance(600ms);  // the click is over
  events();
  audio.stop(SoundSlot::btnsoundChannel);
  audio.stop(SoundSlot::timesoundChannel);  // never held a sound
  EXPECT_THAT(heard(), IsEmpty()) << "a slot without a playing sound: nothing to stop";
}

TEST_F(GameAudioTest, TheGlobalMuteHonoursTheMusicButtonOnItsWayBack) {
  // Ahead of the title the switch does not reach the mixer in either direction.
  audio.activateSound(false);  // the boot frame
  audio.activateSound(true);
  EXPECT_THAT(heard(), IsEmpty());

  enterTitle();
  audio.activateSound(false);
  audio.activateSound(true);
  EXPECT_THAT(heard(), ElementsAre("mixer 0", "mixer 1"));

  pressMusicButton();
  // The order is music off, everything muted, then the sound asked back. The last step leaves the
  // mixer at 0 because the music button still says off.
  audio.activateSound(false);
  events();
  audio.activateSound(true);
  EXPECT_THAT(heard(), IsEmpty());
  EXPECT_EQ(sound.globalVolume(), 0) << "with the music off the mixer stays down";
  audio.play(Sfx::winnersound);
  EXPECT_THAT(heard(), ElementsAre("play winner x1")) << "played, silent under the mixer";

  pressMusicButton();
  events();
  // With the button on again, the same call now raises the mixer.
  audio.activateSound(true);
  EXPECT_THAT(heard(), ElementsAre("mixer 1"));
}

TEST_F(GameAudioTest, TheTogglesAreNeverDoubled) {
  enterTitle();
  enterTitle();
  // The third chance to register. If all three calls had added a toggle, one press would go off,
  // on, off and end on frame 2 just the same, so the list with a single stop is what rules that
  // out.
  audio.registerMuteToggles();
  pressMusicButton();
  EXPECT_THAT(heard(), ElementsAre("stop"));
  EXPECT_EQ(frameOf("snd_mc"), 2) << "a second toggle would have turned it back on";
  pressEffectsButton();
  EXPECT_EQ(frameOf("snd_mc1"), 2);
}

TEST_F(GameAudioTest, APressElsewhereChangesNothingEvenWithAButtonHovered) {
  enterTitle();
  runtime.pointer().moveTo({1120, 40});  // over the music button
  // The event carries (10, 10) and goes straight to the floor, while the pointer still rests on
  // the music button. A toggle that went by hovering would react to it.
  rt::PointerEvent press(rt::events::press, true, {10, 10});
  root->childByName("floor")->dispatchEvent(press);
  pressAt({600, 400});
  // The faces end at x = 1140 and begin again at 1180, so 1150 hits neither.
  pressAt({1150, 40});  // between the buttons
  EXPECT_THAT(heard(), IsEmpty());
  EXPECT_EQ(frameOf("snd_mc"), 1);
  EXPECT_EQ(frameOf("snd_mc1"), 1);
}

TEST_F(GameAudioTest, TheButtonsKeepTheirFramesAcrossScenesAndReplays) {
  enterTitle();
  pressMusicButton();
  pressEffectsButton();
  for (const char* scene : {"menuPage", "page1", "page2", "page3", "finalPage", "dummyPage"}) {
    goTo(scene);
    audio.enterScene();
    audio.play(Sfx::correctsound);
  }
  // This helper discards what was heard up to here, including the title's own stopAll; the silence
  // checked at the end covers the scene and the effect after it.
  enterTitle();
  EXPECT_EQ(frameOf("snd_mc"), 2);
  EXPECT_EQ(frameOf("snd_mc1"), 2);
  audio.enterScene();
  audio.play(Sfx::teapoursound);
  EXPECT_THAT(heard(), IsEmpty());
}

TEST_F(GameAudioTest, TheDriverLearnsEachChannelsSlotAndWhichSlotsSound) {
  EXPECT_EQ(audio.slotOf(0), "");
  EXPECT_EQ(audio.slotOf(42), "") << "never played";

  enterTitle();
  audio.play(Sfx::clicksound);
  audio.play(Sfx::teapoursound);
  const std::vector<rt::SoundEvent> started = events();
  EXPECT_THAT(audio.playingSlots(),
              ElementsAre("bgChannel", "btnsoundChannel", "timesoundChannel"));
  // The click of half a second is over; the tea repeats fifty times and plays on.
  runtime.advance(600ms);
  EXPECT_THAT(audio.playingSlots(), ElementsAre("bgChannel", "timesoundChannel"));
  audio.stop(SoundSlot::timesoundChannel);
  EXPECT_THAT(audio.playingSlots(), ElementsAre("bgChannel"));

  // The title empties the slots, but the record of which channel went to which slot is kept, so an
  // old channel can still be looked up.
  enterTitle();
  EXPECT_EQ(audio.slotOf(started[1].channel), "timesoundChannel")
      << "a replay does not forget where past sounds went";
}

TEST_F(GameAudioTest, WithoutItsButtonsOrItsRootTheGameStaysSilentAndSaysWhy) {
  rt::LogCapture log;
  // Calls the audio directly, since the fixture's helper would first move the root to the title,
  // where the buttons are.
  audio.enterTitle();  // still on the boot frame: no buttons yet
  audio.play(Sfx::bubblesound);
  // The stop still happens, but without the buttons no music starts and the effect stays silent.
  EXPECT_THAT(heard(), ElementsAre("stopAll"));
  EXPECT_TRUE(log.contains("[audio] no clip snd_mc on the root"));
  EXPECT_TRUE(log.contains("[audio] no clip snd_mc1 on the root"));

  std::shared_ptr<rt::Clip> gone = library.createClip("root");
  // Standing on the title, this root has its buttons, so its disappearance is the one thing that
  // can go wrong.
  gone->gotoAndStop("startpage");
  GameAudio orphan(sound, gone);
  // Drops the test's hold on the root. The audio does not keep it alive, so the calls below have
  // to notice that it is gone.
  gone.reset();
  orphan.enterTitle();
  orphan.play(Sfx::bubblesound);
  orphan.enterScene();
  orphan.activateSound(false);
  EXPECT_THAT(heard(), ElementsAre("stopAll"));
  EXPECT_TRUE(log.contains("[audio] the root is gone"));
}

}  // namespace
}  // namespace shell
