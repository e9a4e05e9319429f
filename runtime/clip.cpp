/*
 * Plays a symbol's timeline by keeping one slot per timeline instance and filling or clearing the
 * slots as the frame changes. Ticks and go-tos lead to enter, which sets the frame, lets showFrame
 * update the children, runs the first actions of newly built clips and then this clip's own.
 * Handlers and actions may move the same clip meanwhile; entries_ is compared with an earlier
 * value to notice that, and the older entry then gives way. The constructor runs no actions, so
 * runFirstFrameActions has to follow it.
 */
#include "runtime/clip.h"

#include <algorithm>

#include "runtime/debug_log.h"

namespace rt {
namespace {

std::string describe(const Clip& clip) {
  std::string text =
      clip.name().empty() ? std::string("an unnamed clip") : "\"" + clip.name() + "\"";
  if (clip.symbol()) text += " (symbol \"" + clip.symbol()->name() + "\")";
  return text;
}

}  // namespace

// Actions are indexed by frame number, so index 0 stays unused and one frame needs two entries.
Clip::Clip() : ownActions_(2) {}

Clip::Clip(std::shared_ptr<Symbol> symbol) : symbol_(std::move(symbol)) {
  ownActions_.resize(static_cast<size_t>(totalFrames()) + 1);
  if (const Timeline* timeline = symbol_ ? symbol_->timeline() : nullptr) {
    slots_.resize(timeline->instances.size());
  }
  std::vector<std::shared_ptr<Clip>> built;
  // No span covers frame 0, so whatever covers frame 1 is built. The slots must have their size by
  // now, because showFrame indexes them by instance.
  showFrame(0, 1, built);
  if (stopsAt(1)) playing_ = false;
}

int Clip::totalFrames() const {
  const Timeline* timeline = symbol_ ? symbol_->timeline() : nullptr;
  return timeline ? std::max(timeline->totalFrames, 1) : 1;
}

std::string_view Clip::currentLabel() const {
  const Timeline* timeline = symbol_ ? symbol_->timeline() : nullptr;
  if (!timeline) return {};
  const FrameLabel* best = nullptr;
  for (const FrameLabel& label : timeline->labels) {
    // Labels need not be sorted. With labels on frames 1 and 5, frame 7 gives the one on 5; of two
    // on the same frame, the later in the list wins.
    if (label.frame <= frame_ && (!best || label.frame >= best->frame)) best = &label;
  }
  return best ? std::string_view(best->name) : std::string_view();
}

std::optional<int> Clip::frameOf(std::string_view label) const {
  const Timeline* timeline = symbol_ ? symbol_->timeline() : nullptr;
  if (!timeline) return std::nullopt;
  for (const FrameLabel& l : timeline->labels) {
    if (l.name == label) return l.frame;
  }
  return std::nullopt;
}

void Clip::gotoAndPlay(std::string_view label) {
  if (const auto frame = frameOf(label)) return go(*frame, true);
  debugLog("[runtime] gotoAndPlay: no label \"" + std::string(label) + "\" in " + describe(*this));
}

void Clip::gotoAndStop(std::string_view label) {
  if (const auto frame = frameOf(label)) return go(*frame, false);
  debugLog("[runtime] gotoAndStop: no label \"" + std::string(label) + "\" in " + describe(*this));
}

void Clip::nextFrame() {
  go(std::min(frame_ + 1, totalFrames()), false);
}

void Clip::prevFrame() {
  go(std::max(frame_ - 1, 1), false);
}

// Binding does not run the action, even on the current frame: it waits for the next entry. An
// action bound to frame 1 before runFirstFrameActions is still run by that call.
bool Clip::addFrameAction(int frame, FrameAction action) {
  if (frame < 1 || frame > totalFrames()) {
    debugLog("[runtime] addFrameAction: no frame " + std::to_string(frame) + " in " +
             describe(*this));
    return false;
  }
  ownActions_[static_cast<size_t>(frame)].push_back(
      std::make_shared<const FrameAction>(std::move(action)));
  return true;
}

void Clip::advance() {
  if (!playing_ || totalFrames() <= 1) return;
  enter(frame_ == totalFrames() ? 1 : frame_ + 1);
}

void Clip::go(int frame, bool play) {
  if (frame < 1 || frame > totalFrames()) {
    debugLog("[runtime] " + std::string(play ? "gotoAndPlay" : "gotoAndStop") + ": no frame " +
             std::to_string(frame) + " in " + describe(*this) + ", which has " +
             std::to_string(totalFrames()));
    return;
  }
  // Set before entering, so that a stop on the target frame or an action there has the last word:
  // gotoAndPlay onto a stop frame ends stopped.
  playing_ = play;
  if (frame != frame_) enter(frame);
}

void Clip::enter(int frame) {
  // Keeps the clip alive if a handler or action drops the last reference to it. Locking the weak
  // pointer gives null, rather than throwing, when no shared_ptr owns the clip.
  const auto keep = weak_from_this().lock();
  const std::uint64_t entry = ++entries_;
  const int from = frame_;
  frame_ = frame;
  std::vector<std::shared_ptr<Clip>> built;
  if (!showFrame(from, frame, built)) return;
  if (stopsAt(frame)) playing_ = false;
  for (const auto& clip : built) {
    // The action of an earlier clip may have taken this one away, and then its actions are not
    // run.
    if (clip->parent() == this) clip->runFirstFrameActions();
  }
  // If a child's action moved this clip, that newer entry has dealt with its own frame, and the
  // actions of this one are skipped.
  if (entries_ == entry) runFrameActions(frame);
}

void Clip::runFirstFrameActions() {
  const auto keep = weak_from_this().lock();
  const std::uint64_t entry = entries_;
  std::vector<std::shared_ptr<Clip>> inner;
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!shown(i)) continue;
    // Shares ownership with the slot's object while pointing at its Clip. The list is gathered
    // before any action runs, since actions may change the slots.
    if (Clip* clip = slots_[i]->asClip()) inner.emplace_back(slots_[i], clip);
  }
  for (const auto& clip : inner) {
    if (clip->parent() == this) clip->runFirstFrameActions();
  }
  if (entries_ == entry) runFrameActions(frame_);
}

