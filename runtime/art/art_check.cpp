/*
 * Compares a library's symbols with what the code expects of them and returns one readable line
 * for each mismatch. For each expectation, run() finds the symbol, resolves the frame, follows the
 * path of instance names one step at a time, and checks the clips it ends in. A step can lead to
 * several symbols, so the walk carries a list of them. A failure on the way ends that expectation,
 * while the final checks report all that they find.
 */
#include "runtime/art/art_check.h"

#include <algorithm>
#include <optional>

#include "runtime/art/file_problems.h"

namespace rt {
namespace {

std::string framesText(int frames) {
  return std::to_string(frames) + (frames == 1 ? " frame" : " frames");
}

// Two symbols A and B come out as both names in quotes with " or " between them.
std::string symbolNames(const std::vector<const Symbol*>& symbols) {
  std::string names;
  for (std::size_t i = 0; i < symbols.size(); ++i)
    names += (i == 0 ? "" : " or ") + inQuotes(symbols[i]->name());
  return names;
}

// Also true for an empty text, so frameOf is called only when a frame was given.
bool allDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "a.b" gives "a" and "b"; "a..b" and "a." give an empty segment too, which run() rejects. At the
// last segment dot is npos, and substr cuts the length to what is left.
std::vector<std::string> segmentsOf(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  for (std::size_t dot = path.find('.');; dot = path.find('.', start)) {
    segments.push_back(path.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return segments;
}

// Checks one expectation, each unmet part a line.
class ExpectationCheck {
 public:
  ExpectationCheck(const Library& library, const ArtExpectation& expected,
                   std::vector<std::string>& lines)
      : library_(library), expected_(expected), lines_(lines) {}

  void run() {
    const std::shared_ptr<Symbol> symbol = library_.find(expected_.symbol);
    if (!symbol) return fail("there is no symbol " + inQuotes(expected_.symbol));
    std::optional<int> frame;
    if (!expected_.frame.empty()) {
      frame = frameOf(*symbol);
      if (!frame) return;
    }
    // Without a path the symbol itself is the end; a given frame then only has to exist.
    std::vector<const Symbol*> ends{symbol.get()};
    if (!expected_.path.empty()) {
      const std::vector<std::string> segments = segmentsOf(expected_.path);
      if (std::count(segments.begin(), segments.end(), std::string()) > 0)
        return fail(inQuotes(expected_.path) + " is not a path of instance names");
      for (std::size_t k = 0; k < segments.size(); ++k) {
        // For the path "a.b" with frame "3" and innerFrame 5, "a" must be present on frame 3 and
        // "b" on frame 5 of the clip that "a" shows. Steps in between pass 0, which accepts a
        // child on any frame. A path of one segment uses only the outer frame.
        innerStep_ = k > 0 && k + 1 == segments.size() && expected_.innerFrame > 0;
        ends = step(ends, segments[k],
                    k == 0       ? frame.value_or(0)
                    : innerStep_ ? expected_.innerFrame
                                 : 0);
        if (ends.empty()) return;
      }
    }
    // Each symbol the path can end in has to meet the expectation; with more than one, the lines
    // name the symbol concerned.
    for (const Symbol* end : ends)
      checkEnd(*end, ends.size() > 1);
  }

 private:
  void fail(const std::string& message) { lines_.push_back(expected_.symbol + ": " + message); }

  // The frame that `frame` names in the expectation's symbol; none, with a line, when it has none.
  std::optional<int> frameOf(const Symbol& symbol) {
    const Timeline* timeline = symbol.timeline();
    if (!timeline) {
      fail("symbol " + inQuotes(symbol.name()) + " is not a clip, so it has no frame " +
           inQuotes(expected_.frame));
      return std::nullopt;
    }
    const std::string& frame = expected_.frame;
    // A frame of digits only is taken as a number and never looked up as a label.
    if (allDigits(frame)) {
      // More than six digits become 0, which the range check refuses, so std::stoi never meets a
      // number too large for an int.
      const int number = frame.size() > 6 ? 0 : std::stoi(frame);
      if (number >= 1 && number <= timeline->totalFrames) return number;
      fail("there is no frame " + frame + ": the clip has " + framesText(timeline->totalFrames));
      return std::nullopt;
    }
    for (const FrameLabel& label : timeline->labels) {
      if (label.name == frame) return label.frame;
    }
    fail("label " + inQuotes(frame) + " is missing");
    return std::nullopt;
  }

  // The symbols that children named `name` of the clips `from` show (only those present on
  // `frame` when it is not 0); none, with a line, when there are none.
  std::vector<const Symbol*> step(const std::vector<const Symbol*>& from, const std::string& name,
                                  int frame) {
    std::vector<const Symbol*> next;
    // Records that the child exists but not on the wanted frame, which selects a more exact
    // message below.
    bool elsewhere = false;
    for (const Symbol* clip : from) {
      const Timeline* timeline = clip->timeline();
      if (!timeline) continue;
      for (const Instance& instance : timeline->instances) {
        if (instance.name != name) continue;
        if (frame > 0 && !instance.covers(frame)) {
          elsewhere = true;
          continue;
        }
        const std::shared_ptr<Symbol> shown = library_.find(instance.symbol);
        // Several instances of one symbol count once, so its mismatches are not reported
        // repeatedly.
        if (shown && std::find(next.begin(), next.end(), shown.get()) == next.end())
          next.push_back(shown.get());
      }
    }
    if (!next.empty()) return next;
    if (elsewhere && innerStep_) {
      fail(inQuotes(expected_.path) + " is missing on frame " +
           std::to_string(expected_.innerFrame) + " of " + symbolNames(from) + ": no child " +
           inQuotes(name) + " there");
    } else if (elsewhere) {
      // A label "open" on frame 12 is reported as the quoted label followed by (12); a numeric
      // frame is shown as written.
      const bool labelled = !allDigits(expected_.frame);
      fail(inQuotes(expected_.path) + " is missing on frame " +
           (labelled ? inQuotes(expected_.frame) + " (" + std::to_string(frame) + ")"
                     : expected_.frame) +
           ": no child " + inQuotes(name) + " there");
    } else {
      const bool clips = std::any_of(from.begin(), from.end(),
                                     [](const Symbol* s) { return s->timeline() != nullptr; });
      fail(inQuotes(expected_.path) + " is missing (no child " + inQuotes(name) + " in symbol " +
           symbolNames(from) + (clips ? "" : ", which is not a clip") + ")");
    }
    return {};
  }

  void checkEnd(const Symbol& end, bool oneOfSeveral) {
    // An end that is not a clip passes if the expectation asks for no frames or labels.
    const bool needsClip =
        expected_.totalFrames > 0 || expected_.leastFrames > 0 || !expected_.labels.empty();
    const std::string what = expected_.path.empty() ? "the symbol" : inQuotes(expected_.path);
    const std::string which = oneOfSeveral ? " (symbol " + inQuotes(end.name()) + ")" : "";
    const Timeline* timeline = end.timeline();
    if (!timeline) {
      if (needsClip) fail(what + which + " is not a clip, and the code needs one");
      return;
    }
    // 0 means that no exact count is asked for.
    if (expected_.totalFrames > 0 && timeline->totalFrames != expected_.totalFrames) {
      fail(what + which + " has " + framesText(timeline->totalFrames) + ", the code needs " +
           std::to_string(expected_.totalFrames));
    }
    // With leastFrames 10, a clip of 8 frames gets a line and one of 10 passes.
    if (expected_.leastFrames > timeline->totalFrames) {
      fail(what + which + " has " + framesText(timeline->totalFrames) +
           ", the code sends it to frame " + std::to_string(expected_.leastFrames));
    }
    for (const std::string& label : expected_.labels) {
      const bool found = std::any_of(timeline->labels.begin(), timeline->labels.end(),
                                     [&](const FrameLabel& l) { return l.name == label; });
      if (found) continue;
      fail(expected_.path.empty() ? "label " + inQuotes(label) + " is missing" + which
                                  : what + which + " has no label " + inQuotes(label));
    }
  }

  const Library& library_;
  const ArtExpectation& expected_;
  std::vector<std::string>& lines_;
  bool innerStep_ = false;  // the step under way is the last one, bound to innerFrame
};

}  // namespace

// An empty result means that no mismatch was found. An exception ends the whole check: the lines
// gathered so far stay, one for the error follows, and the remaining expectations go unchecked.
std::vector<std::string> checkArt(const Library& library,
                                  const std::vector<ArtExpectation>& expectations) {
  std::vector<std::string> lines;
  try {
    for (const ArtExpectation& expected : expectations)
      ExpectationCheck(library, expected, lines).run();
  } catch (const std::exception& error) {
    lines.push_back(std::string("the art could not be checked: ") + error.what());
  }
  return lines;
}

}  // namespace rt
