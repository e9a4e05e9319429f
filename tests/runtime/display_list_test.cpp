/*
 * Builds small trees of containers and shapes and checks how they behave when children are added,
 * moved, removed, placed and searched for. Results are compared as child names, whole trees
 * written as text, coordinates within a tolerance, or lists of the events that objects received.
 * The geometry tests follow points and boxes from an object's own space through its parents to the
 * stage, whose own placement does not count. The stage tests check who is told, and in which
 * order, when a subtree joins or leaves. Last come the variables a clip carries, with their
 * conversions and fallbacks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/container.h"
#include "runtime/debug_log.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/variables.h"

namespace rt {
namespace {

using ::testing::ElementsAre;

// Turning goes through sine and cosine, which leave tiny remainders: the cosine of 90° comes out
// near 6e-17, not 0. Exact comparison would fail on them.
constexpr double kTolerance = 1e-9;

// A default placement changes nothing. Fields left out count as a scale of 1 and as an offset and
// rotation of 0, which the geometry cases rely on.
std::shared_ptr<Container> container(std::string name, Placement at = {}) {
  auto made = std::make_shared<Container>();
  made->setName(std::move(name));
  made->applyPlacement(at);
  return made;
}

// The box is in the shape's own coordinates, before its placement. Tests that care only about the
// tree pass {}.
std::shared_ptr<Shape> shape(std::string name, Rect box, Placement at = {}) {
  auto made = std::make_shared<Shape>(Shape::Kind::Rectangle, box);
  made->setName(std::move(name));
  made->applyPlacement(at);
  return made;
}

// Lists the children from the bottom up, so the first name is index 0 and the last is the one on
// top.
std::vector<std::string> childNames(const Container& parent) {
  std::vector<std::string> names;
  for (const auto& c : parent.children())
    names.push_back(c->name());
  return names;
}

// The whole tree as text, with each child's parent checked against the container holding it,
// so that a half-done change shows.
std::string describeTree(const DisplayObject& object) {
  std::string text = object.name();
  // Null for a shape, which therefore prints as its bare name, while an empty container prints as
  // "c2[]". The tree of the bad requests below starts as "root[a b box[c1 c2[] ] ]".
  if (const Container* parent = object.asContainer()) {
    text += "[";
    for (const auto& c : parent->children()) {
      // A "!" before a name means that the child is in this list but names another parent, or
      // none.
      if (c->parent() != parent) text += "!";
      text += describeTree(*c) + " ";
    }
    text += "]";
  }
  return text;
}

void expectNear(Point actual, Point expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

void expectNear(const std::optional<Rect>& actual, const Rect& expected) {
  // Stops this helper before the empty optional is read. It returns from the helper only, so the
  // calling test goes on with its next check.
  ASSERT_TRUE(actual.has_value());
  EXPECT_NEAR(actual->left, expected.left, kTolerance);
  EXPECT_NEAR(actual->top, expected.top, kTolerance);
  EXPECT_NEAR(actual->right, expected.right, kTolerance);
  EXPECT_NEAR(actual->bottom, expected.bottom, kTolerance);
}

// --- Children -------------------------------------------------------------------------------

TEST(ContainerChildren, AddAndAddAtKeepDepthOrderFromTheBottom) {
  const auto parent = container("parent");
  const auto a = parent->addChild(shape("a", {}));
  EXPECT_EQ(a->parent(), parent.get());
  parent->addChild(shape("b", {}));
  // Inserting at an index pushes whatever is there upwards: a b becomes a c b, and then d at 0
  // gives d a c b.
  parent->addChildAt(shape("c", {}), 1);
  parent->addChildAt(shape("d", {}), 0);
  // The number of children is a valid index for adding and means on top, although childAt() finds
  // nothing there.
  parent->addChildAt(shape("e", {}), parent->numChildren());
  EXPECT_THAT(childNames(*parent), ElementsAre("d", "a", "c", "b", "e"));
  EXPECT_EQ(parent->childIndex(*a), 1);
  EXPECT_EQ(parent->childAt(1), a);
  EXPECT_EQ(parent->childAt(5), nullptr);
  EXPECT_EQ(parent->childAt(-1), nullptr);
  EXPECT_EQ(parent->childIndex(*shape("stranger", {})), -1);
}

TEST(ContainerChildren, AddingAChildItAlreadyHasOnlyMovesIt) {
  const auto parent = container("parent");
  const auto a = parent->addChild(shape("a", {}));
  parent->addChild(shape("b", {}));
  parent->addChild(shape("c", {}));
  // The child is taken out before it is put on top, so it never appears twice. The same pointer
  // comes back as for a new child.
  EXPECT_EQ(parent->addChild(a), a);
  EXPECT_THAT(childNames(*parent), ElementsAre("b", "c", "a"));
  EXPECT_EQ(parent->addChildAt(a, 0), a);
  EXPECT_THAT(childNames(*parent), ElementsAre("a", "b", "c"));
}

TEST(ContainerChildren, RemoveTakesTheChildOutAndReleasesItsParent) {
  const auto parent = container("parent");
  const auto a = parent->addChild(shape("a", {}));
  const auto b = parent->addChild(shape("b", {}));
  parent->addChild(shape("c", {}));
  parent->addChild(shape("d", {}));

  EXPECT_TRUE(parent->removeChild(*b));
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_THAT(childNames(*parent), ElementsAre("a", "c", "d"));
  // Hands back the removed child, where removeChild() only tells whether it succeeded.
  EXPECT_EQ(parent->removeChildAt(0), a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_THAT(childNames(*parent), ElementsAre("c", "d"));

  // Keeps the child alive after the container has let it go, so that its parent can still be
  // checked.
  const auto c = parent->childAt(0);
  parent->removeChildren();
  EXPECT_EQ(parent->numChildren(), 0);
  EXPECT_EQ(c->parent(), nullptr);
}

TEST(ContainerChildren, SetIndexAndBringToTopReorderWithoutLosingAnyone) {
  const auto parent = container("parent");
  const auto a = parent->addChild(shape("a", {}));
  const auto b = parent->addChild(shape("b", {}));
  parent->addChild(shape("c", {}));
  const auto d = parent->addChild(shape("d", {}));

  // The index is the child's place in the finished list. Without a the list is b c d, and putting
  // it in at 2 gives b c a d.
  EXPECT_TRUE(parent->setChildIndex(*a, 2));
  EXPECT_THAT(childNames(*parent), ElementsAre("b", "c", "a", "d"));
  EXPECT_TRUE(parent->setChildIndex(*d, 0));
  EXPECT_THAT(childNames(*parent), ElementsAre("d", "b", "c", "a"));
  EXPECT_TRUE(parent->bringToTop(*b));
  EXPECT_THAT(childNames(*parent), ElementsAre("d", "c", "a", "b"));
  // A move that changes nothing still counts as accepted, unlike a refused request, which returns
  // false.
  EXPECT_TRUE(parent->bringToTop(*b)) << "already on top";
  EXPECT_THAT(childNames(*parent), ElementsAre("d", "c", "a", "b"));
}

TEST(ContainerChildren, ChildByNameFindsTheLowestOfThatName) {
  const auto parent = container("parent");
  const auto lower = parent->addChild(shape("pan", {}));
  parent->addChild(shape("pan", {}));
  parent->addChild(shape("pot", {}));
  // The search runs from index 0 upwards, so the second pan stays hidden behind the first.
  EXPECT_EQ(parent->childByName("pan"), lower);
  EXPECT_EQ(parent->childByName("spoon"), nullptr);
}

// kitchen[ (unnamed) basketMc[ (unnamed) things3[ label ] ] oven ]
struct Kitchen {
  std::shared_ptr<Container> root = container("kitchen");
  std::shared_ptr<Container> basket = container("basketMc");
  std::shared_ptr<Container> things = container("things3");
  std::shared_ptr<Shape> label = shape("label", {});
  std::shared_ptr<Container> oven = container("oven");

  // Unnamed children are added first in both root and basket. A search that took an empty name
  // literally would find them, and the path cases below would notice.
  Kitchen() {
    root->addChild(shape("", {}));
    root->addChild(basket);
    basket->addChild(container(""));
    basket->addChild(things);
    things->addChild(label);
    root->addChild(oven);
  }
};

TEST(ContainerChildren, FindFollowsDottedInstanceNames) {
  const Kitchen kitchen;
  struct Case {
    const char* path;
    std::shared_ptr<DisplayObject> expected;
  };
  // Each part between dots is looked up among the direct children of what was found so far.
  // "basketMc." has an empty last part, so it finds nothing instead of stopping at the basket.
  const Case cases[] = {
      {"basketMc", kitchen.basket},
      {"basketMc.things3", kitchen.things},
      {"basketMc.things3.label", kitchen.label},
      {"oven", kitchen.oven},
      {"basketMc.label", nullptr},
      {"missing.things3", nullptr},
      {"basketMc.things3.label.more", nullptr},  // a shape has no children
      {"things3", nullptr},                      // only direct children at each step
      // An empty name names nothing, even where unnamed children are about.
      {"", nullptr},
      {"basketMc.", nullptr},
      {".basketMc", nullptr},
      {"basketMc..things3", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("path \"") + c.path + "\"");
    const auto found = kitchen.root->find(c.path);
    // Compared by address, so another object of the same name would not pass.
    EXPECT_EQ(found.get(), c.expected.get())
        << "found " << (found ? "\"" + found->name() + "\"" : "none");
  }
}

TEST(ContainerChildren, ContainsItselfAndEverythingInsideOnly) {
  const Kitchen kitchen;
  EXPECT_TRUE(kitchen.root->contains(*kitchen.root));
  EXPECT_TRUE(kitchen.root->contains(*kitchen.basket));
  EXPECT_TRUE(kitchen.root->contains(*kitchen.label));
  EXPECT_TRUE(kitchen.basket->contains(*kitchen.label));
  // The relation runs downwards only: a child does not contain its parent, nor its parent's other
  // children.
  EXPECT_FALSE(kitchen.basket->contains(*kitchen.root));
  EXPECT_FALSE(kitchen.basket->contains(*kitchen.oven));
  EXPECT_FALSE(kitchen.things->contains(*shape("stranger", {})));
}

TEST(ContainerChildren, AChildMovesBetweenParentsAndLeavesTheOldOne) {
  const auto from = container("from");
  const auto to = container("to");
  from->addChild(shape("a", {}));
  const auto moving = from->addChild(shape("moving", {}));
  from->addChild(shape("b", {}));
  to->addChild(shape("c", {}));
  to->addChild(shape("d", {}));

  // The index counts in the new parent, giving c moving d. An object has one parent at a time, so
  // adding it here also takes it out of the old list.
  EXPECT_EQ(to->addChildAt(moving, 1), moving);
  EXPECT_EQ(moving->parent(), to.get());
  EXPECT_THAT(childNames(*from), ElementsAre("a", "b"));
  EXPECT_THAT(childNames(*to), ElementsAre("c", "moving", "d"));
  EXPECT_EQ(from->childIndex(*moving), -1);

  EXPECT_EQ(from->addChild(moving), moving);
  EXPECT_THAT(childNames(*from), ElementsAre("a", "b", "moving"));
  EXPECT_THAT(childNames(*to), ElementsAre("c", "d"));
}

// --- Bad requests ---------------------------------------------------------------------------

// root[ a b box[ c1 c2[] ] ]   other[ o1 ]
struct BadRequestTree {
  std::shared_ptr<Container> root = container("root");
  std::shared_ptr<Shape> a = shape("a", {});
  std::shared_ptr<Shape> b = shape("b", {});
  std::shared_ptr<Container> box = container("box");
  std::shared_ptr<Shape> c1 = shape("c1", {});
  std::shared_ptr<Container> c2 = container("c2");
  std::shared_ptr<Container> other = container("other");
  std::shared_ptr<Shape> o1 = shape("o1", {});

  // Gives root exactly three children, which the out of range indices in the cases below depend
  // on.
  BadRequestTree() {
    root->addChild(a);
    root->addChild(b);
    root->addChild(box);
    box->addChild(c1);
    box->addChild(c2);
    other->addChild(o1);
  }
  std::string describe() const { return describeTree(*root) + " " + describeTree(*other); }
};

TEST(ContainerBadRequests, AreLoggedAndChangeNothing) {
  struct Case {
    const char* what;
    // Makes the request; true when it was accepted.
    std::function<bool(BadRequestTree&)> request;
  };
  // With three children in root, 3 is already out of range for removing and reordering, but it is
  // the top for adding a new child, so those cases use 4. An index has to be checked before the
  // child leaves its old parent, or o1 would be lost from other. Adding a container to itself or
  // to something inside it would close a loop in which the containers own each other and a walk
  // down the tree never ends.
  const Case cases[] = {
      {"removing a child of another container",
       [](BadRequestTree& t) { return t.root->removeChild(*t.o1); }},
      {"removing a grandchild", [](BadRequestTree& t) { return t.root->removeChild(*t.c1); }},
      {"removing the container from itself",
       [](BadRequestTree& t) { return t.box->removeChild(*t.box); }},
      {"removing at -1", [](BadRequestTree& t) { return t.root->removeChildAt(-1) != nullptr; }},
      {"removing at numChildren",
       [](BadRequestTree& t) { return t.root->removeChildAt(3) != nullptr; }},
      {"setting the index of a stranger",
       [](BadRequestTree& t) { return t.root->setChildIndex(*t.o1, 0); }},
      {"setting index -1", [](BadRequestTree& t) { return t.root->setChildIndex(*t.a, -1); }},
      {"setting index numChildren",
       [](BadRequestTree& t) { return t.root->setChildIndex(*t.a, 3); }},
      {"bringing a stranger to the top", [](BadRequestTree& t) { return t.box->bringToTop(*t.a); }},
      {"adding a new child at -1",
       [](BadRequestTree& t) { return t.root->addChildAt(shape("new", {}), -1) != nullptr; }},
      {"adding a new child above the top",
       [](BadRequestTree& t) { return t.root->addChildAt(shape("new", {}), 4) != nullptr; }},
      {"adding another's child out of range (it stays where it is)",
       [](BadRequestTree& t) { return t.root->addChildAt(t.o1, 4) != nullptr; }},
      {"adding a child it has at -1",
       [](BadRequestTree& t) { return t.root->addChildAt(t.a, -1) != nullptr; }},
      {"adding a child it has above the top",
       [](BadRequestTree& t) { return t.root->addChildAt(t.a, 4) != nullptr; }},
      {"adding a container into itself",
       [](BadRequestTree& t) { return t.box->addChild(t.box) != nullptr; }},
      {"adding a container into its child",
       [](BadRequestTree& t) { return t.box->addChild(t.root) != nullptr; }},
      {"adding a container into its grandchild",
       [](BadRequestTree& t) { return t.c2->addChild(t.root) != nullptr; }},
      {"adding nothing",
       [](BadRequestTree& t) { return t.root->addChild(std::shared_ptr<Shape>()) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh tree for each case, so a request that wrongly succeeds cannot disturb the next one.
    BadRequestTree tree;
    const std::string before = tree.describe();
    // Opened after the tree is built, so only lines from the request itself are counted.
    LogCapture log;
    EXPECT_FALSE(c.request(tree)) << "refused";
    EXPECT_FALSE(log.lines().empty()) << "a line in the debug log";
    // The text covers both trees and the parent links, so a child taken from its old parent before
    // the refusal would show.
    EXPECT_EQ(tree.describe(), before) << "nothing changed";
  }
}

// --- Geometry -------------------------------------------------------------------------------

TEST(DisplayGeometry, LocalMatrixScalesThenRotatesClockwiseThenMoves) {
  struct Case {
    Placement at;
    Point local;
    Point inParent;
  };
  // Both the sine and the cosine of 45°.
  const double r2 = std::sqrt(2.0) / 2;
  // With y pointing down, a clockwise turn of 90° takes (x, y) to (-y, x). In the second case (1,
  // 0) is scaled to (2, 0), turned to (0, 2) and moved to (10, 22). Turning before scaling would
  // give (0, 3) and end at (10, 23).
  const Case cases[] = {
      {{.x = 10, .y = 20, .scaleX = 2, .scaleY = 3}, {1, 1}, {12, 23}},
      {{.x = 10, .y = 20, .scaleX = 2, .scaleY = 3, .rotation = 90}, {1, 0}, {10, 22}},
      {{.x = 10, .y = 20, .scaleX = 2, .scaleY = 3, .rotation = 90}, {0, 1}, {7, 20}},
      // Scaling comes first: x is stretched, then turned onto the y axis.
      {{.scaleX = 2, .rotation = 90}, {1, 0}, {0, 2}},
      {{.scaleX = 2, .rotation = 90}, {0, 1}, {-1, 0}},
      {{.rotation = 180}, {3, 4}, {-3, -4}},
      {{.rotation = -90}, {1, 0}, {0, -1}},
      {{.rotation = 30}, {2, 0}, {std::sqrt(3.0), 1}},
      {{.rotation = 45}, {0, 1}, {-r2, r2}},
      {{.x = -5, .scaleX = -1}, {3, 0}, {-8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.at.rotation << ", point (" << c.local.x
                                    << ", " << c.local.y << ")");
    const auto object = shape("o", {}, c.at);
    expectNear(object->localMatrix().apply(c.local), c.inParent);
  }
}

TEST(DisplayGeometry, TransformToStageConcatenatesEveryParentAndIgnoresTheStagesOwn) {
  const auto stage = std::make_shared<Stage>();
  const auto outer =
      stage->addChild(container("outer", {.x = 100, .y = 50, .scaleX = 2, .scaleY = 2}));
  const auto inner = outer->addChild(container("inner", {.x = 10, .rotation = 90}));
  const auto leaf = inner->addChild(shape("leaf", {}, {.x = 5}));

  // (1, 0) -> leaf (6, 0) -> inner (10, 6) -> outer (120, 62)
  expectNear(leaf->localToGlobal({1, 0}), {120, 62});
  // (0, 1) becomes (5, 1) in inner, then (9, 5) in outer after the turn and the move by 10, and
  // (118, 60) on the stage after doubling and moving.
  expectNear(leaf->transformToStage().apply(Point{0, 1}), {120 - 2, 60});

  // Changed after the first checks, so equal results afterwards show that the chain ends below the
  // stage. For the stage itself, local and global are the same.
  stage->setX(500);
  stage->setScaleX(3);
  stage->setRotation(45);
  expectNear(leaf->localToGlobal({1, 0}), {120, 62});
  expectNear(stage->localToGlobal({7, 8}), {7, 8});
}

TEST(DisplayGeometry, GlobalToLocalUndoesLocalToGlobal) {
  struct Case {
    Placement outer;
    Placement inner;
  };
  // The third case turns inside an uneven scale, which skews the result. No single scale and
  // rotation describes that, so the way back needs the inverse of the combined matrix. The last
  // case adds mirroring, where the determinant is negative.
  const Case cases[] = {
      {{}, {}},
      {{.x = 100, .y = -40}, {.x = 3, .y = 4}},
      {{.x = 640, .y = 360, .scaleX = 2, .scaleY = 0.5}, {.rotation = 30}},
      {{.rotation = -120}, {.x = 10, .scaleX = -1.5, .scaleY = 3, .rotation = 200}},
  };
  const Point points[] = {{0, 0}, {1, 0}, {-7.5, 12.25}, {1000, -300}};
  for (const Case& c : cases) {
    const auto stage = std::make_shared<Stage>();
    const auto outer = stage->addChild(container("outer", c.outer));
    const auto inner = outer->addChild(container("inner", c.inner));
    for (const Point p : points) {
      SCOPED_TRACE(testing::Message() << "outer rotation " << c.outer.rotation << ", point (" << p.x
                                      << ", " << p.y << ")");
      // Checked in both directions, since each call has to undo the other.
      expectNear(inner->globalToLocal(inner->localToGlobal(p)), p);
      expectNear(inner->localToGlobal(inner->globalToLocal(p)), p);
    }
  }
}

TEST(DisplayGeometry, GlobalToLocalIsNotFiniteUnderAFlatScale) {
  const auto stage = std::make_shared<Stage>();
  // A vertical scale of 0 squeezes all points onto one line. The matrix has determinant 0 and no
  // inverse, so there is no local point to return.
  const auto flat = stage->addChild(container("flat", {.scaleY = 0}));
  const auto leaf = flat->addChild(shape("leaf", {}));
  const Point p = leaf->globalToLocal({10, 10});
  // At least one coordinate is infinite or not a number. Callers can detect the case this way, but
  // get no error.
  EXPECT_FALSE(std::isfinite(p.x) && std::isfinite(p.y));
}

// stage[ group(at 100,100, ×2)[ s1 (0..10) , hidden s2 at 50, hidden sub at (0,30) turned 90°[
// s3 (20 × 10) ] ]  other(at 50,50, ×0.5) ]
struct BoundsScene {
  // The members are built in this order and each uses those above it as its parent, so the order
  // of declaration matters.
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Container> group =
      stage->addChild(container("group", {.x = 100, .y = 100, .scaleX = 2, .scaleY = 2}));
  std::shared_ptr<Shape> s1 = group->addChild(shape("s1", Rect::fromSize(0, 0, 10, 10)));
  std::shared_ptr<Shape> s2 = group->addChild(shape("s2", Rect::fromSize(0, 0, 10, 10), {.x = 50}));
  std::shared_ptr<Container> sub = group->addChild(container("sub", {.y = 30, .rotation = 90}));
  std::shared_ptr<Shape> s3 = sub->addChild(shape("s3", Rect::fromSize(0, 0, 20, 10)));
  std::shared_ptr<Container> other =
      stage->addChild(container("other", {.x = 50, .y = 50, .scaleX = 0.5, .scaleY = 0.5}));

  // Hidden only after joining the tree: both keep their place in it and must still count towards
  // the bounds.
  BoundsScene() {
    s2->setVisible(false);
    sub->setVisible(false);
  }
};

TEST(DisplayGeometry, BoundsUniteEveryDescendantVisibleOrNot) {
  const BoundsScene scene;
  // In group's space: s1 (0, 0)..(10, 10), s2 (50, 0)..(60, 10), s3 (-10, 30)..(0, 50).
  expectNear(scene.group->bounds(scene.group.get()), {-10, 0, 60, 50});
  // Without an argument the box is in stage coordinates. Doubling and adding 100 takes (-10,
  // 0)..(60, 50) to (80, 100)..(220, 200).
  expectNear(scene.group->bounds(), {80, 100, 220, 200});
  expectNear(scene.group->bounds(scene.stage.get()), {80, 100, 220, 200});
  // The turn makes the 20 × 10 box 10 wide and 20 high, at (-10, 30)..(0, 50) in group. Doubled
  // and moved by 100 that is (80, 160)..(100, 200).
  expectNear(scene.s3->bounds(), {80, 160, 100, 200});
  expectNear(scene.s3->bounds(scene.group.get()), {-10, 30, 0, 50});
  expectNear(scene.s3->bounds(scene.s3.get()), {0, 0, 20, 10});
  // other's space: ((x, y) - (50, 50)) × 2
  expectNear(scene.group->bounds(scene.other.get()), {60, 100, 340, 300});
  // The empty container at (50, 50) adds nothing. If it counted as a point, the box would start
  // there.
  expectNear(scene.stage->bounds(), {80, 100, 220, 200});
}

TEST(DisplayGeometry, BoundsAreNoneWithNothingToDraw) {
  const auto empty = container("empty");
  // No box at all, rather than one of size zero at the origin, which would stretch the union of
  // any parent towards that point.
  EXPECT_FALSE(empty->bounds().has_value());
  empty->addChild(container("alsoEmpty"));
  EXPECT_FALSE(empty->bounds().has_value());
}

TEST(DisplayGeometry, HitTestObjectIsTheOverlapOfTheStageBoxes) {
  struct Case {
    const char* what;
    Rect a;  // both in stage coordinates
    Rect b;
    bool overlap;
  };
  // The boxes must share some area; a common edge or corner is not enough. The cases a hair apart
  // from touching pin down that border.
  const Case cases[] = {
      {"overlapping", {0, 0, 10, 10}, {5, 5, 15, 15}, true},
      {"by a hair", {0, 0, 10, 10}, {9.5, 9.5, 20, 20}, true},
      {"one inside the other", {0, 0, 100, 100}, {40, 40, 60, 60}, true},
      {"touching at the right edge", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
      {"touching at the left edge", {10, 0, 20, 10}, {0, 0, 10, 10}, false},
      {"touching at the bottom edge", {0, 0, 10, 10}, {0, 10, 10, 20}, false},
      {"touching at a corner", {0, 0, 10, 10}, {10, 10, 20, 20}, false},
      {"apart", {0, 0, 10, 10}, {30, 0, 40, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto stage = std::make_shared<Stage>();
    const auto a = stage->addChild(shape("a", c.a));
    // b sits in a moved and scaled parent: only its box on the stage counts.
    const auto parent =
        stage->addChild(container("parent", {.x = 20, .y = 10, .scaleX = 2, .scaleY = 2}));
    // Undoes the parent's placement so that the box lands on c.b. A stage x of 5 becomes (5 - 20)
    // / 2 = -7.5, and the parent takes it back to -7.5 × 2 + 20 = 5.
    const Rect local{(c.b.left - 20) / 2, (c.b.top - 10) / 2, (c.b.right - 20) / 2,
                     (c.b.bottom - 10) / 2};
    const auto b = parent->addChild(shape("b", local));
    // Asked both ways, because the answer must not depend on which object is asked or how deep it
    // sits.
    EXPECT_EQ(a->hitTestObject(*b), c.overlap);
    EXPECT_EQ(b->hitTestObject(*a), c.overlap);
  }
}

TEST(DisplayGeometry, HitTestObjectUsesAContainersWholeBox) {
  const auto stage = std::make_shared<Stage>();
  const auto pot = stage->addChild(container("pot"));
  pot->addChild(shape("left", Rect::fromSize(0, 0, 10, 10)));
  const auto hiddenRight = pot->addChild(shape("right", Rect::fromSize(90, 0, 10, 10)));
  // The hidden part still stretches the pot's box to 0..100. Without it the box would end at 10
  // and miss the carrot at 50..55.
  hiddenRight->setVisible(false);
  const auto carrot = stage->addChild(shape("carrot", Rect::fromSize(50, 2, 5, 5)));
  EXPECT_TRUE(pot->hitTestObject(*carrot)) << "between the two parts, inside the union";
  // A container with nothing to draw has no box, so it overlaps nothing, wherever it is.
  EXPECT_FALSE(carrot->hitTestObject(*stage->addChild(container("empty"))));
}

// --- Joining and leaving the stage ----------------------------------------------------------

struct StageLog {
  // Shared by all the objects listened to, so the order of the entries is the order in which the
  // objects were told.
  std::vector<std::string> entries;
  void listen(DisplayObject& object) {
    // The object's address is kept for the listeners, so each can check that the event names the
    // very object it was sent to.
    DisplayObject* at = &object;
    object.addEventListener(events::addedToStage, "log", [this, at](Event& e) {
      entries.push_back("added " + at->name());
      EXPECT_EQ(e.target(), at);
      EXPECT_NE(at->stage(), nullptr) << "already on the stage";
    });
    object.addEventListener(events::removedFromStage, "log",
                            [this, at](Event&) { entries.push_back("removed " + at->name()); });
  }
};

TEST(StageAnnouncements, ReachEveryObjectOfASubtreeThatJoinsOrLeaves) {
  const auto stage = std::make_shared<Stage>();
  const auto shelf = stage->addChild(container("shelf"));
  const auto crate = container("crate");
  const auto apple = crate->addChild(shape("apple", {}));
  const auto bag = crate->addChild(container("bag"));
  const auto pear = bag->addChild(shape("pear", {}));
  StageLog log;
  // The pointers have different types, and a list in braces needs a single one, hence the casts to
  // the common base.
  for (DisplayObject* o :
       {static_cast<DisplayObject*>(shelf.get()), static_cast<DisplayObject*>(crate.get()),
        static_cast<DisplayObject*>(apple.get()), static_cast<DisplayObject*>(bag.get()),
        static_cast<DisplayObject*>(pear.get())}) {
    log.listen(*o);
  }

  shelf->addChild(crate);
  // A parent is told before its children, and the children from the bottom up, each with
  // everything inside it before the next one.
  EXPECT_THAT(log.entries, ElementsAre("added crate", "added apple", "added bag", "added pear"));
  log.entries.clear();

  // Only shelf is removed, yet all that hangs below it leaves the stage with it and has to be told
  // as well.
  stage->removeChild(*shelf);
  EXPECT_THAT(log.entries, ElementsAre("removed shelf", "removed crate", "removed apple",
                                       "removed bag", "removed pear"));
  EXPECT_FALSE(pear->onStage());
  log.entries.clear();

  // Off the stage, changes go unannounced until the subtree joins it.
  bag->removeChild(*pear);
  // The pear now sits directly in crate, above bag. Its place in the next list is the same as
  // before, but it is reached through a different parent.
  crate->addChild(pear);
  EXPECT_TRUE(log.entries.empty());
  // Joining announces the tree as it is now. The changes made off the stage leave no entries of
  // their own.
  stage->addChild(shelf);
  EXPECT_THAT(log.entries,
              ElementsAre("added shelf", "added crate", "added apple", "added bag", "added pear"));
  EXPECT_TRUE(pear->onStage());
}

TEST(StageAnnouncements, ReachTheChildrenOfAContainerEmptiedOnTheStage) {
  const auto stage = std::make_shared<Stage>();
  const auto tray = stage->addChild(container("tray"));
  const auto cup = tray->addChild(container("cup"));
  const auto tea = cup->addChild(shape("tea", {}));
  const auto lid = tray->addChild(shape("lid", {}));
  StageLog log;
  log.listen(*cup);
  log.listen(*tea);
  log.listen(*lid);
  // The tray itself stays on the stage. What is inside each removed child leaves too, so tea is
  // told right after cup and before lid.
  tray->removeChildren();
  EXPECT_THAT(log.entries, ElementsAre("removed cup", "removed tea", "removed lid"));
}

// --- Variables ------------------------------------------------------------------------------

TEST(ClipVariables, SetGetOverwriteAndErase) {
  Clip root;
  Variables& vars = root.vars();
  EXPECT_EQ(vars.get("level"), nullptr);
  EXPECT_FALSE(vars.has("level"));

  vars.set("level", 3);
  // An unset name gives null, so the test stops here before the pointer is read.
  ASSERT_NE(vars.get("level"), nullptr);
  EXPECT_EQ(*vars.get("level"), Variables::Value(3));
  // Setting a name again may change the type of its value as well; the old number is gone and the
  // count of names stays at one.
  vars.set("level", std::string("three"));
  EXPECT_EQ(*vars.get("level"), Variables::Value(std::string("three"))) << "overwritten";
  vars.set("soundOn", true);
  EXPECT_EQ(vars.all().size(), 2u);

  vars.erase("level");
  EXPECT_FALSE(vars.has("level"));
  EXPECT_EQ(vars.get("level"), nullptr);
  vars.erase("level");  // erasing what is not there is harmless
  EXPECT_TRUE(vars.has("soundOn"));
  EXPECT_EQ(vars.all().size(), 1u);
}

TEST(ClipVariables, NumberAndFlagConvertOrFallBack) {
  struct Case {
    const char* what;
    std::optional<Variables::Value> value;  // none: not set
    double number;                          // with 42 as the fallback
    bool flag;                              // with true as the fallback
  };
  // Text is never parsed: "7" gives the fallback 42, not 7, and empty text does not count as
  // false. Numbers are true unless they are zero, and true itself reads as 1.
  const Case cases[] = {
      {"true", true, 1, true},
      {"false", false, 0, false},
      {"zero", 0, 0, false},
      {"an int", -3, -3, true},
      {"a fraction", 0.25, 0.25, true},
      {"zero point zero", 0.0, 0, false},
      {"text", std::string("7"), 42, true},
      {"empty text", std::string(), 42, true},
      {"missing", std::nullopt, 42, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clip clip;
    // The row without a value leaves the name unset, which must give the same fallbacks as text
    // does.
    if (c.value) clip.vars().set("v", *c.value);
    // Exact comparison is enough here, as small whole numbers and 0.25 have exact values as
    // doubles. No value in the table converts to 42, so that result proves the fallback was used.
    EXPECT_EQ(clip.vars().number("v", 42), c.number);
    EXPECT_EQ(clip.vars().flag("v", true), c.flag);
  }
  // An empty clip called without a fallback answers 0 and false.
  Clip bare;
  EXPECT_EQ(bare.vars().number("v"), 0) << "the default fallback";
  EXPECT_FALSE(bare.vars().flag("v"));
}

}  // namespace
}  // namespace rt
