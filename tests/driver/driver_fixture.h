#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/driver/driver.h"
#include "app/driver/json_values.h"
#include "app/driver/log_tap.h"
#include "runtime/debug_log.h"
#include "runtime/library.h"
#include "runtime/render/renderer.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/runtime.h"
#include "runtime/sound/recording_sound.h"
#include "runtime/text/pango_text.h"
#include "tests/sound/test_sounds.h"
#include "tests/support/art.h"
#include "tests/support/temp_folder.h"

namespace app::test {

using rt::test::child;

// The answer to `line` as JSON; a test fails when it is not one JSON object on one line.
inline Json parsed(const std::string& answer) {
  EXPECT_EQ(answer.find('\n'), std::string::npos) << answer;
  Json reply = Json::parse(answer, nullptr, false);
  EXPECT_TRUE(reply.is_object()) << answer;
  return reply;
}

// Whether `reply` has exactly the fields of `expected`, in any order.
inline bool sameFields(const Json& reply, std::string_view expected) {
  return nlohmann::json::parse(reply.dump()) == nlohmann::json::parse(expected);
}

// The scene of the driver's tests, on a 1280 × 720 stage:
//   root (3 frames, "menu" on 2, "play" on 3, stops on 3)
//     under   100 × 100 at (200, 200)
//     over    100 × 100 at (250, 250), on top of under
//     button  a clip at (20, 20) holding an unnamed 120 × 40 face, in button mode
//     caption a text field at (20, 600): "Hello", 24 px, bold
//     spinner a clip of 4 frames ("turn" on 1, "spin" on 3) at (600, 300) that plays,
//             holding blade, 20 × 20 at (5, 5)
//   stage.dialog  50 × 50 at (1000, 600), above the root
// The sound folder holds click.wav, half a second long.
class DriverTest : public ::testing::Test {
 protected:
  DriverTest() {
    library.add("Root",
                rt::test::timeline(3,
                                   {child("under", "Box", 1, 3, {.x = 200, .y = 200}),
                                    child("over", "Box", 1, 3, {.x = 250, .y = 250}),
                                    child("button", "Button", 1, 3, {.x = 20, .y = 20}),
                                    child("caption", "Caption", 1, 3, {.x = 20, .y = 600}),
                                    child("spinner", "Spinner", 1, 3, {.x = 600, .y = 300})},
                                   {{"menu", 2}, {"play", 3}}, {3}));
    library.add("Box", rt::test::box(100, 100));
    library.add("Button", rt::test::timeline(1, {child("", "Face")}));
    library.add("Face", rt::test::box(120, 40));
    library.add("Caption", rt::TextArt{"Hello", {.size = 24, .bold = true}, 200, 40});
    library.add("Spinner", rt::test::timeline(4, {child("blade", "Blade", 1, 4, {.x = 5, .y = 5})},
                                              {{"turn", 1}, {"spin", 3}}));
    library.add("Blade", rt::test::box(20, 20));
    for (const std::string& problem : library.link())
      ADD_FAILURE() << problem;
    root = library.createClip("Root");
    runtime.stage().setRoot(root);
    root->find("button")->setButtonMode(true);
    dialog = runtime.stage().addChild(
        std::make_shared<rt::Shape>(rt::Shape::Kind::Rectangle, rt::Rect{0, 0, 50, 50}));
    dialog->setName("dialog");
    dialog->setX(1000);
    dialog->setY(600);
  }

  // The answer to `line`, parsed.
  Json send(std::string_view line) { return parsed(driver.answer(line)); }
  rt::DisplayObject& object(std::string_view path) { return *root->find(path); }

  DriverOptions options() {
    return {.screenWidth = 320,
            .screenHeight = 180,
            .sound = &sound,
            .poll = [this] { ++polls; },
            .slots = {.slotOf =
                          [this](rt::SoundOutput::Channel channel) {
                            return channel != 0 && channel == effect ? "sfxChannel" : "";
                          },
                      .playing =
                          [this] {
                            return sound.isSounding(effect) ? std::vector<std::string>{"sfxChannel"}
                                                            : std::vector<std::string>{};
                          }}};
  }

  static std::filesystem::path withSounds(const rt::test::TempFolder& folder) {
    folder.write("sounds/click.wav", rt::test::wavOfSeconds(0.5));
    return folder.path() / "sounds";
  }

  rt::test::TempFolder folder;
  rt::Runtime runtime;
  rt::RecordingSound sound{runtime.clock(), withSounds(folder)};
  rt::SvgPictures pictures{folder.path()};
  rt::PangoText text;
  rt::Renderer renderer{pictures, text};
  rt::Library library;
  std::shared_ptr<rt::Clip> root;
  std::shared_ptr<rt::Shape> dialog;
  rt::SoundOutput::Channel effect = 0;  // the channel the game keeps as "sfxChannel"
  int polls = 0;
  // Made before the driver, so that the driver's log lines come here instead of the terminal.
  rt::LogCapture capture;
  Driver driver{runtime, renderer, options()};
};

}  // namespace app::test
