#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/placement.h"
#include "runtime/shape.h"
#include "runtime/text_field.h"

namespace rt {

class Clip;
class DisplayObject;

// A keyframe of an instance's motion.
struct Keyframe {
  int frame = 1;
  Placement placement;
};

// One child of a timeline: the symbol it shows under its instance name on frames `firstFrame`
// to `lastFrame`. Without keyframes it stays at `placement`; with them it moves linearly from
// one keyframe to the next and holds the first before it and the last after it.
struct Instance {
  std::string name;
  std::string symbol;
  int firstFrame = 1;
  int lastFrame = 1;
  Placement placement;
  std::vector<Keyframe> keyframes;  // in frame order
  std::optional<Rect> window;       // in the timeline's coordinates; see DisplayObject::window

  bool covers(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
  Placement placementAt(int frame) const;
};

struct FrameLabel {
  std::string name;
  int frame = 1;
};

// The frames of a clip symbol: labels, the frames whose arrival stops the clip, and the children
// from the bottom to the top.
struct Timeline {
  int totalFrames = 1;
  std::vector<FrameLabel> labels;
  std::vector<int> stops;
  std::vector<Instance> instances;
};

struct ShapeArt {
  Shape::Kind kind = Shape::Kind::Rectangle;
  Rect box;
  std::uint32_t fillColor = 0x000000;
  double fillAlpha = 1;
};

struct PictureArt {
  std::string source;
  Rect box;  // in the picture's coordinates: its registration point is the origin
};

struct TextArt {
  std::string text;
  TextFormat format;
  double width = 100;
  double height = 20;
  bool multiline = false;
  bool wordWrap = false;
};

// Code run when a clip's playhead enters a frame.
using FrameAction = std::function<void(Clip&)>;

// An entry of the art library: what one kind of object looks like. Clip symbols also carry the
// frame actions that code binds to every instance of them, like a class bound to the symbol.
class Symbol {
 public:
  using Art = std::variant<ShapeArt, PictureArt, TextArt, Timeline>;

  Symbol(std::string name, Art art);

  const std::string& name() const { return name_; }
  const Art& art() const { return art_; }
  // Null unless it is a clip symbol.
  const Timeline* timeline() const { return std::get_if<Timeline>(&art_); }

  // The symbol that instance `index` of the timeline shows, once the library has linked it.
  const std::shared_ptr<Symbol>& instanceSymbol(size_t index) const { return linked_[index]; }

  // Binds `action` to `frame` for every instance, present and future. False when the symbol
  // is not a clip or the frame is not one of its frames.
  bool addFrameAction(int frame, FrameAction action);
  // The actions bound to `frame`, in the order they were bound.
  const std::vector<std::shared_ptr<const FrameAction>>& frameActions(int frame) const;

  // A fresh object of this symbol: a clip on its frame 1 with its frame-1 children, none of its
  // frame actions run yet (Clip::runFirstFrameActions does that).
  static std::shared_ptr<DisplayObject> build(const std::shared_ptr<Symbol>& symbol);

 private:
  friend class Library;

  std::string name_;
  Art art_;
  std::vector<std::shared_ptr<Symbol>> linked_;
  std::vector<std::vector<std::shared_ptr<const FrameAction>>> actions_;  // by frame
  std::shared_ptr<const TextMeasurer> measurer_;
};

}  // namespace rt
