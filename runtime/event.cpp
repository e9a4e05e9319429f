/*
 * Finds display objects behind dispatcher pointers by dynamic_cast; without one, localPoint()
 * stays in stage coordinates.
 */
#include "runtime/event.h"

#include "runtime/display_object.h"

namespace rt {

DisplayObject* Event::targetObject() const {
  return dynamic_cast<DisplayObject*>(target_);
}

Point PointerEvent::localPoint() const {
  const auto* object = dynamic_cast<const DisplayObject*>(currentTarget());
  return object ? object->globalToLocal(stagePoint_) : stagePoint_;
}

}  // namespace rt
