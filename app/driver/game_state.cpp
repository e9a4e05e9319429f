/*
 * Takes a snapshot of the root timeline, its variables, the clock and the pointer as one JSON
 * object, which the driver's answers merge in after "ok".
 */
#include "app/driver/game_state.h"

#include <variant>

namespace app {
namespace {

Json flagValue(const rt::Variables::Value& value) {
  // The declared Json return type lets both branches share one visitor. A double goes through
  // number(), so 3.0 is written as 3; the other kinds convert as they are.
  return std::visit(
      [](const auto& held) -> Json {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, double>) {
          return number(held);
        } else {
          return held;
        }
      },
      value);
}

}  // namespace

Json gameState(rt::Runtime& runtime) {
  const rt::Clip* root = runtime.stage().root();
  Json flags = Json::object();
  if (root) {
    for (const auto& [name, value] : root->vars().all())
      flags[name] = flagValue(value);
  }
  // An empty label stands for both no root and no label, and becomes null below.
  const std::string_view label = root ? root->currentLabel() : std::string_view();
  const rt::Pointer& pointer = runtime.pointer();
  return {
      {"time", number(runtime.clock().nowMs())},
      {"frame", root ? root->currentFrame() : 0},
      {"label", label.empty() ? Json(nullptr) : Json(label)},
      {"flags", std::move(flags)},
      {"pointer",
       {{"x", number(pointer.position().x)},
        {"y", number(pointer.position().y)},
        {"visible", pointer.visible()}}},
  };
}

}  // namespace app
