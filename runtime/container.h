#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display_object.h"

namespace rt {

// A display object with children in depth order: index 0 is drawn first, at the bottom.
// Bad requests (a child that is not there, an index out of range, a child that would contain
// its own parent) write a line to the debug log and change nothing.
class Container : public DisplayObject {
 public:
  Container() = default;
  ~Container() override;

  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
  // Null when out of range.
  std::shared_ptr<DisplayObject> childAt(int index) const;
  // The lowest child with that instance name, or null.
  std::shared_ptr<DisplayObject> childByName(std::string_view name) const;
  // Follows instance names joined by dots ("basketMc.things3"); null when one is missing.
  std::shared_ptr<DisplayObject> find(std::string_view path) const;
  // The index of `child`, or -1 when it is not a child.
  int childIndex(const DisplayObject& child) const;
  // Whether `object` is this container or lies somewhere inside it.
  bool contains(const DisplayObject& object) const;

  // Puts `child` on top (moving it from its old parent, or to the top here); returns it, or
  // null when refused.
  template <class T>
  std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
    return insert(child, numChildren()) ? child : nullptr;
  }
  // Puts `child` at `index` (0 to numChildren()), shifting the ones above it up.
  template <class T>
  std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
    return insert(child, index) ? child : nullptr;
  }
  bool removeChild(DisplayObject& child);
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  void removeChildren();
  bool setChildIndex(DisplayObject& child, int index);
  bool bringToTop(DisplayObject& child) { return setChildIndex(child, numChildren() - 1); }

  // Whether its children can be pointer targets (default true). When off, the container
  // itself takes the pointer wherever one of its children would.
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool value) { mouseChildren_ = value; }

  Container* asContainer() override { return this; }
  const Container* asContainer() const override { return this; }

 protected:
  void addBounds(const Matrix& toSpace, std::optional<Rect>& box) const override;

 private:
  bool insert(const std::shared_ptr<DisplayObject>& child, int index);

  std::vector<std::shared_ptr<DisplayObject>> children_;
  bool mouseChildren_ = true;
};

// Sends added-to-stage or removed-from-stage to every object of the subtree, top first.
void announceStage(DisplayObject& subtree, std::string_view type);

}  // namespace rt
