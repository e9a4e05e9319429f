// The boot as a player sees it: the preloader counts four seconds' worth of frames, then the
// title follows at the first tick of a one-second interval.
#include "shell/boot.h"

#include <gtest/gtest.h>

#include <chrono>

#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/runtime.h"

namespace shell {
namespace {

using namespace std::chrono_literals;

class BootTest : public ::testing::Test {
 protected:
  BootTest() {
    library.add("Bar", rt::ShapeArt{rt::Shape::Kind::Rectangle, {0, 0, 400, 20}, 0x00C26F, 1});
    library.add("LoadBar", rt::Timeline{1, {}, {}, {{"bar", "Bar", 1, 1, {}, {}}}});
    library.add("Percent", rt::TextArt{.text = "Loading"});
    library.add("root", rt::Timeline{11,
                                     {{"startpage", 2}, {"menuPage", 3}},
                                     {2},
                                     {{"Loader_txt", "Percent", 1, 1, {}, {}},
                                      {"loadbar", "LoadBar", 1, 1, {}, {}}}});
    EXPECT_TRUE(library.link().empty());
    bindBoot(library, runtime,
             {.stringTable = [this] { order.push_back("strings"); },
              .leaveDialog = [this] { order.push_back("leave"); }});
    root = std::dynamic_pointer_cast<rt::Clip>(rt::Symbol::build(library.find("root")));
    runtime.stage().setRoot(root);
    root->runFirstFrameActions();
  }

  std::string percent() { return static_cast<rt::TextField&>(*root->find("Loader_txt")).text(); }
  double bar() { return root->find("loadbar.bar")->scaleX(); }

  rt::Runtime runtime;
  rt::Library library;
  std::shared_ptr<rt::Clip> root;
  std::vector<std::string> order;
};

TEST_F(BootTest, SetsUpTheStageTheFlagsAndTheHooksInOrder) {
  EXPECT_EQ(order, (std::vector<std::string>{"strings", "leave"}));
  EXPECT_EQ(runtime.stage().scaleMode(), rt::StageScaleMode::ExactFit);
  EXPECT_EQ(runtime.stage().displayState(), rt::DisplayState::FullScreenInteractive);
  EXPECT_FALSE(root->isPlaying());
  EXPECT_TRUE(root->vars().flag("preloaderActive"));
  EXPECT_EQ(root->vars().number("interstialSkip"), 1);
  EXPECT_EQ(percent(), "");
  EXPECT_EQ(bar(), 0);
}

TEST_F(BootTest, CountsFromTheFirstTickAndHandsOverASecondAfterTheBarIsFull) {
  runtime.runNextFrame();
  EXPECT_EQ(percent(), "0%");  // one frame of 120 counted
  runtime.runUntil(rt::TimePoint(2s));
  EXPECT_EQ(percent(), "50%");
  EXPECT_DOUBLE_EQ(bar(), 0.5);

  runtime.runUntil(runtime.frameTime(119));
  EXPECT_EQ(percent(), "99%");
  runtime.runNextFrame();  // frame 120, at 4 s
  EXPECT_EQ(percent(), "100%");
  EXPECT_DOUBLE_EQ(bar(), 1);
  runtime.runUntil(rt::TimePoint(4999ms));
  EXPECT_EQ(percent(), "100%");  // it stops counting
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_TRUE(root->vars().flag("preloaderActive"));

  // The interval's first tick lets the root play on, and the frame due at that moment shows
  // the title: five seconds after boot.
  runtime.runUntil(rt::TimePoint(5000ms));
  EXPECT_FALSE(root->vars().flag("preloaderActive"));
  EXPECT_EQ(root->currentLabel(), "startpage");
}

TEST_F(BootTest, WaitsWhileTheGateIsClosed) {
  root->vars().set("interstialSkip", 0);
  runtime.runUntil(rt::TimePoint(8s));
  EXPECT_EQ(root->currentFrame(), 1);
  EXPECT_TRUE(root->vars().flag("preloaderActive"));
  root->vars().set("interstialSkip", 1);
  runtime.runUntil(rt::TimePoint(9100ms));
  EXPECT_EQ(root->currentLabel(), "startpage");
}

}  // namespace
}  // namespace shell
