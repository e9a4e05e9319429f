/*
 * Holds the symbols in a map ordered by name, checks them as a set and builds display objects from
 * them. Symbols enter through add; link then collects problems in two passes, one over each
 * timeline by itself and one over how clips contain each other, and connects timelines to the
 * symbols they show only when both passes found nothing. create looks a symbol up, builds the
 * object, attaches it and then runs its first frame's actions. Problems of linking come back as
 * text, while a failed lookup or binding is logged and answered with null or false.
 */
#include "runtime/library.h"

#include <algorithm>
#include <set>

#include "runtime/debug_log.h"

namespace rt {
namespace {

using Symbols = std::map<std::string, std::shared_ptr<Symbol>, std::less<>>;

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Frames count from 1 to totalFrames. A problem does not end the check, so one call to link lists
// them all.
void checkTimeline(const Symbol& symbol, const Timeline& timeline, const Symbols& symbols,
                   std::vector<std::string>& problems) {
  const std::string where = "symbol " + quoted(symbol.name());
  const int total = timeline.totalFrames;
  if (total < 1) problems.push_back(where + " has " + std::to_string(total) + " frames");
  for (const FrameLabel& label : timeline.labels) {
    if (label.frame < 1 || label.frame > total) {
      problems.push_back(where + ": label " + quoted(label.name) + " is on frame " +
                         std::to_string(label.frame) + ", which does not exist");
    }
  }
  for (int stop : timeline.stops) {
    if (stop < 1 || stop > total) {
      problems.push_back(where + ": a stop is on frame " + std::to_string(stop) +
                         ", which does not exist");
    }
  }
  for (const Instance& instance : timeline.instances) {
    const std::string at = where + ", instance " + quoted(instance.name);
    if (!symbols.count(instance.symbol)) {
      problems.push_back(at + " shows unknown symbol " + quoted(instance.symbol));
    }
    if (instance.firstFrame < 1 || instance.lastFrame > total ||
        instance.firstFrame > instance.lastFrame) {
      problems.push_back(at + " spans frames " + std::to_string(instance.firstFrame) + " to " +
                         std::to_string(instance.lastFrame) + " of " + std::to_string(total));
    }
    // Keyframes must rise strictly, and each is compared with the one just before it, even a bad
    // one: frames 5, 2, 3 inside the span give one problem, for 2.
    int previous = 0;
    for (const Keyframe& key : instance.keyframes) {
      if (!instance.covers(key.frame) || key.frame <= previous) {
        problems.push_back(at + " has a keyframe on frame " + std::to_string(key.frame) +
                           ", out of its span or out of order");
      }
      previous = key.frame;
    }
  }
  // A name may be used again by instances whose spans do not meet, so the names are gathered
  // afresh for each frame. Unnamed instances cannot clash. Two that share a name for ten frames
  // give ten problems.
  for (int frame = 1; frame <= total; ++frame) {
    std::set<std::string_view> names;
    for (const Instance& instance : timeline.instances) {
      if (instance.name.empty() || !instance.covers(frame)) continue;
      if (!names.insert(instance.name).second) {
        problems.push_back(where + ": two children are named " + quoted(instance.name) +
                           " on frame " + std::to_string(frame));
      }
    }
  }
}

// Walks the clips depth first without recursion, so that no chain of clips is too deep for the
// check itself. On the way back it learns, for each symbol, how deep its clips nest and how many
// objects one instance of it builds, each once however often the symbol is shown.
class SymbolWalk {
 public:
  SymbolWalk(const Symbols& symbols, std::vector<std::string>& problems)
      : symbols_(symbols), problems_(problems) {}

  // False once a clip that contains itself has been named.
  bool run() {
    // A symbol reached from an earlier start already has its size and is not walked again.
    for (const auto& [name, symbol] : symbols_) {
      if (!sizes_.count(symbol.get()) && !walkFrom(*symbol)) return false;
    }
    return true;
  }

 private:
  struct Size {
    int depth = 1;            // this symbol and the clips inside it, down to the deepest
    std::size_t objects = 1;  // what one instance builds, itself included; capped just above
                              // the most allowed, so that the sum cannot overflow
    bool tooBig = false;      // over a limit: said for the innermost such symbol only
  };
  struct Step {
    const Symbol* symbol;
    std::size_t nextChild = 0;
    Size size;
  };

