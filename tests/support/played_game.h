#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/driver/json_values.h"
#include "app/headless_game.h"
#include "tests/support/temp_folder.h"

namespace app::test {

// The whole game, headless in virtual time, played through its driver as a child plays it:
// taps and drags land at the objects' places on the screen and go through the real hit
// testing. Every command that the driver refuses fails the test.
class PlayedGame {
 public:
  explicit PlayedGame(std::uint64_t seed = 1) {
    Options options;
    options.headless = true;
    options.drive = true;
    options.dataDir = data_.path().string();
    options.lang = "en-US";
    options.seed = seed;
    game_ = std::make_unique<HeadlessGame>(options);
    EXPECT_TRUE(game_->started());
  }

  // The answer to `command`; a refusal fails the test.
  Json send(const Json& command) {
    Json reply = Json::parse(game_->driver()->answer(command.dump()), nullptr, false);
    EXPECT_TRUE(reply.is_object() && reply.value("ok", false))
        << command.dump() << " -> " << reply.dump();
    return reply;
  }

  Json state() { return send({{"cmd", "state"}}); }
  std::string scene() {
    const Json label = state()["label"];
    return label.is_string() ? label.get<std::string>() : "";
  }
  Json flag(std::string_view name) { return state()["flags"][std::string(name)]; }
  bool pointerVisible() { return state()["pointer"]["visible"].get<bool>(); }
  void advance(int ms) { send({{"cmd", "advance"}, {"ms", ms}}); }

  Json get(std::string_view path) { return send({{"cmd", "get"}, {"path", path}}); }
  bool exists(std::string_view path) { return get(path)["exists"].get<bool>(); }
  int frame(std::string_view path) { return get(path)["frame"].get<int>(); }
  bool visible(std::string_view path) { return get(path)["visible"].get<bool>(); }
  double x(std::string_view path) { return get(path)["x"].get<double>(); }

  // Presses on the object's middle; answers the path of what was pressed.
  std::string press(std::string_view path) {
    return target(send({{"cmd", "press"}, {"path", path}}));
  }
  // Moves the finger to the object's middle in a few steps, as a finger slides.
  std::string move(std::string_view path) {
    return target(send({{"cmd", "move"}, {"path", path}, {"steps", 4}}));
  }
  std::string moveTo(double x, double y) {
    return target(send({{"cmd", "move"}, {"x", x}, {"y", y}, {"steps", 4}}));
  }
  void release() { send({{"cmd", "release"}}); }
  void tap(std::string_view path) {
    press(path);
    release();
  }
  // Where the object's middle is now, to come back to after it has gone or changed.
  std::pair<double, double> middle(std::string_view path) {
    const Json box = get(path)["bounds"];
    return {(box[0].get<double>() + box[2].get<double>()) / 2,
            (box[1].get<double>() + box[3].get<double>()) / 2};
  }
  // A tap at a place on the screen.
  void tapAt(std::pair<double, double> place) {
    send({{"cmd", "press"}, {"x", place.first}, {"y", place.second}});
    release();
  }
  // Takes what is at `from` and lets it go over `to`.
  void drag(std::string_view from, std::string_view to) {
    press(from);
    move(to);
    release();
  }

  // The sound events since the last call: {t, op, asset, slot, repeat}.
  std::vector<Json> sounds() {
    const Json reply = send({{"cmd", "sounds"}});
    return reply["events"].get<std::vector<Json>>();
  }
  // The assets played since the last call, in order.
  std::vector<std::string> played() {
    std::vector<std::string> assets;
    for (const auto& event : sounds())
      if (event.value("op", "") == "play") assets.push_back(event.value("asset", ""));
    return assets;
  }

  // Through the boot and the title onto the level map.
  void toMap() {
    advance(7000);
    tap("playbut");
    EXPECT_EQ(scene(), "menuPage");
    advance(1500);
  }
  // Straight into `scene`, as the scene before it leads there.
  void enter(std::string_view scene) {
    if (const auto root = game_->shell().kit()->root().root()) root->gotoAndStop(scene);
  }

  HeadlessGame& game() { return *game_; }

 private:
  static std::string target(const Json& reply) {
    return reply["target"].is_string() ? reply["target"].get<std::string>() : "";
  }

  rt::test::TempFolder data_;
  std::unique_ptr<HeadlessGame> game_;
};

}  // namespace app::test
