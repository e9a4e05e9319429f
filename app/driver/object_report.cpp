/*
 * Builds the JSON description of a display object. reportAt finds the object by its path and adds
 * "exists" to what reportOf reads from the object itself. reportOf writes the fields common to all
 * objects first, then tests for a clip and a text field and adds their own. isReportField checks a
 * name against a fixed list, without any object.
 */
#include "app/driver/object_report.h"

#include <array>

#include "app/driver/object_path.h"
#include "runtime/clip.h"
#include "runtime/container.h"
#include "runtime/text_field.h"

namespace app {
namespace {

// Must hold the same names as the keys written by reportOf and reportAt: a key missing here would
// be reported and yet refused by isReportField.
constexpr std::array kFields = {
    "exists",       "name",          "x",        "y",       "scaleX", "scaleY",
    "rotation",     "alpha",         "visible",  "onStage", "bounds", "buttonMode",
    "mouseEnabled", "mouseChildren", "children", "frame",   "label",  "totalFrames",
    "playing",      "text",          "fontSize", "bold"};

Json boundsOf(const rt::DisplayObject& object) {
  const auto box = object.bounds();
  if (!box) return nullptr;
  return Json::array(
      {number(box->left), number(box->top), number(box->right), number(box->bottom)});
}

}  // namespace

Json reportOf(const rt::DisplayObject& object) {
  const rt::Container* container = object.asContainer();
  Json children = Json::array();
  if (container) {
    // An unnamed child still takes its place in the list, as an empty string, so the length is the
    // number of children.
    for (const auto& child : container->children())
      children.push_back(child->name());
  }
  Json report = {
      {"name", object.name()},
      {"x", number(object.x())},
      {"y", number(object.y())},
      {"scaleX", number(object.drawnScaleX())},
      {"scaleY", number(object.drawnScaleY())},
      {"rotation", number(object.rotation())},
      {"alpha", number(object.alpha())},
      {"visible", object.visible()},
      {"onStage", object.onStage()},
      {"bounds", boundsOf(object)},
      {"buttonMode", object.buttonMode()},
      {"mouseEnabled", object.mouseEnabled()},
      // A leaf has no children to take the pointer.
      {"mouseChildren", container && container->mouseChildren()},
      {"children", std::move(children)},
  };
  if (const auto* clip = dynamic_cast<const rt::Clip*>(&object)) {
    const std::string_view label = clip->currentLabel();
    report["frame"] = clip->currentFrame();
    report["label"] = label.empty() ? Json(nullptr) : Json(label);
    report["totalFrames"] = clip->totalFrames();
    report["playing"] = clip->isPlaying();
  }
  if (const auto* field = dynamic_cast<const rt::TextField*>(&object)) {
    report["text"] = field->text();
    report["fontSize"] = number(field->format().size);
    report["bold"] = field->format().bold;
  }
  return report;
}

Json reportAt(rt::Stage& stage, std::string_view path) {
  const rt::DisplayObject* object = findByPath(stage, path);
  Json report = {{"exists", object != nullptr}};
  // A missing object gives {"exists": false} and no other field.
  if (object) report.update(reportOf(*object));
  return report;
}

// True says only that some kind of object has the field: "text" passes, though the report of a
// clip has none.
bool isReportField(std::string_view prop) {
  for (std::string_view field : kFields) {
    if (field == prop) return true;
  }
  return false;
}

}  // namespace app
