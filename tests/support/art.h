#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/library.h"

namespace rt::test {

// Small ways to write art libraries in tests.

// A child shown on frames `first` to `last`.
inline Instance child(std::string name, std::string symbol, int first = 1, int last = 1,
                      Placement placement = {}) {
  return Instance{std::move(name), std::move(symbol), first, last, placement, {}};
}

// A rectangle of `width` × `height` with its origin at the top left.
inline Symbol::Art box(double width = 10, double height = 10) {
  return ShapeArt{Shape::Kind::Rectangle, Rect{0, 0, width, height}, 0x336699, 1};
}

inline Symbol::Art timeline(int frames, std::vector<Instance> instances = {},
                            std::vector<FrameLabel> labels = {}, std::vector<int> stops = {}) {
  return Timeline{frames, std::move(labels), std::move(stops), std::move(instances)};
}

// A library of the given symbols, linked; a test fails when it does not link.
inline Library linked(std::vector<std::pair<std::string, Symbol::Art>> symbols) {
  Library library;
  for (auto& [name, art] : symbols)
    library.add(name, std::move(art));
  const std::vector<std::string> problems = library.link();
  for (const std::string& problem : problems)
    ADD_FAILURE() << problem;
  return library;
}

}  // namespace rt::test
