/*
 * Notes each type and name it registers on the stage, so that remove() takes back those and leaves
 * other handlers alone.
 */
#include "shell/toolkit/stage_handlers.h"

#include <algorithm>

namespace shell {

void StageHandlers::on(std::string_view type, std::string_view name, rt::Listener listener) {
  stage_.removeEventListener(type, name);
  stage_.addEventListener(type, name, std::move(listener));
  const std::pair<std::string, std::string> entry{std::string(type), std::string(name)};
  // A replaced handler is already listed; keeping the pair once spares remove() a second call for
  // it.
  if (std::find(registered_.begin(), registered_.end(), entry) == registered_.end())
    registered_.push_back(entry);
}

void StageHandlers::remove() {
  for (const auto& [type, name] : registered_)
    stage_.removeEventListener(type, name);
  registered_.clear();
}

}  // namespace shell
