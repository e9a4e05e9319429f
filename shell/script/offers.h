#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/stage.h"

namespace shell {

// What a drop of a carried thing onto its target would meet now, by the scene's drop rule.
enum class DropVerdict {
  none,     // the frame has no drop rule
  welcome,  // the rule's condition holds: the drop is accepted
  notYet,   // it does not hold yet: the thing stays on the finger or goes back
  refused,  // it does not hold, and the rule says no (a wrong product into the basket)
};

// Something the child may press now: a press rule whose object is live (hand cursor on), shown,
// under the finger somewhere and whose condition holds, or a click the scene's rows set up.
struct PressOffer {
  std::string path;                      // from the root
  rt::Rect bounds;                       // on the stage
  std::vector<rt::Point> spots;          // stage points where a press lands on it
  bool guided = false;                   // the guide's arrow points at it
  bool click = false;                    // a click listener rather than a press rule
  int carries = 0;                       // the frame the press carries (0: none that the rows tell)
  DropVerdict drop = DropVerdict::none;  // for a carry: what its drop would meet now
  std::vector<std::string> leaves;       // the scenes it goes to
  bool keeps = false;                    // it keeps the child's dish as a picture
};

// Where what the finger carries may go now.
struct CarryOffer {
  int carried = 1;                     // the drag cursor's frame (1: nothing)
  std::string onto;                    // the drop rule's target, if there is one
  std::optional<rt::Rect> ontoBounds;  // on the stage
  DropVerdict drop = DropVerdict::none;
  std::vector<std::string> over;  // move rules that hold now: targets to move over
  std::vector<rt::Rect> overBounds;
  std::string guided;  // the zone the guide's arrow points at, if any
};

// A stroke a scene takes beyond its rows (the kitchen's stirring): with the tool held, a press,
// a move onto `from`, into `to` and once more inside it.
struct StrokeOffer {
  std::string from;
  std::string to;
  std::optional<rt::Rect> fromBounds;  // on the stage
  std::optional<rt::Rect> toBounds;
};

// The close control of a screen over the game (an interstitial, the more-games screen, a panel),
// the topmost first, once one is live and a press lands on it: its name says Close.
std::optional<PressOffer> closerOfWhatCovers(rt::Stage& stage);

}  // namespace shell
