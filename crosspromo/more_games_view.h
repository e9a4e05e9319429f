#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/game_info.h"
#include "runtime/art_expectation.h"
#include "runtime/clip.h"
#include "runtime/container.h"
#include "runtime/event.h"
#include "runtime/library.h"

namespace com::kalvoran {

// The more-games screen: a skin designed for 1280 × 960 (McMoreGamesAppSkin), fitted to the
// display, with its head and close button, and a list of the entries in rows of 128
// (McMoreGamesAppBtn). Eleven row objects serve a list of any length: as the list moves by 256
// pixels, the two rows that left at one end are moved to the other and show the entries there.
//
// The list follows the finger, or the arrows held (32 pixels a frame), and coasts after a
// fling, slowing by a tenth a frame. At rest the first row's top is at skin y 116; the list
// stops once the last entry's bottom is at 959. A release on the row that was pressed is a tap,
// unless the list moved under the finger meanwhile.
class MoreGamesView {
 public:
  static constexpr double BTN_H = 128;
  static constexpr double BTN_BORDER_OFFSET = 75;
  static constexpr double BTN_SCROLL_SPD = 36;
  static constexpr int VISIBLE_BUTTONS_ON_SCREEN = 8;
  static constexpr int ROWS = 11;

  // What the view asks of the model.
  struct Model {
    std::function<const GameInfo*(int index)> entry;  // entry `index` of the list, or null
    std::function<void(const GameInfo&)> tapped;      // a row was tapped
    std::function<void()> closed;                     // the close button hid a visible screen
  };

  // Builds the skin and its rows from `art`; without the art the screen never shows.
  MoreGamesView(rt::Library& art, Model model);
  ~MoreGamesView();
  MoreGamesView(const MoreGamesView&) = delete;
  MoreGamesView& operator=(const MoreGamesView&) = delete;

  // Opens the screen over `root` (the display's root), which takes the finger's presses.
  void show(rt::Container& root);
  // Hides it; whether it was visible.
  bool hide();
  bool visible() const;
  // Shows the list of `count` entries again, from the rows' places.
  void redraw(int count);

  // What the screen needs of the art.
  static std::vector<rt::ArtExpectation> artExpectations();

  // For tests: the skin, the rows in display order, the list's container.
  const std::shared_ptr<rt::Clip>& skin() const { return skin_; }
  std::vector<std::shared_ptr<rt::Clip>> rows() const;
  const std::shared_ptr<rt::Container>& container() const { return container_; }
  int firstShown() const { return glbTop_; }

 private:
  rt::Listener guarded(std::function<void(MoreGamesView&, rt::Event&)> action);
  void onFrame();
  void onRootPress(rt::Event& event);
  void onRootMove(rt::Event& event);
  void onRootRelease(rt::Event& event);
  void onRowRelease(const rt::Clip& row, rt::Event& event);
  void moveStep(double m);
  void recycleUp();
  void recycleDown();
  struct Row {
    std::shared_ptr<rt::Clip> clip;
    int index = -1;  // the entry it shows
  };
  void showRow(Row& row, int index);
  void setVisible(bool shown);
  // The pointer's y in the skin's units.
  double pointerY(const rt::Event& event) const;

  Model model_;
  std::shared_ptr<rt::Clip> skin_;
  std::shared_ptr<rt::Container> holder_;
  std::shared_ptr<rt::Container> container_;
  std::vector<Row> rows_;  // in display order
  std::weak_ptr<rt::Container> root_;
  int count_ = 0;
  int glbTop_ = 0;
  double shiftY_ = 512;
  double speedY_ = 0;
  double speedYMax_ = 0;
  double arrowSpeed_ = 0;
  bool pressed_ = false;
  bool pressedLastFrame_ = false;
  bool scrolling_ = false;
  std::weak_ptr<rt::Clip> objHit_;
  double lastPointerY_ = 0;
  double pointerY_ = 0;
  double pressY_ = 0;
  int circleFrame_ = 1;
  std::shared_ptr<MoreGamesView*> self_ = std::make_shared<MoreGamesView*>(this);
};

}  // namespace com::kalvoran
