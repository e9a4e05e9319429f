/*
 * Keeps a container's child list and each child's parent link in step, and tells subtrees when
 * they join or leave the stage. Adding goes through insert, which takes the child from its old
 * parent with removeChild or, for a child already here, reorders it with setChildIndex. Stage
 * events run handlers that may change the tree in the middle of a call, so the code looks up
 * parents and indexes again after them and walks over copies of lists.
 */
#include "runtime/container.h"

#include <algorithm>

#include "runtime/debug_log.h"

namespace rt {
namespace {

std::string describe(const DisplayObject& object) {
  return object.name().empty() ? std::string("an unnamed object") : "\"" + object.name() + "\"";
}

// Lists a parent before its children, and children from the bottom up. An object that no
// shared_ptr owns is left out, though its children are still visited.
void collectSubtree(DisplayObject& object, std::vector<std::shared_ptr<DisplayObject>>& out) {
  if (auto held = object.weak_from_this().lock()) out.push_back(std::move(held));
  if (const Container* container = object.asContainer()) {
    for (const auto& child : container->children())
      collectSubtree(*child, out);
  }
}

}  // namespace

void announceStage(DisplayObject& subtree, std::string_view type) {
  // The list is complete before the first handler runs, and its shared_ptrs keep each object alive
  // even if a handler drops it from the tree.
  std::vector<std::shared_ptr<DisplayObject>> objects;
  collectSubtree(subtree, objects);
  for (const auto& object : objects) {
    if (!object->hasEventListener(type)) continue;
    Event event(type);
    object->dispatchEvent(event);
  }
}

Container::~Container() {
  // Children held elsewhere outlive the container, and their raw parent pointer would dangle if it
  // were not cleared.
  for (const auto& child : children_)
    child->parent_ = nullptr;
}

std::shared_ptr<DisplayObject> Container::childAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

std::shared_ptr<DisplayObject> Container::childByName(std::string_view name) const {
  if (name.empty()) return nullptr;  // unnamed objects have no name to be found by
  for (const auto& child : children_) {
    if (child->name() == name) return child;
  }
  return nullptr;
}

std::shared_ptr<DisplayObject> Container::find(std::string_view path) const {
  const Container* at = this;
  std::shared_ptr<DisplayObject> found;
  while (true) {
    // For "a.b", the first pass looks up "a" and cuts the path to "b"; the second finds no dot, so
    // it looks up "b" and returns the result. An empty step finds nothing, because childByName
    // refuses empty names.
    const size_t dot = path.find('.');
    found = at->childByName(path.substr(0, dot));
    if (!found || dot == std::string_view::npos) return found;
    at = found->asContainer();
    if (!at) return nullptr;
    path.remove_prefix(dot + 1);
  }
}

int Container::childIndex(const DisplayObject& child) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &child) return static_cast<int>(i);
  }
  return -1;
}

bool Container::contains(const DisplayObject& object) const {
  for (const DisplayObject* at = &object; at; at = at->parent()) {
    if (at == this) return true;
  }
  return false;
}

bool Container::insert(const std::shared_ptr<DisplayObject>& child, int index) {
  if (!child) {
    debugLog("[runtime] addChild: no object to add to " + describe(*this));
    return false;
  }
  if (const Container* asContainer = child->asContainer();
      asContainer && asContainer->contains(*this)) {
    debugLog("[runtime] addChild: " + describe(*child) + " cannot go inside itself");
    return false;
  }
  if (index < 0 || index > numChildren()) {
    debugLog("[runtime] addChildAt: index " + std::to_string(index) + " is out of range for " +
             describe(*this));
    return false;
  }
  // The child is already counted here, so the top is one lower: with three children, addChild
  // passes 3 and this makes it 2. No stage events are sent for a reorder.
  if (child->parent_ == this) return setChildIndex(*child, std::min(index, numChildren() - 1));
  if (child->parent_) child->parent_->removeChild(*child);
  if (child->parent_) return false;  // a removed-from-stage handler put it somewhere else
  // Handlers run by the removal may have shrunk this container, so the index checked earlier could
  // now lie past the end.
  index = std::min(index, numChildren());
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  if (onStage()) announceStage(*child, events::addedToStage);
  return true;
}

bool Container::removeChild(DisplayObject& child) {
  if (child.parent_ != this) {
    debugLog("[runtime] removeChild: " + describe(child) + " is not a child of " + describe(*this));
    return false;
  }
  // The list may own the last reference, so this one keeps `child` valid until the function
  // returns.
  const std::shared_ptr<DisplayObject> held = children_[static_cast<size_t>(childIndex(child))];
  // Sent before unlinking, so handlers still see the child under its parent.
  if (onStage()) announceStage(child, events::removedFromStage);
  const int index = childIndex(child);
  if (index < 0) return true;  // a removed-from-stage handler already took it away
  children_.erase(children_.begin() + index);
  child.parent_ = nullptr;
  return true;
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
  std::shared_ptr<DisplayObject> child = childAt(index);
  if (!child) {
    debugLog("[runtime] removeChildAt: index " + std::to_string(index) + " is out of range for " +
             describe(*this));
    return nullptr;
  }
  removeChild(*child);
  return child;
}

void Container::removeChildren() {
  // removeChild edits children_, so the loop needs its own copy; a child that a handler has
  // already moved away is skipped.
  const std::vector<std::shared_ptr<DisplayObject>> leaving = children_;
  for (const auto& child : leaving) {
    if (child->parent_ == this) removeChild(*child);
  }
}

bool Container::setChildIndex(DisplayObject& child, int index) {
  const int from = childIndex(child);
  if (from < 0) {
    debugLog("[runtime] setChildIndex: " + describe(child) + " is not a child of " +
             describe(*this));
    return false;
  }
  if (index < 0 || index >= numChildren()) {
    debugLog("[runtime] setChildIndex: index " + std::to_string(index) + " is out of range for " +
             describe(*this));
    return false;
  }
  std::shared_ptr<DisplayObject> moving = std::move(children_[static_cast<size_t>(from)]);
  children_.erase(children_.begin() + from);
  // The index counts after the erase: moving A to 2 in A B C leaves B C, then gives B C A.
  children_.insert(children_.begin() + index, std::move(moving));
  return true;
}

void Container::addBounds(const Matrix& toSpace, std::optional<Rect>& box) const {
  for (const auto& child : children_)
    child->addBounds(toSpace * child->localMatrix(), box);
}

}  // namespace rt
