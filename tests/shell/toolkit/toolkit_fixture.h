// A small root timeline for the toolkit's tests: boot frame 1, the ten scenes from frame 2,
// the mute buttons, a few scene buttons, the scene wipe, a callback clip and the drag cursor
// with its probe on top.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "shell/toolkit/scene_kit.h"

namespace shell::testing {

// Frames of the ten scenes, from frame 2.
inline int frameOfScene(std::string_view scene) {
  // The position in this list decides the frame: "startpage" at index 0 is frame 2, "page2" at
  // index 6 is frame 8, "dummyPage" at index 9 is frame 11. Moving a name means moving the objects
  // placed on single frames of the root too.
  static const std::vector<std::string_view> labels = {"startpage", "menuPage", "page1", "page11",
                                                       "page12",    "page13",   "page2", "page3",
                                                       "finalPage", "dummyPage"};
  for (size_t i = 0; i < labels.size(); ++i) {
    if (labels[i] == scene) return static_cast<int>(i) + 2;
  }
  // An unknown name gives the boot frame, so a misspelt scene in a test leads to frame 1 without
  // an error.
  return 1;
}

class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() {
    // Hover tests point at an object's own x and y, so the art has to cover its clip's origin.
    library.add("Square", rt::ShapeArt{rt::Shape::Kind::Rectangle, {-30, -30, 30, 30}});
    library.add("Dot", rt::ShapeArt{rt::Shape::Kind::Rectangle, {-5, -5, 5, 5}});
    library.add("Button", rt::Timeline{2, {}, {1}, {{"face", "Square", 1, 2, {}, {}}}});
    library.add("Wipe", rt::Timeline{3, {}, {1}, {{"mask", "Square", 1, 3, {}, {}}}});
    // Unlike the button and the wipe, the bubble lists no stop frame. It rests on frame 1 only
    // after setUpCallbackClip has been applied to it.
    library.add("Bubble", rt::Timeline{4, {}, {}, {{"face", "Dot", 1, 4, {}, {}}}});
    library.add("DragCursor", rt::Timeline{185, {}, {}, {{"hitMc", "Dot", 1, 185, {}, {}}}});
    std::vector<rt::FrameLabel> labels;
    // These names must also be in frameOfScene(), or their label would land on the boot frame.
    for (std::string_view scene : {"startpage", "menuPage", "page1", "page11", "page12", "page13",
                                   "page2", "page3", "finalPage", "dummyPage"}) {
      labels.push_back({std::string(scene), frameOfScene(scene)});
    }
    // The root stops on each of its 11 frames, so time passing never changes the scene; only
    // enter() does. Objects spanning 2 to 11 keep their instance from scene to scene, while
    // menuBut5 and moregames1 exist on page2 (frame 8) alone.
    library.add("root", rt::Timeline{11,
                                     labels,
                                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                                     {
                                         {"maskanim", "Wipe", 2, 11, {.x = 640, .y = 360}, {}},
                                         {"snd_mc", "Button", 2, 11, {.x = 1148, .y = 58}, {}},
                                         {"snd_mc1", "Button", 2, 11, {.x = 1232, .y = 58}, {}},
                                         {"menuBut5", "Button", 8, 8, {.x = 100, .y = 600}, {}},
                                         {"moregames1", "Button", 8, 8, {.x = 300, .y = 600}, {}},
                                         {"nextBut", "Button", 2, 11, {.x = 640, .y = 200}, {}},
                                         {"bubble", "Bubble", 2, 11, {.x = 900, .y = 500}, {}},
                                         {"dragMc", "DragCursor", 1, 11, {}, {}},
                                     }});
  }

  // Links the library, puts the root on the stage, resting on its boot frame, and builds the
  // toolkit on it.
  void build() {
    const auto problems = library.link();
    // The streamed message is evaluated only when the assertion fails, so front() is never called
    // on an empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();
    root = library.createClip("root");
    runtime.stage().setRoot(root);
    kit = std::make_unique<SceneKit>(runtime, root,
                                     ToolkitSounds{.rollSound = [this] { ++rollSounds; },
                                                   .stopWaterChannel = [this] { ++waterStops; }},
                                     [this]() -> const std::vector<std::string>* {
                                       // Looked up by the root's label at each call, so the answer
                                       // follows the scene. The pointer leads into `controls` and
                                       // holds as long as that entry does; a scene without an
                                       // entry, such as page3, gives null.
                                       const auto here =
                                           controls.find(std::string(root->currentLabel()));
                                       return here == controls.end() ? nullptr : &here->second;
                                     });
    // Runs while the root is still on frame 1, before the objects placed from frame 2 on are
    // built.
    kit->install(library);
  }
  // The same, then enters `scene`.
  void start(std::string_view scene = "page2") {
    build();
    enter(scene);
  }

  void enter(std::string_view scene) { root->gotoAndStop(frameOfScene(scene)); }

  std::shared_ptr<rt::DisplayObject> at(std::string_view path) const { return root->find(path); }
  std::shared_ptr<rt::Clip> clipAt(std::string_view path) const {
    auto object = at(path);
    // Shares ownership with the display object but points at its clip side, so holding the result
    // keeps the whole object alive. A path that finds nothing gives null.
    return object ? std::shared_ptr<rt::Clip>(object, object->asClip()) : nullptr;
  }
  // Needs build() first, as the result of the lookup is not checked. dragMc spans all 11 frames,
  // so it is there in every scene.
  rt::Clip& dragMc() const { return *clipAt("dragMc"); }
  rt::Pointer& pointer() { return runtime.pointer(); }

  // Members are destroyed in reverse order, so `kit` goes before the root, the controls, the
  // library and the runtime it was built on. Keep it declared after them.
  rt::Runtime runtime;
  rt::Library library;
  // What carried items give way to, scene by scene, as the scenes declare it.
  std::map<std::string, std::vector<std::string>> controls{
      {"page11", {"moregames2", "menuBut2"}},
      {"page12", {"moregames3", "menuBut4"}},
      {"page13", {"moregames2", "menuBut3"}},
      {"page2", {"moregames1", "menuBut5"}},
  };
  std::shared_ptr<rt::Clip> root;
  std::unique_ptr<SceneKit> kit;
  int rollSounds = 0;
  int waterStops = 0;
};

}  // namespace shell::testing
