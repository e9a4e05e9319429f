#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/event.h"

namespace rt {

using Listener = std::function<void(Event&)>;

// Something events are sent to. Listeners are registered under a name: a name that is already
// registered for an event type and phase is kept as it is, so registering a handler again never
// doubles it, and removing goes by name.
//
// Dispatch works on a snapshot of the listeners taken when it reaches an object: a listener
// removed meanwhile is not called any more, one added is not called for this event. A listener
// that throws is logged and the others still run.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  virtual ~EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Higher `priority` runs first, equal ones in the order they were added. A `capture` listener
  // runs on the way down to a target below this object instead of at or above it.
  void addEventListener(std::string_view type, std::string_view name, Listener listener,
                        int priority = 0, bool capture = false);
  // False when nothing was registered under that name.
  bool removeEventListener(std::string_view type, std::string_view name, bool capture = false);
  bool hasEventListener(std::string_view type) const;
  bool hasEventListener(std::string_view type, std::string_view name, bool capture = false) const;

  // Sends `event` here: capture phase from the top of the display path down, then this object,
  // then, if the event bubbles, back up. False when a listener prevented the default action.
  bool dispatchEvent(Event& event);

 protected:
  // The objects the event passes through above this one, innermost first, held alive for the
  // dispatch. Plain dispatchers have none; display objects give their parent chain.
  virtual void collectAncestors(std::vector<std::shared_ptr<EventDispatcher>>& out) const;
  // This object held alive for the dispatch, when something owns it through a shared pointer.
  virtual std::shared_ptr<EventDispatcher> keepAlive() { return nullptr; }

 private:
  struct Registration {
    std::string type;
    std::string name;
    Listener listener;
    int priority;
    bool capture;
    bool removed = false;
  };
  void deliver(Event& event, EventPhase phase);

  std::vector<std::shared_ptr<Registration>> listeners_;  // by priority, then by order of adding
};

}  // namespace rt
