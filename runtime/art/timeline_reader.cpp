/*
 * Reads a clip's members from JSON into a flat list of timeline instances. readTimeline takes the
 * frame count first, because labels, stops and children are checked against it. Each child then
 * goes through readChild, which knows nothing of the clip's length, and addInstances, which writes
 * out an "each" and tests the result with framesFit. Reading goes on after a bad label, stop or
 * child, so that one run reports many problems, and the whole result is given up only at the end.
 */
#include "runtime/art/timeline_reader.h"

#include <algorithm>

namespace rt {
namespace {

// A child as written: one instance, or one per i of its "each".
struct WrittenChild {
  std::string name;
  std::string symbol;
  // First and last frame. When absent, addInstances uses the whole clip, or frame i alone for a
  // child with "each".
  std::optional<std::vector<int>> span;
  Placement placement;
  // Each holds a complete placement, with the properties it did not give already filled in from
  // the keyframe before it.
  std::vector<Keyframe> keyframes;
  std::optional<std::vector<int>> each;
  std::optional<Rect> window;
};

std::string frameSpan(int first, int last) {
  return "[" + std::to_string(first) + ", " + std::to_string(last) + "]";
}

std::string clipFrames(int frames) {
  return std::to_string(frames) + (frames == 1 ? " frame" : " frames");
}

// The properties that `reader` gives over `base`; "scale" sets both scales unless one of them
// is given as well.
Placement readPlacement(MemberReader& reader, Placement base) {
  base.x = reader.number("x").value_or(base.x);
  base.y = reader.number("y").value_or(base.y);
  // Has to come before the two single scales are read, so that they win: "scale" 2 with "scaleX" 3
  // gives scaleX 3 and scaleY 2.
  if (const auto scale = reader.number("scale")) base.scaleX = base.scaleY = *scale;
  base.scaleX = reader.number("scaleX").value_or(base.scaleX);
  base.scaleY = reader.number("scaleY").value_or(base.scaleY);
  base.rotation = reader.number("rotation").value_or(base.rotation);
  base.alpha = reader.number("alpha", 0, 1).value_or(base.alpha);
  base.visible = reader.flag("visible").value_or(base.visible);
  return base;
}

// Replaces each "{i}" and goes on searching behind the digits just put in: "ball{i}_{i}" with i =
// 7 becomes "ball7_7". Text without "{i}" comes back unchanged.
std::string replaceIndex(std::string text, int i) {
  const std::string index = std::to_string(i);
  for (std::size_t at = text.find("{i}"); at != std::string::npos;
       at = text.find("{i}", at + index.size()))
    text.replace(at, 3, index);
  return text;
}

// An empty name leaves out the brackets, so the place ends with the index of the child.
std::string namedPlace(const std::string& symbolPlace, const std::string& where,
                       const std::string& name) {
  return symbolPlace + "." + where + (name.empty() ? "" : " (" + inQuotes(name) + ")");
}

// Reads one child without regard to the clip's frame count. It carries on after a problem to
// report the others too, and decides only at the end whether the child can be used.
std::optional<WrittenChild> readChild(const ArtJson& json, const std::string& place,
                                      FileProblems& problems) {
  MemberReader child(json, place, problems);
  WrittenChild written;
  written.name = child.text("name").value_or("");
  if (child.require("symbol")) written.symbol = child.text("symbol").value_or("");
  // Asked only while the child has no failure, so that a "symbol" already reported as missing or
  // mistyped does not get a second line.
  if (!child.failed() && written.symbol.empty()) child.problem("\"symbol\" must name a symbol");
  written.span = child.wholeNumbers("span", {"first", "last"});
  written.each = child.wholeNumbers("each", {"from", "to"});
  written.placement = readPlacement(child, {});
  if (const auto clip = child.numbers("clip", {"left", "top", "right", "bottom"})) {
    written.window = Rect{(*clip)[0], (*clip)[1], (*clip)[2], (*clip)[3]};
    // Equal edges pass, so a window of zero width or height is accepted; only a right edge left of
    // the left one, or a bottom above the top, is a problem.
    if (written.window->right < written.window->left ||
        written.window->bottom < written.window->top)
      child.problem("the clip [left, top, right, bottom] is turned inside out");
  }
  // Each keyframe has a reader of its own, so its failure is noted here and joined with the
  // child's before returning.
  bool keyframesRead = true;
  if (const ArtJson* keyframes = child.array("keyframes")) {
    Placement previous = written.placement;
    for (std::size_t k = 0; k < keyframes->size(); ++k) {
      const std::string keyPlace = place + ".keyframes[" + std::to_string(k) + "]";
      const ArtJson& json = (*keyframes)[k];
      if (!json.is_object()) {
        problems.add(keyPlace, "a keyframe must be an object, not " + describe(json));
        keyframesRead = false;
        continue;
      }
      MemberReader key(json, keyPlace, problems);
      key.require("frame");
      const std::optional<int> frame = key.wholeNumber("frame");
      // Each keyframe builds on the one before, and the first on the child's own placement. With x
      // 10 on the child, a keyframe giving alpha 0.5 and a next one giving x 20, the second ends
      // with x 20 and alpha 0.5.
      previous = readPlacement(key, previous);
      key.finish();
      if (key.failed()) keyframesRead = false;
      if (frame) written.keyframes.push_back({*frame, previous});
    }
  }
  child.finish();
  // Both ends count, so [4, 4] makes one child. The number made is the difference plus one: [1,
  // 10000] has a difference of 9999 and passes, while [1, 10001] reaches 10000 and is too many.
  // The subtraction is done in long long because two distant int values could overflow an int.
  if (written.each && (*written.each)[0] > (*written.each)[1]) {
    child.problem("\"each\" " + frameSpan((*written.each)[0], (*written.each)[1]) +
                  " runs backwards");
  } else if (written.each &&
             static_cast<long long>((*written.each)[1]) - (*written.each)[0] >= kMostFrames) {
    child.problem("\"each\" makes more than " + std::to_string(kMostFrames) + " children");
  }
  if (child.failed() || !keyframesRead) return std::nullopt;
  return written;
}

// Finds a span or keyframe of `instance` outside the clip's frames or out of order.
bool framesFit(const Instance& instance, int frames, const std::string& place,
               FileProblems& problems) {
  const std::string span = frameSpan(instance.firstFrame, instance.lastFrame);
  // A bad span ends the check at once, since the keyframes are measured against the span and their
  // problems would only follow from it.
  if (instance.firstFrame > instance.lastFrame) {
    problems.add(place, "span " + span + " runs backwards");
    return false;
  }
  if (instance.firstFrame < 1 || instance.lastFrame > frames) {
    problems.add(place, "span " + span + " is outside the clip's " + clipFrames(frames));
    return false;
  }
  bool fit = true;
  for (std::size_t k = 0; k < instance.keyframes.size(); ++k) {
    const int frame = instance.keyframes[k].frame;
    const std::string keyPlace = place + ".keyframes[" + std::to_string(k) + "]";
    // Keyframes must rise strictly: frames 3, 3 are reported just as 5, 3 are. Unlike a bad span,
    // a bad keyframe does not end the loop, so the others are still checked.
    if (!instance.covers(frame)) {
      problems.add(keyPlace, "keyframe on frame " + std::to_string(frame) +
                                 " is outside the child's span " + span);
      fit = false;
    } else if (k > 0 && frame <= instance.keyframes[k - 1].frame) {
      problems.add(keyPlace, "keyframe on frame " + std::to_string(frame) +
                                 " comes after the one on frame " +
                                 std::to_string(instance.keyframes[k - 1].frame));
      fit = false;
    }
  }
  return fit;
}

// The instances a written child stands for, each checked against the clip's frames. Of an
// "each", only the first instance that does not fit is reported: the others repeat it.
bool addInstances(const WrittenChild& written, std::size_t index, int frames,
                  const std::string& symbolPlace, ReadTimeline& read, FileProblems& problems) {
  const std::string where = "children[" + std::to_string(index) + "]";
  // Without "each" the loop runs once with i = 0, which is then used neither in the names nor in
  // the span.
  const int from = written.each ? (*written.each)[0] : 0;
  const int to = written.each ? (*written.each)[1] : 0;
  for (int i = from; i <= to; ++i) {
    Instance instance;
    instance.name = written.each ? replaceIndex(written.name, i) : written.name;
    instance.symbol = written.each ? replaceIndex(written.symbol, i) : written.symbol;
    // An "each" of [3, 5] without a span makes three instances, on frames 3, 4 and 5, one frame
    // each. With a span written, all three share it. A child with neither lasts from frame 1 to
    // the clip's last.
    const std::vector<int> span =
        written.span.value_or(written.each ? std::vector<int>{i, i} : std::vector<int>{1, frames});
    instance.firstFrame = span[0];
    instance.lastFrame = span[1];
    instance.placement = written.placement;
    instance.keyframes = written.keyframes;
    instance.window = written.window;
    InstanceSource source;
    source.where = written.each ? where + " (i = " + std::to_string(i) + ")" : where;
    // Unnamed instances of one "each" would all have the same place, so theirs carries the value
    // of i instead of a name.
    source.place = written.each && instance.name.empty()
                       ? symbolPlace + "." + source.where
                       : namedPlace(symbolPlace, where, instance.name);
    // Instances added before this one stay in read; the caller has to discard the whole timeline
    // on false, as readTimeline does.
    if (!framesFit(instance, frames, source.place, problems)) return false;
    // The two lists are extended together and only after the check, so that the source at an index
    // belongs to the instance at the same index.
    read.timeline.instances.push_back(std::move(instance));
    read.sources.push_back(std::move(source));
  }
  return true;
}

// An empty frames means that the count itself was not usable. The range test is then skipped,
// while names and number types are still checked.
void readLabels(MemberReader& symbol, std::optional<int> frames, ReadTimeline& read) {
  const ArtJson* labels = symbol.object("labels");
  if (!labels) return;
  for (const auto& label : labels->items()) {
    const std::string name = label.key();
    const std::optional<int> frame = wholeNumberOf(label.value());
    if (name.empty()) {
      symbol.problem("a label needs a name");
    } else if (!frame) {
      symbol.problem("label " + inQuotes(name) + " must be on a frame number, not " +
                     describe(label.value()));
    } else if (frames && (*frame < 1 || *frame > *frames)) {
      symbol.problem("label " + inQuotes(name) + " on frame " + std::to_string(*frame) +
                     ", but the clip has " + clipFrames(*frames));
    } else {
      read.timeline.labels.push_back({name, *frame});
    }
  }
}

// Follows the same rule as readLabels: without a usable frame count, only the type of each stop is
// checked.
void readStops(MemberReader& symbol, std::optional<int> frames, ReadTimeline& read) {
  const ArtJson* stops = symbol.array("stops");
  if (!stops) return;
  for (const ArtJson& stop : *stops) {
    const std::optional<int> frame = wholeNumberOf(stop);
    if (!frame) {
      symbol.problem("a stop must be a frame number, not " + describe(stop));
    } else if (frames && (*frame < 1 || *frame > *frames)) {
      symbol.problem("stop on frame " + std::to_string(*frame) + ", but the clip has " +
                     clipFrames(*frames));
    } else {
      read.timeline.stops.push_back(*frame);
    }
  }
}

}  // namespace

std::optional<ReadTimeline> readTimeline(MemberReader& symbol, FileProblems& problems) {
  std::optional<int> frames = symbol.wholeNumber("frames");
  if (frames && (*frames < 1 || *frames > kMostFrames)) {
    symbol.problem("\"frames\" must be from 1 to " + std::to_string(kMostFrames) + ", not " +
                   std::to_string(*frames));
    // Clearing the count keeps the labels, stops and children from being reported against a number
    // that is itself wrong. The final test for frames still makes the result none.
    frames.reset();
  }
  ReadTimeline read;
  readLabels(symbol, frames, read);
  readStops(symbol, frames, read);
  bool childrenFit = true;
  if (const ArtJson* children = symbol.array("children")) {
    for (std::size_t c = 0; c < children->size(); ++c) {
      const ArtJson& json = (*children)[c];
      std::string where = "children[" + std::to_string(c) + "]";
      const auto name = json.is_object() ? json.find("name") : json.end();
      // The name is looked up before the child is read, so that problems found in readChild can
      // show it. A missing name, or one that is not a string, leaves just the index.
      const bool named = json.is_object() && name != json.end() && name->is_string();
      const std::string place =
          namedPlace(symbol.place(), where, named ? name->get<std::string>() : "");
      if (!json.is_object()) {
        problems.add(place, "a child must be an object, not " + describe(json));
        childrenFit = false;
        continue;
      }
      const std::optional<WrittenChild> written = readChild(json, place, problems);
      if (!written) {
        // Children are read even when the frame count is unusable, to report their own problems;
        // only the step that needs the count is left out.
        childrenFit = false;
      } else if (frames && !addInstances(*written, c, *frames, symbol.place(), read, problems)) {
        childrenFit = false;
      }
    }
  }
  // Problems of children are added through their own readers or straight to the file's problems,
  // so childrenFit is needed beside the state of the symbol's reader.
  if (symbol.failed() || !childrenFit || !frames) return std::nullopt;
  read.timeline.totalFrames = *frames;
  return read;
}

}  // namespace rt