  // The vector stands in for the call stack: its last step is the symbol being visited, and
  // nextChild says where to go on when the walk comes back to it. onWalk holds the same symbols
  // for a quick loop test. A size is final only after the last child, which is when finish stores
  // it.
  bool walkFrom(const Symbol& start) {
    std::vector<Step> walk{{&start}};
    std::set<const Symbol*> onWalk{&start};
    while (!walk.empty()) {
      // This reference points into the vector, so it must not be used after the push_back or
      // pop_back below.
      Step& step = walk.back();
      const Timeline* timeline = step.symbol->timeline();
      // A symbol without a timeline has no children and finishes at once, with depth 1 and one
      // object.
      if (!timeline || step.nextChild >= timeline->instances.size()) {
        const Size done = finish(step);
        onWalk.erase(step.symbol);
        walk.pop_back();
        if (!walk.empty()) addChild(walk.back().size, done);
        continue;
      }
      const auto inner = symbols_.find(timeline->instances[step.nextChild++].symbol);
      // checkTimeline has already reported the unknown symbol; here it adds nothing to the size.
      if (inner == symbols_.end()) continue;
      const Symbol* child = inner->second.get();
      if (const auto known = sizes_.find(child); known != sizes_.end()) {
        // A symbol shown again is not walked again, but its size counts once more for each
        // showing.
        addChild(step.size, known->second);
      } else if (onWalk.count(child)) {
        reportLoop(walk, *child);
        return false;
      } else {
        onWalk.insert(child);
        walk.push_back({child});
      }
    }
    return true;
  }

  // A clip showing two plain symbols goes from depth 1 and 1 object to depth 2 and 3 objects. Both
  // counts are at most kMostObjects + 1 before the sum, and the cap keeps a count that is over the
  // limit recognisably over it.
  static void addChild(Size& parent, const Size& child) {
    parent.depth = std::max(parent.depth, child.depth + 1);
    parent.objects = std::min(parent.objects + child.objects, Library::kMostObjects + 1);
    parent.tooBig = parent.tooBig || child.tooBig;
  }

  // Depth is tested first, and tooBig then silences the object test. addChild hands the flag up to
  // the clips around, so they do not repeat the problem. A depth of 64 passes and 65 is reported.
  Size finish(Step& step) {
    Size& size = step.size;
    const std::string where = "symbol " + quoted(step.symbol->name());
    if (!size.tooBig && size.depth > Library::kDeepestNesting) {
      problems_.push_back(where + " nests clips " + std::to_string(size.depth) +
                          " deep, more than the " + std::to_string(Library::kDeepestNesting) +
                          " a clip may hold");
      size.tooBig = true;
    }
    if (!size.tooBig && size.objects > Library::kMostObjects) {
      problems_.push_back(where + " builds more than " + std::to_string(Library::kMostObjects) +
                          " objects, more than a clip may hold");
      size.tooBig = true;
    }
    sizes_.emplace(step.symbol, size);
    return size;
  }

  // The walk may have entered the loop from outside, so the chain starts at the repeated symbol:
  // with A, B, C on the walk and C showing B, it reads "B" > "C" > "B".
  void reportLoop(const std::vector<Step>& walk, const Symbol& back) {
    std::string chain;
    bool inLoop = false;
    for (const Step& step : walk) {
      inLoop = inLoop || step.symbol == &back;
      if (inLoop) chain += quoted(step.symbol->name()) + " > ";
    }
    problems_.push_back("symbol " + quoted(back.name()) + " contains itself: " + chain +
                        quoted(back.name()));
  }

