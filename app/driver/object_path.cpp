/*
 * Turns dotted instance names into display objects and back. findByPath picks the stage or the
 * root timeline as the starting point and leaves the search to it; pathOf climbs the parents and
 * writes the names it meets.
 */
#include "app/driver/object_path.h"

#include <vector>

namespace app {
namespace {

constexpr std::string_view kStagePrefix = "stage.";

}  // namespace

rt::DisplayObject* findByPath(rt::Stage& stage, std::string_view path) {
  if (path == "stage") return &stage;
  if (path.starts_with(kStagePrefix)) {
    path.remove_prefix(kStagePrefix.size());
    return stage.find(path).get();
  }
  const rt::Clip* root = stage.root();
  return root ? root->find(path).get() : nullptr;
}

std::optional<std::string> pathOf(const rt::Stage& stage, const rt::DisplayObject& object) {
  if (object.stage() != &stage) return std::nullopt;
  // From the object up to the root or the stage, innermost first.
  std::vector<const rt::DisplayObject*> chain;
  const rt::DisplayObject* top = &object;
  for (; top != &stage && top != stage.root(); top = top->parent())
    chain.push_back(top);
  std::string path = top == &stage ? "stage" : "";
  // Goes from the outermost object inwards and stops at the first unnamed one: basketMc, an
  // unnamed clip, then things3 gives "basketMc".
  for (auto at = chain.rbegin(); at != chain.rend() && !(*at)->name().empty(); ++at)
    path += (path.empty() ? "" : ".") + (*at)->name();
  if (path.empty() || path == "stage") return std::nullopt;
  return path;
}

}  // namespace app
