#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/event_dispatcher.h"
#include "runtime/stage.h"

namespace shell {

// A scene's stage-wide handlers (press, release, pointer move), registered under their own
// names and removed together when the scene is left by its own controls. Registering a name
// again replaces it, so re-entering a scene never doubles a handler.
class StageHandlers {
 public:
  // `stage` must outlive it.
  explicit StageHandlers(rt::Stage& stage) : stage_(stage) {}

  // Registers `listener` for `type` anywhere on the stage as `name`.
  void on(std::string_view type, std::string_view name, rt::Listener listener);
  // Removes every handler registered through it.
  void remove();

 private:
  rt::Stage& stage_;
  std::vector<std::pair<std::string, std::string>> registered_;
};

}  // namespace shell
