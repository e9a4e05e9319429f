/*
 * Turns entries of the art library into display objects and answers what a timeline holds at a
 * given frame. Frames count from 1 throughout. A clip keeps a pointer to its symbol, so actions
 * bound later reach clips that exist already, while shapes, pictures and text fields are built
 * from the values of their art.
 */
#include "runtime/symbol.h"

#include "runtime/clip.h"
#include "runtime/picture.h"

namespace rt {

Placement Instance::placementAt(int frame) const {
  if (keyframes.empty()) return placement;
  if (frame <= keyframes.front().frame) return keyframes.front().placement;
  if (frame >= keyframes.back().frame) return keyframes.back().placement;
  // The two returns above leave a frame strictly between the first and last keyframe, so k + 1
  // stays in range. The loop ends with from.frame <= frame < to.frame, so the division below never
  // has a zero divisor, even when two keyframes share a frame.
  size_t k = 0;
  while (keyframes[k + 1].frame <= frame)
    ++k;
  const Keyframe& from = keyframes[k];
  const Keyframe& to = keyframes[k + 1];
  // Between keyframes at 1 and 11, frame 6 gives t = 0.5.
  const double t = static_cast<double>(frame - from.frame) / (to.frame - from.frame);
  return Placement::between(from.placement, to.placement, t);
}

Symbol::Symbol(std::string name, Art art) : name_(std::move(name)), art_(std::move(art)) {
  if (const Timeline* t = timeline()) {
    linked_.resize(t->instances.size());
    // One slot more than there are frames lets a frame number be the index; slot 0 stays empty.
    actions_.resize(static_cast<size_t>(std::max(t->totalFrames, 1)) + 1);
  }
}

bool Symbol::addFrameAction(int frame, FrameAction action) {
  // For a symbol without a timeline `actions_` is empty, so each frame is refused here.
  if (frame < 1 || static_cast<size_t>(frame) >= actions_.size()) return false;
  actions_[static_cast<size_t>(frame)].push_back(
      std::make_shared<const FrameAction>(std::move(action)));
  return true;
}

const std::vector<std::shared_ptr<const FrameAction>>& Symbol::frameActions(int frame) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::vector<std::shared_ptr<const FrameAction>> none;
  if (frame < 1 || static_cast<size_t>(frame) >= actions_.size()) return none;
  return actions_[static_cast<size_t>(frame)];
}

std::shared_ptr<DisplayObject> Symbol::build(const std::shared_ptr<Symbol>& symbol) {
  struct Builder {
    const std::shared_ptr<Symbol>& symbol;
    std::shared_ptr<DisplayObject> operator()(const ShapeArt& art) const {
      return std::make_shared<Shape>(art.kind, art.box, art.fillColor, art.fillAlpha);
    }
    std::shared_ptr<DisplayObject> operator()(const PictureArt& art) const {
      return std::make_shared<Picture>(art.source, art.box);
    }
    std::shared_ptr<DisplayObject> operator()(const TextArt& art) const {
      auto field = std::make_shared<TextField>(art.width, art.height);
      field->setFormat(art.format);
      field->setMultiline(art.multiline);
      field->setWordWrap(art.wordWrap);
      field->setText(art.text);
      field->setMeasurer(symbol->measurer_);
      return field;
    }
    std::shared_ptr<DisplayObject> operator()(const Timeline&) const {
      return std::make_shared<Clip>(symbol);
    }
  };
  return std::visit(Builder{symbol}, symbol->art_);
}

}  // namespace rt
