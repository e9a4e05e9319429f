#include "app/sample_scene.h"

#include <chrono>

#include "runtime/container.h"
#include "runtime/picture.h"
#include "runtime/shape.h"

namespace app {

namespace {

using namespace std::chrono_literals;

constexpr double tableTop = 560;
constexpr double rollLeft = 700;
constexpr double rollRight = 1180;

std::shared_ptr<rt::Picture> picture(rt::Container& parent, const SampleParts& parts,
                                     const std::string& source, double x, double y) {
  const auto box = parts.pictureBox(source);
  auto shown = parent.addChild(std::make_shared<rt::Picture>(source, box.value_or(rt::Rect{})));
  shown->setName(source.substr(0, source.find('.')));
  shown->setX(x);
  shown->setY(y);
  return shown;
}

std::shared_ptr<rt::TextField> caption(rt::Container& parent, const SampleParts& parts,
                                       std::string text, double y, double size,
                                       std::uint32_t color) {
  auto field = parent.addChild(std::make_shared<rt::TextField>(1240, size * 1.6));
  field->setMeasurer(parts.text);
  field->setFormat({.size = size, .bold = true, .color = color, .align = rt::TextAlign::Centre});
  field->setText(std::move(text));
  field->setX(20);
  field->setY(y);
  field->setMouseEnabled(false);
  return field;
}

void roll(rt::Runtime& runtime, std::weak_ptr<rt::DisplayObject> tomato, double to) {
  runtime.tweener().tween(tomato, rt::Axis::X, to, 3s, 400ms, [&runtime, tomato, to] {
    roll(runtime, tomato, to == rollRight ? rollLeft : rollRight);
  });
}

}  // namespace

void buildSampleScene(rt::Runtime& runtime, SampleParts parts) {
  auto& stage = runtime.stage();
  stage.addChild(std::make_shared<rt::Shape>(rt::Shape::Kind::Rectangle,
                                             rt::Rect{0, 0, 1280, tableTop}, 0xFFF1D6));
  stage.addChild(std::make_shared<rt::Shape>(rt::Shape::Kind::Rectangle,
                                             rt::Rect{0, tableTop, 1280, 720}, 0xE3A765));
  stage.addChild(std::make_shared<rt::Shape>(rt::Shape::Kind::Rectangle,
                                             rt::Rect{0, tableTop, 1280, tableTop + 14}, 0xC9803F));
  // A kitchen window, see-through enough to tell the wall behind it.
  picture(stage, parts, "window.svg", 800, 200)->setAlpha(0.85);

  caption(stage, parts, "Lasagna! · Лазанья · Λαζάνια · لازانيا · ลาซานญ่า · लज़ान्या", 40, 40,
          0x8A3A12);
  caption(stage, parts, "千层面 · ラザニア · 라자냐 · Lasaña · Lasagne", 112, 40, 0x8A3A12);

  auto pot = picture(stage, parts, "pot.svg", 60, tableTop - 290);
  pot->setScaleX(1.25);
  pot->setScaleY(1.25);
  auto dish = picture(stage, parts, "lasagna.svg", 440, tableTop - 250);
  dish->setScaleX(1.15);
  dish->setScaleY(1.15);
  dish->setRotation(-3);

  // The tomato rolls back and forth, turning about its middle; a tap makes it hop with a pop.
  auto tomato = stage.addChild(std::make_shared<rt::Container>());
  tomato->setName("tomato");
  auto skin = picture(*tomato, parts, "tomato.svg", 0, 0);
  if (const auto box = skin->localBox()) {
    skin->setX(-box->centre().x);
    skin->setY(-box->centre().y);
  }
  tomato->setMouseChildren(false);
  tomato->setButtonMode(true);
  tomato->setX(rollLeft);
  tomato->setY(tableTop - 75);
  std::weak_ptr<rt::DisplayObject> weakTomato = tomato;
  roll(runtime, weakTomato, rollRight);
  tomato->addEventListener(
      rt::events::enterFrame, "roll", [weakTomato, last = rollLeft](rt::Event&) mutable {
        if (auto t = weakTomato.lock()) {
          t->setRotation(t->rotation() + (t->x() - last) * 0.88);  // turns as far as it rolls
          last = t->x();
        }
      });
  auto& sound = parts.sound;
  tomato->addEventListener(rt::events::press, "hop", [&runtime, &sound, weakTomato](rt::Event&) {
    sound.play("btns");
    runtime.tweener().tween(
        weakTomato, rt::Axis::Y, tableTop - 215, 250ms, 0ms, [&runtime, weakTomato] {
          runtime.tweener().tween(weakTomato, rt::Axis::Y, tableTop - 75, 500ms);
        });
  });
}

}  // namespace app
