#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.h"
#include "runtime/symbol.h"

namespace rt {

// The art library: every symbol by name. Symbols are added, then linked once; linking resolves
// what each timeline shows and finds what would make the library unusable. Code binds frame
// actions to clip symbols by name and creates instances by name.
class Library {
 public:
  // The deepest clips may nest, counting the outermost clip and the symbol at the bottom: eight
  // times the game's deepest (its root), and shallow enough that building, drawing and dropping an
  // instance, which go down one call per level, stay well inside the stack.
  static constexpr int kDeepestNesting = 64;
  // The most objects one instance of a symbol may build, itself and everything inside it: some
  // thirty times the game's largest (its root, 3,360), and few enough that a symbol of a few
  // lines cannot ask for more memory than the device has.
  static constexpr std::size_t kMostObjects = 100000;

  // False, with a line in the debug log, when a symbol of that name is there already.
  bool add(std::string name, Symbol::Art art);
  // Resolves the symbols that timelines show and checks every timeline: unknown symbols, spans,
  // keyframes, labels and stops outside the frames, two children of one name on a frame, a clip
  // inside itself, clips nested too deep or building too many objects. Returns the problems, one
  // sentence each; the library is usable only when there are none.
  std::vector<std::string> link();

  // Null when there is no such symbol.
  std::shared_ptr<Symbol> find(std::string_view name) const;
  // The name of every symbol, in name order.
  std::vector<std::string> names() const;

  // A fresh object of symbol `name`, put on top of `parent` when one is given, with its frame-1
  // actions run afterwards (those of the clips inside it first). Null, with a line in the debug
  // log, when there is no such symbol.
  std::shared_ptr<DisplayObject> create(std::string_view name, Container* parent = nullptr) const;
  std::shared_ptr<Clip> createClip(std::string_view name, Container* parent = nullptr) const;

  // Binds `action` to a frame, by number or by label, of every instance of clip symbol `symbol`.
  // False, with a line in the debug log, when there is no such clip symbol or frame.
  bool bindFrameAction(std::string_view symbol, int frame, FrameAction action);
  bool bindFrameAction(std::string_view symbol, std::string_view label, FrameAction action);

  // Measures the text fields that are built from now on.
  void setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);

 private:
  std::map<std::string, std::shared_ptr<Symbol>, std::less<>> symbols_;
  std::shared_ptr<const TextMeasurer> measurer_;
};

}  // namespace rt
