/*
 * Moves the game through time. runUntil() picks the earlier of the next timer and the next frame
 * until neither is due, and runFrame() collects objects from the stage tree before calling them,
 * since their code may change that tree.
 */
#include "runtime/runtime.h"

#include <vector>

namespace rt {
namespace {

void collectPlaying(DisplayObject& object, std::vector<std::shared_ptr<Clip>>& out) {
  Container* container = object.asContainer();
  if (!container) return;
  if (Clip* clip = object.asClip(); clip && clip->isPlaying() && clip->totalFrames() > 1) {
    // Shares ownership with the object while pointing at its Clip, so a clip removed by another's
    // actions stays alive here.
    out.emplace_back(object.shared_from_this(), clip);
  }
  for (const auto& child : container->children())
    collectPlaying(*child, out);
}

void collectFrameListeners(DisplayObject& object,
                           std::vector<std::shared_ptr<DisplayObject>>& out) {
  if (object.hasEventListener(events::enterFrame)) out.push_back(object.shared_from_this());
  if (Container* container = object.asContainer()) {
    for (const auto& child : container->children())
      collectFrameListeners(*child, out);
  }
}

}  // namespace

Runtime::Runtime(const RuntimeSettings& settings)
    : stage_(
          std::make_shared<Stage>(settings.stageWidth, settings.stageHeight, settings.frameRate)),
      pointer_(*stage_),
      tweener_(clock_),
      transitions_(clock_, *stage_),
      random_(settings.seed) {}

TimePoint Runtime::frameTime(std::uint64_t frame) const {
  // Computed from the frame number, not by adding steps, so truncation never builds up: at 30
  // frames a second, frame 1 gives 33333 and frame 3 gives 100000.
  return TimePoint(
      static_cast<std::int64_t>(static_cast<double>(frame) * 1e6 / stage_->frameRate()));
}

void Runtime::runUntil(TimePoint time) {
  while (true) {
    const TimePoint frameDue = frameTime(frames_ + 1);
    const auto timerDue = clock_.nextDue();
    if (timerDue && *timerDue <= time && *timerDue <= frameDue) {
      clock_.fireNext(time);
    } else if (frameDue <= time) {
      clock_.moveTo(frameDue);
      // Counted before it runs, so handlers that read frames() see the current frame's number.
      ++frames_;
      runFrame();
    } else {
      break;
    }
  }
  clock_.moveTo(time);
}

void Runtime::runFrame() {
  std::vector<std::shared_ptr<Clip>> playing;
  collectPlaying(*stage_, playing);
  for (const auto& clip : playing) {
    // An earlier clip's actions may have stopped this one or taken it off the stage.
    if (clip->isPlaying() && clip->onStage()) clip->advance();
  }

  std::vector<std::shared_ptr<DisplayObject>> listening;
  // Collected after the timelines, so listeners added by their actions are called in this same
  // frame.
  collectFrameListeners(*stage_, listening);
  for (const auto& object : listening) {
    if (!object->onStage()) continue;
    Event tick(events::enterFrame);
    object->dispatchEvent(tick);
  }

  tweener_.update();
  transitions_.update();
}

}  // namespace rt