bool Clip::showFrame(int from, int frame, std::vector<std::shared_ptr<Clip>>& built) {
  const Timeline* timeline = symbol_ ? symbol_->timeline() : nullptr;
  if (!timeline) return true;
  const std::uint64_t entry = entries_;
  for (size_t i = 0; i < timeline->instances.size(); ++i) {
    const Instance& instance = timeline->instances[i];
    std::shared_ptr<DisplayObject>& slot = slots_[i];
    if (!instance.covers(frame)) {
      if (!slot) continue;
      // Moving empties the slot before handlers run, and the local pointer keeps the object alive
      // until its removal is over.
      const std::shared_ptr<DisplayObject> leaving = std::move(slot);
      if (leaving->parent() == this) removeChild(*leaving);
    } else if (slot && instance.covers(from)) {
      // A child that code took away still fills its slot, so it lands here and is neither placed
      // nor rebuilt while its span lasts.
      if (shown(i) && !instance.keyframes.empty())
        slot->applyPlacement(instance.placementAt(frame));
      continue;
    } else {
      const std::shared_ptr<Symbol>& symbol = symbol_->instanceSymbol(i);
      if (!symbol) {
        debugLog("[runtime] " + describe(*this) + ": instance \"" + instance.name +
                 "\" shows symbol \"" + instance.symbol + "\", which is not linked");
        continue;
      }
      // An entry cut short can leave an old object behind: on the way from frame 1 to 2, a handler
      // goes back to 1 before this slot was cleared. A span covering only frame 1 then begins
      // again, and the old object makes room for a new one.
      if (slot && slot->parent() == this) removeChild(*slot);
      std::shared_ptr<DisplayObject> object = Symbol::build(symbol);
      object->setName(instance.name);
      object->setWindow(instance.window);
      object->applyPlacement(instance.placementAt(frame));
      // Slot, name, window and placement are set before the child is added, so that an
      // added-to-stage handler finds them in place.
      slot = object;
      if (Clip* clip = object->asClip()) built.emplace_back(object, clip);
      addChildAt(object, depthFor(i));
    }
    // The newer entry has already gone through the slots for its own frame; going on would bring
    // back children of the frame that was left.
    if (entries_ != entry) return false;  // an added- or removed-from-stage handler moved us
  }
  return true;
}

bool Clip::shown(size_t instance) const {
  return slots_[instance] && slots_[instance]->parent() == this;
}

// Goes just under the nearest shown instance above, or else just over the nearest one below, or
// else to index 0. If instances 0 and 2 are at child indices 0 and 1, instance 1 gets index 1.
int Clip::depthFor(size_t instance) const {
  for (size_t above = instance + 1; above < slots_.size(); ++above) {
    if (shown(above)) return childIndex(*slots_[above]);
  }
  for (size_t below = instance; below-- > 0;) {
    if (shown(below)) return childIndex(*slots_[below]) + 1;
  }
  return 0;
}

bool Clip::stopsAt(int frame) const {
  const Timeline* timeline = symbol_ ? symbol_->timeline() : nullptr;
  return timeline &&
         std::find(timeline->stops.begin(), timeline->stops.end(), frame) != timeline->stops.end();
}

void Clip::runFrameActions(int frame) {
  // Works on a copy, because an action may bind further actions to this frame; those wait for the
  // next entry. Each action is guarded on its own, so one that throws does not keep the rest from
  // running.
  std::vector<std::shared_ptr<const FrameAction>> actions;
  if (symbol_) actions = symbol_->frameActions(frame);
  const auto& own = ownActions_[static_cast<size_t>(frame)];
  actions.insert(actions.end(), own.begin(), own.end());
  for (const auto& action : actions) {
    try {
      (*action)(*this);
    } catch (const std::exception& error) {
      logFailure("frame " + std::to_string(frame) + " action of " + describe(*this), error.what());
    } catch (...) {
      logFailure("frame " + std::to_string(frame) + " action of " + describe(*this), nullptr);
    }
  }
}

}  // namespace rt
