/*
 * Brings the sample kitchen's tomato to life. A frame action on the symbol's first frame starts an
 * endless roll and adds two listeners: one turns the tomato to match its travel, the other makes
 * it hop when pressed. Rolling moves only X and hopping only Y, so both can go on at once. The
 * callbacks hold the tomato weakly and do not keep it alive after its scene has gone.
 */
#include "app/sample_scene.h"

#include <chrono>

#include "runtime/clip.h"

namespace app {

namespace {

using namespace std::chrono_literals;

constexpr double rollLeft = 930;
constexpr double rollRight = 1180;
constexpr double hopHeight = 140;
// One pixel of travel turns it by 180 / (pi × 65), about 0.88 degrees, so the 250 pixels from end
// to end turn it by 220.
constexpr double degreesPerPixel = 0.88;  // a tomato of 65 pixels' radius turns as it rolls

// Each finished tween starts the next towards the other end. The exact comparison of doubles holds
// because `to` is only ever one of the two constants.
void roll(rt::Runtime& runtime, std::weak_ptr<rt::DisplayObject> tomato, double to) {
  runtime.tweener().tween(tomato, rt::Axis::X, to, 3s, 400ms, [&runtime, tomato, to] {
    roll(runtime, tomato, to == rollRight ? rollLeft : rollRight);
  });
}

// Up in 250 ms and down in 500 ms. The landing height is passed in and not read from the tomato,
// so a tap in mid-air still brings it down to the table.
void hop(rt::Runtime& runtime, std::weak_ptr<rt::DisplayObject> tomato, double restingY) {
  runtime.tweener().tween(tomato, rt::Axis::Y, restingY - hopHeight, 250ms, 0ms,
                          [&runtime, tomato, restingY] {
                            runtime.tweener().tween(tomato, rt::Axis::Y, restingY, 500ms);
                          });
}

}  // namespace

std::vector<rt::ArtExpectation> sampleKitchenArt() {
  return {{.symbol = "SampleKitchen", .path = "tomato"},
          {.symbol = "root", .path = "sampleMc", .frame = "1"}};
}

void bindSampleKitchen(rt::Library& library, rt::Runtime& runtime, rt::SoundOutput& sound) {
  library.bindFrameAction("SampleKitchen", 1, [&runtime, &sound](rt::Clip& kitchen) {
    const auto tomato = kitchen.childByName("tomato");
    if (!tomato) return;
    tomato->setButtonMode(true);
    const std::weak_ptr<rt::DisplayObject> weak = tomato;
    roll(runtime, weak, rollRight);
    // `last` lives in the listener from frame to frame. The turn follows the distance really
    // moved, so it reverses by itself on the way back.
    tomato->addEventListener(rt::events::enterFrame, "roll",
                             [weak, last = tomato->x()](rt::Event&) mutable {
                               if (const auto t = weak.lock()) {
                                 t->setRotation(t->rotation() + (t->x() - last) * degreesPerPixel);
                                 last = t->x();
                               }
                             });
    // The resting height is captured now, before a hop can have changed it.
    tomato->addEventListener(rt::events::press, "hop",
                             [&runtime, &sound, weak, restingY = tomato->y()](rt::Event&) {
                               sound.play("btns");
                               hop(runtime, weak, restingY);
                             });
  });
}

}  // namespace app
