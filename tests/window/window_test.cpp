// The window under a virtual X server: it opens, shows the stage stretched over it, turns the
// desktop's input into the game's, and closes.
#include "runtime/window/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/shape.h"
#include "runtime/window/device_keys.h"
#include "runtime/window/window_input.h"

namespace rt {
namespace {

// The view takes the stage's size, then the window's. Each axis scales on its own: x by 1280/640 =
// 2 and y by 720/720 = 1, so (320, 360) becomes (640, 360). Fractions are taken of the stage,
// whatever the window's size: 0.25 of 720 is 180.
TEST(StageView, StretchesTheStageOverTheWholeWindow) {
  const StageView view{1280, 720, 640, 720};
  EXPECT_EQ(view.toStage({320, 360}).x, 640);
  EXPECT_EQ(view.toStage({320, 360}).y, 360);
  EXPECT_EQ(view.toStage({640, 720}).x, 1280);
  EXPECT_EQ(view.fractionToStage(0.5, 0.25).y, 180);
}

// Several desktop keys may stand for one device key, as Escape and the back key do. An empty
// result marks a key that belongs to the keyboard and has no device counterpart.
TEST(DeviceKeys, DesktopKeysAreTheDeviceKeysAndTheKeyboardsOwnAreNone) {
  const struct {
    SDL_Keycode desktop;
    std::optional<Key> device;
  } cases[] = {
      {SDLK_ESCAPE, Key::Back},    {SDLK_AC_BACK, Key::Back},     {SDLK_MENU, Key::Menu},
      {SDLK_F10, Key::Menu},       {SDLK_APPLICATION, Key::Menu}, {SDLK_AC_SEARCH, Key::Search},
      {SDLK_VOLUMEUP, Key::Other}, {SDLK_VOLUMEDOWN, Key::Other}, {SDLK_a, std::nullopt},
      {SDLK_RETURN, std::nullopt}, {SDLK_5, std::nullopt},        {SDLK_LEFT, std::nullopt},
      {SDLK_F11, std::nullopt},    {SDLK_SPACE, std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(deviceKey(c.desktop), c.device) << SDL_GetKeyName(c.desktop);
}

class WindowTest : public ::testing::Test {
 protected:
  // Runs once, before the first fixture is built, because the window is a member and is already
  // opened by the fixture's constructor.
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  // No SDL_Quit: it would unload the X libraries before the leak check could name them.

  // Hands every queued event to the input, as the loop does.
  void pump() {
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event))
      input.handle(event);
  }
  void push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    // A result of 1 means the event was queued. A failed ASSERT leaves only this helper, so the
    // test itself would go on.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  // The position is in window coordinates, as SDL reports it; turning it into a stage position is
  // what the tests check.
  SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window.id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window.id();
    event.window.event = what;
    return event;
  }

  Runtime runtime;
  Window window{"Brisolde test", 1280, 720};
  // Declared last because it is built from the window and the runtime; it is also destroyed before
  // them.
  WindowInput input{window, runtime};
};

TEST_F(WindowTest, ShowsTheStageStretchedOverTheWindow) {
  ASSERT_TRUE(window.ok());
  // Left half red, right half blue.
  std::vector<std::uint32_t> stage(1280 * 720);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x)
      stage[y * 1280 + x] = x < 640 ? 0xFFFF0000 : 0xFF0000FF;
  // The second argument is the length of a row in bytes: 1280 pixels of 4 bytes, or 5120.
  window.present(reinterpret_cast<const std::uint8_t*>(stage.data()), 1280 * 4);
  std::vector<std::uint32_t> shown(1280 * 720);
  ASSERT_TRUE(window.readBack(shown.data(), 1280, 720));
  // Row 360, column 100 lies in the red half and column 1200 in the blue, both far from the seam
  // at 640 where scaling could blend them. The mask drops the alpha byte.
  EXPECT_EQ(shown[360 * 1280 + 100] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shown[360 * 1280 + 1200] & 0xFFFFFF, 0x0000FFu);
}

TEST_F(WindowTest, PressesLandWhereTheyAreOnTheStretchedStage) {
  ASSERT_TRUE(window.ok());
  auto target = runtime.stage().addChild(
      std::make_shared<Shape>(Shape::Kind::Rectangle, Rect{0, 0, 100, 100}));
  // With its 100 by 100 rectangle the target covers 1000 to 1100 across and 500 to 600 down, so
  // (1050, 550) is its centre.
  target->setX(1000);
  target->setY(500);
  int presses = 0;
  target->addEventListener(events::press, "count", [&](Event&) { ++presses; });

  // Half as wide and half as high: the stage's (1050, 550) is at the window's (525, 275).
  SDL_SetWindowSize(SDL_GetWindowFromID(window.id()), 640, 360);
  // The new size must be taken in before the clicks are sent. At the old scale of 1, a click at
  // (525, 275) would miss the target.
  pump();
  ASSERT_EQ(window.view().windowWidth, 640);
  push(mouseButton(SDL_MOUSEBUTTONDOWN, 525, 275));
  push(mouseButton(SDL_MOUSEBUTTONUP, 525, 275));
  pump();
  EXPECT_EQ(presses, 1);
  EXPECT_DOUBLE_EQ(runtime.pointer().position().x, 1050);
  EXPECT_DOUBLE_EQ(runtime.pointer().position().y, 550);

  push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));  // the stage's (200, 200): nothing there
  pump();
  EXPECT_EQ(presses, 1);
}

TEST_F(WindowTest, FocusKeysAndClosingReachTheGame) {
  ASSERT_TRUE(window.ok());
  std::vector<std::string> seen;
  // One list collects the three event types, so the final comparison checks their order as well as
  // their arrival.
  for (const auto type : {events::activate, events::deactivate, events::exiting})
    runtime.app().addEventListener(type, "seen", [&seen](Event& e) { seen.push_back(e.type()); });
  std::vector<Key> keys;
  runtime.app().addEventListener(events::keyDown, "keys", [&](Event& e) {
    // The cast relies on this listener being registered for keyDown alone.
    keys.push_back(static_cast<KeyEvent&>(e).key());
    e.preventDefault();  // the back key would end the app
  });

  push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  // One event serves for the three keys: push takes it by value, so changing the symbol afterwards
  // does not touch those already queued.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = window.id();
  key.key.keysym.sym = SDLK_ESCAPE;
  push(key);
  key.key.keysym.sym = SDLK_F10;
  push(key);
  key.key.keysym.sym = SDLK_q;  // the keyboard's own keys reach no one
  push(key);
  pump();
  EXPECT_EQ(keys, (std::vector<Key>{Key::Back, Key::Menu}));
  // Checked before the close event is pushed, to show that losing focus and pressing the back key
  // did not close the window.
  EXPECT_FALSE(input.closed());

  push(windowEvent(SDL_WINDOWEVENT_CLOSE));
  pump();
  EXPECT_TRUE(input.closed());
  EXPECT_TRUE(runtime.app().exitRequested());
  // The order follows the queue: focus lost, focus gained, then the close request, which also
  // makes the app report that an exit was asked for.
  EXPECT_EQ(seen, (std::vector<std::string>{std::string(events::deactivate),
                                            std::string(events::activate),
                                            std::string(events::exiting)}));
}

}  // namespace
}  // namespace rt