  const Symbols& symbols_;
  std::vector<std::string>& problems_;
  // Finished symbols only; one still on the walk has no entry, which is how run and walkFrom tell
  // the two apart.
  std::map<const Symbol*, Size> sizes_;
};

}  // namespace

bool Library::add(std::string name, Symbol::Art art) {
  if (symbols_.count(name)) {
    debugLog("[runtime] library: symbol " + quoted(name) + " is defined twice");
    return false;
  }
  auto symbol = std::make_shared<Symbol>(name, std::move(art));
  // Together with setTextMeasurer, which updates the symbols already there, this lets the measurer
  // be set before or after symbols are added.
  symbol->measurer_ = measurer_;
  symbols_.emplace(std::move(name), std::move(symbol));
  return true;
}

std::vector<std::string> Library::link() {
  std::vector<std::string> problems;
  for (const auto& [name, symbol] : symbols_) {
    if (const Timeline* timeline = symbol->timeline()) {
      checkTimeline(*symbol, *timeline, symbols_, problems);
    }
  }
  // The result can be ignored, because a loop that stops the walk has also been added to the
  // problems.
  SymbolWalk(symbols_, problems).run();
  if (!problems.empty()) return problems;
  for (const auto& [name, symbol] : symbols_) {
    const Timeline* timeline = symbol->timeline();
    if (!timeline) continue;
    for (size_t i = 0; i < timeline->instances.size(); ++i) {
      // The find cannot miss: checkTimeline reports each unknown symbol, and any problem has
      // returned by now. Entry i belongs to instance i of the timeline.
      symbol->linked_[i] = symbols_.find(timeline->instances[i].symbol)->second;
    }
  }
  return problems;
}

std::shared_ptr<Symbol> Library::find(std::string_view name) const {
  const auto found = symbols_.find(name);
  return found == symbols_.end() ? nullptr : found->second;
}

std::vector<std::string> Library::names() const {
  std::vector<std::string> names;
  names.reserve(symbols_.size());
  for (const auto& entry : symbols_)
    names.push_back(entry.first);
  return names;
}

std::shared_ptr<DisplayObject> Library::create(std::string_view name, Container* parent) const {
  const std::shared_ptr<Symbol> symbol = find(name);
  if (!symbol) {
    debugLog("[runtime] library: no symbol " + quoted(name) + " to create");
    return nullptr;
  }
  std::shared_ptr<DisplayObject> object = Symbol::build(symbol);
  // Attaching comes before the actions, so that code on frame 1 already finds the object under its
  // parent.
  if (parent) parent->addChild(object);
  if (Clip* clip = object->asClip()) clip->runFirstFrameActions();
  return object;
}

std::shared_ptr<Clip> Library::createClip(std::string_view name, Container* parent) const {
  const std::shared_ptr<Symbol> symbol = find(name);
  // An unknown name passes this test and is left to create, which logs it, so the failure is
  // logged once.
  if (symbol && !symbol->timeline()) {
    debugLog("[runtime] library: symbol " + quoted(name) + " is not a clip");
    return nullptr;
  }
  const std::shared_ptr<DisplayObject> object = create(name, parent);
  // The new pointer shares ownership with `object` while pointing at its clip.
  return object ? std::shared_ptr<Clip>(object, object->asClip()) : nullptr;
}

bool Library::bindFrameAction(std::string_view symbol, int frame, FrameAction action) {
  const std::shared_ptr<Symbol> found = find(symbol);
  if (!found || !found->timeline()) {
    debugLog("[runtime] library: no clip symbol " + quoted(symbol) + " to bind a frame action to");
    return false;
  }
  if (!found->addFrameAction(frame, std::move(action))) {
    debugLog("[runtime] library: clip symbol " + quoted(symbol) + " has no frame " +
             std::to_string(frame));
    return false;
  }
  return true;
}

// Turns the label into its frame number and leaves the rest to the overload above. If a label
// occurs twice, the first in the timeline's list wins.
bool Library::bindFrameAction(std::string_view symbol, std::string_view label, FrameAction action) {
  const std::shared_ptr<Symbol> found = find(symbol);
  if (found && found->timeline()) {
    for (const FrameLabel& l : found->timeline()->labels) {
      if (l.name == label) return bindFrameAction(symbol, l.frame, std::move(action));
    }
  }
  debugLog("[runtime] library: no label " + quoted(label) + " in clip symbol " + quoted(symbol));
  return false;
}

void Library::setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
  measurer_ = std::move(measurer);
  for (auto& entry : symbols_)
    entry.second->measurer_ = measurer_;
}

}  // namespace rt
