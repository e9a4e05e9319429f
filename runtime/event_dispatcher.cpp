/*
 * Keeps named listeners in priority order and sends events through them. dispatchEvent() fixes the
 * ancestor path first, then calls deliver() from the topmost ancestor down, on the target, and
 * back up if the event bubbles. deliver() works on a snapshot of shared registrations, so
 * listeners may add or remove others while it runs. The stop flags in the event link the two: one
 * ends the path, the other also ends the current snapshot.
 */
#include "runtime/event_dispatcher.h"

#include <algorithm>

#include "runtime/debug_log.h"

namespace rt {

void EventDispatcher::addEventListener(std::string_view type, std::string_view name,
                                       Listener listener, int priority, bool capture) {
  // The listener already registered under this type, name and phase stays, with its old priority;
  // the new one is dropped.
  if (hasEventListener(type, name, capture)) return;
  auto registration = std::make_shared<Registration>(
      Registration{std::string(type), std::string(name), std::move(listener), priority, capture});
  // Inserting before the first lower priority keeps equal ones in order of arrival: adding 5 to 9,
  // 5, 0 gives 9, 5, 5, 0.
  const auto after = std::find_if(listeners_.begin(), listeners_.end(),
                                  [priority](const auto& r) { return r->priority < priority; });
  listeners_.insert(after, std::move(registration));
}

bool EventDispatcher::removeEventListener(std::string_view type, std::string_view name,
                                          bool capture) {
  const auto found = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& r) {
    return r->type == type && r->name == name && r->capture == capture;
  });
  if (found == listeners_.end()) return false;
  (*found)->removed = true;  // a dispatch in progress skips it
  listeners_.erase(found);
  return true;
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const auto& r) { return r->type == type; });
}

bool EventDispatcher::hasEventListener(std::string_view type, std::string_view name,
                                       bool capture) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const auto& r) {
    return r->type == type && r->name == name && r->capture == capture;
  });
}

void EventDispatcher::collectAncestors(std::vector<std::shared_ptr<EventDispatcher>>&) const {}

bool EventDispatcher::dispatchEvent(Event& event) {
  // A listener may drop the last other reference to this object, so one is held until the return.
  const std::shared_ptr<EventDispatcher> self = keepAlive();
  std::vector<std::shared_ptr<EventDispatcher>> ancestors;
  collectAncestors(ancestors);

  event.target_ = this;
  // An earlier preventDefault() is not reset, so sending the same event again still returns false.
  event.stopped_ = event.stoppedNow_ = false;
  for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event.stopped_; ++it) {
    (*it)->deliver(event, EventPhase::Capturing);
  }
  if (!event.stopped_) deliver(event, EventPhase::AtTarget);
  if (event.bubbles()) {
    for (auto it = ancestors.begin(); it != ancestors.end() && !event.stopped_; ++it) {
      (*it)->deliver(event, EventPhase::Bubbling);
    }
  }
  event.phase_ = EventPhase::None;
  event.currentTarget_ = nullptr;
  return !event.defaultPrevented();
}

void EventDispatcher::deliver(Event& event, EventPhase phase) {
  if (listeners_.empty()) return;
  // Capture listeners on the target itself are not called, as AtTarget picks the non-capture ones.
  const bool capture = phase == EventPhase::Capturing;
  std::vector<std::shared_ptr<Registration>> snapshot;
  for (const auto& r : listeners_) {
    if (r->capture == capture && r->type == event.type()) snapshot.push_back(r);
  }
  if (snapshot.empty()) return;

  event.phase_ = phase;
  event.currentTarget_ = this;
  for (const auto& r : snapshot) {
    // Removed by an earlier listener after the snapshot was taken.
    if (r->removed) continue;
    // An exception ends just the listener that threw it; the next one still runs.
    try {
      r->listener(event);
    } catch (const std::exception& error) {
      logFailure("listener \"" + r->name + "\" of \"" + r->type + "\"", error.what());
    } catch (...) {
      logFailure("listener \"" + r->name + "\" of \"" + r->type + "\"", nullptr);
    }
    if (event.stoppedNow_) break;
  }
}

}  // namespace rt
