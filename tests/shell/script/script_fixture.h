// A small game for the scene language's tests: a root whose "page2" holds a guide of three
// zones, an item, a switch and the scene's menu button, and a test scene written in rows on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/sound/recording_sound.h"
#include "shell/game_shell.h"

namespace shell::testing {

// The root's labels, from frame 2.
inline const std::vector<std::string> sceneLabels = {"startpage", "menuPage", "page1", "page11",
                                                     "page12",    "page13",   "page2", "page3",
                                                     "finalPage", "dummyPage"};

// A test calls build first and enter after it: root is null until build has created it, and the
// helpers below read through root without a check.
class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest() {
    library.add("Square", rt::ShapeArt{rt::Shape::Kind::Rectangle, {-30, -30, 30, 30}});
    library.add("Dot", rt::ShapeArt{rt::Shape::Kind::Rectangle, {-5, -5, 5, 5}});
    // The third field lists the frames on which a clip stops by itself. The Button rests on frame
    // 1, and its frame 2 is reached only when something sends it there.
    library.add("Button", rt::Timeline{2, {}, {1}, {{"face", "Square", 1, 2, {}, {}}}});
    library.add(
        "Item",
        rt::Timeline{
            3, {}, {1}, {{"face", "Square", 1, 3, {}, {}}, {"lid", "Dot", 1, 3, {.y = -20}, {}}}});
    // Frame N + 1 holds zone hitEcN.
    library.add("Guide", rt::Timeline{4,
                                      {},
                                      {1},
                                      {{"hitEc1", "Square", 2, 2, {.x = 100, .y = 100}, {}},
                                       {"hitEc2", "Square", 3, 3, {.x = 500, .y = 100}, {}},
                                       {"hitEc3", "Square", 4, 4, {.x = 900, .y = 100}, {}}}});
    // Only frame 1 is a resting frame, so once the Blinker is set playing it leaves it and is seen
    // as playing, which is how the tests tell a move rule that ran.
    library.add("Blinker", rt::Timeline{5, {}, {1}, {{"face", "Dot", 1, 5, {}, {}}}});
    std::vector<int> everyFrame;  // the cursor rests on whatever it shows
    for (int frame = 1; frame <= 185; ++frame)
      everyFrame.push_back(frame);
    library.add("DragCursor",
                rt::Timeline{185, {}, everyFrame, {{"hitMc", "Dot", 1, 185, {}, {}}}});
    // Frame 1 is the boot frame and has no label, hence the shift by two: "startpage" at index 0
    // gets frame 2, and "page2" at index 6 gets frame 8, the frame on which the root below places
    // the scene's objects.
    std::vector<rt::FrameLabel> labels;
    for (std::size_t i = 0; i < sceneLabels.size(); ++i)
      labels.push_back({sceneLabels[i], static_cast<int>(i) + 2});
    // Ten labels and the boot frame make eleven frames, each a resting one. Adding a label to
    // sceneLabels moves those after it, so this count, the list of rests and the 8s of page2's
    // objects have to follow.
    library.add("root", rt::Timeline{11,
                                     labels,
                                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                     {
                                         {"arrowMc", "Guide", 8, 8, {}, {}},
                                         {"itemMc1", "Item", 8, 8, {.x = 300, .y = 400}, {}},
                                         {"switchMc", "Button", 8, 8, {.x = 640, .y = 600}, {}},
                                         {"blinker", "Blinker", 8, 8, {.x = 40, .y = 680}, {}},
                                         {"menuBut5", "Button", 8, 8, {.x = 1200, .y = 680}, {}},
                                         {"snd_mc", "Button", 2, 11, {.x = 1148, .y = 58}, {}},
                                         {"snd_mc1", "Button", 2, 11, {.x = 1232, .y = 58}, {}},
                                         {"dragMc", "DragCursor", 1, 11, {}, {}},
                                     }});
  }

  // Adds `scene` to the shell, binds and builds the root, resting on its boot frame.
  template <class Scene>
  Scene& build() {
    auto owned = std::make_unique<Scene>(shell);
    // The reference is taken before ownership moves to the shell. It stays good because moving the
    // unique_ptr does not move the scene, and it lasts as long as the shell keeps the scene.
    Scene& scene = *owned;
    shell.add(std::move(owned));
    // The scene has to be in the shell before bind, and the library bound and linked before the
    // root is created from it.
    shell.bind(library);
    const auto problems = library.link();
    EXPECT_TRUE(problems.empty()) << problems.front();
    root = library.createClip("root");
    runtime.stage().setRoot(root);
    shell.attach(root, library);
    return scene;
  }

  void enter(std::string_view label) { root->gotoAndStop(label); }
  std::shared_ptr<rt::DisplayObject> at(std::string_view path) const { return root->find(path); }
  // The path has to name a clip that stands on the root's current frame: find yields nothing for
  // one that does not, and the result is dereferenced at once.
  rt::Clip& clip(std::string_view path) const { return *at(path)->asClip(); }
  // Frame 1 is the empty cursor, so 1 means that nothing is carried, and a higher number is the
  // item itself.
  int carried() const { return clip("dragMc").currentFrame(); }

  // A finger on the object's middle, or at a point.
  void pressOn(std::string_view path) {
    runtime.pointer().moveTo(at(path)->bounds()->centre());
    runtime.pointer().press();
  }
  void moveTo(rt::Point point) { runtime.pointer().moveTo(point); }
  void releaseAt(rt::Point point) {
    // The move comes first, so the move rules run at this point before the release is judged
    // there.
    runtime.pointer().moveTo(point);
    runtime.pointer().release();
  }

  // The order of these members matters: sound takes the runtime's clock and shell is built on
  // both, so they are constructed before it and destroyed after it.
  rt::Runtime runtime;
  rt::RecordingSound sound{runtime.clock(), std::string(BRISOLDE_ASSETS_DIR) + "/sounds"};
  GameShell shell{runtime, sound};
  rt::Library library;
  std::shared_ptr<rt::Clip> root;
};

}  // namespace shell::testing
