// The sample kitchen as a player meets it: the tomato rolls, and a tap on it pops and hops.
#include "app/sample_scene.h"

#include <gtest/gtest.h>

#include <chrono>

#include "app/options.h"
#include "runtime/clip.h"
#include "runtime/sound/recording_sound.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

using namespace std::chrono_literals;

// The body of the constructor runs after every member below is built, so the runtime, the sound
// folder, the sound recorder and the library are ready for it. GoogleTest builds a new fixture for
// each test.
class SampleSceneTest : public ::testing::Test {
 protected:
  SampleSceneTest() {
    sounds.write("btns.wav", std::string(44, '\0'));  // unreadable: the tap still asks for it
    library.add("Tomato", rt::ShapeArt{rt::Shape::Kind::Ellipse, {-60, -60, 60, 60}, 0xE53935, 1});
    // A clip of one frame: the tomato is placed at (700, 500) and its ellipse reaches 60 units
    // each way from there.
    library.add("SampleKitchen",
                rt::Timeline{1, {}, {}, {{"tomato", "Tomato", 1, 1, {.x = 700, .y = 500}, {}}}});
    // Both symbols must be added before linking, because SampleKitchen refers to Tomato by name.
    EXPECT_TRUE(library.link().empty());
    // Binding comes before createClip, so the clip made on the next line is one of a symbol that
    // is already bound.
    bindSampleKitchen(library, runtime, sound);
    kitchen = library.createClip("SampleKitchen", &runtime.stage());
  }

  // Declared before sound, whose initialiser takes this runtime's clock; sounds must come before
  // it too, for its path.
  rt::Runtime runtime;
  rt::test::TempFolder sounds;
  rt::RecordingSound sound{runtime.clock(), sounds.path()};
  rt::Library library;
  std::shared_ptr<rt::Clip> kitchen;
};

TEST_F(SampleSceneTest, TheTomatoRollsAndATapMakesItPopAndHop) {
  auto tomato = kitchen->childByName("tomato");
  ASSERT_TRUE(tomato);
  const double start = tomato->x();
  runtime.advance(1s);
  EXPECT_GT(tomato->x(), start);
  EXPECT_NE(tomato->rotation(), 0);

  const auto restingY = tomato->y();
  // The local point (0, 0) is the middle of the ellipse, so converting it finds the tomato
  // wherever the first second has rolled it.
  runtime.pointer().moveTo(tomato->localToGlobal({0, 0}));
  EXPECT_EQ(runtime.pointer().cursor(), rt::Cursor::Hand);
  // Drops what was recorded so far, so the count of one below belongs to the tap alone.
  sound.takeEvents();
  runtime.pointer().press();
  runtime.pointer().release();
  const auto events = sound.takeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].asset, "btns");

  runtime.advance(250ms);
  // Y grows downwards, so a hop makes it smaller: a quarter of a second after the tap the tomato
  // is more than 100 units up.
  EXPECT_LT(tomato->y(), restingY - 100);
  runtime.advance(1s);
  EXPECT_DOUBLE_EQ(tomato->y(), restingY);
}

TEST(Options, ReadTheCommandLineAndRefuseWhatTheyDoNotKnow) {
  std::string error;
  const auto options = parseOptions({"--headless", "--seconds", "1.5", "--stage", "800x600",
                                     "--lang", "pt_BR", "--data-dir", "/tmp/d", "--seed", "7"},
                                    error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.seconds, 1.5);
  EXPECT_EQ(options.stageWidth, 800);
  EXPECT_EQ(options.stageHeight, 600);
  EXPECT_EQ(options.lang, "pt_BR");
  EXPECT_EQ(options.seed, 7u);

  // Only the message is compared here; the options that come back from a refused command line are
  // ignored.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } bad[] = {{{"--fly"}, "unknown option --fly"},
             {{"--seconds"}, "--seconds needs a value"},
             {{"--seconds", "soon"}, "--seconds needs a number of seconds, not soon"},
             {{"--stage", "800"}, "--stage needs a size such as 1280x720, not 800"},
             {{"--stage", "0x600"}, "--stage needs a size such as 1280x720, not 0x600"},
             {{"--seed", "-1"}, "--seed needs a whole number, not -1"}};
  for (const auto& c : bad) {
    std::string problem;
    parseOptions(c.args, problem);
    EXPECT_EQ(problem, c.error);
  }
}

}  // namespace
}  // namespace app
