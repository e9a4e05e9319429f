#pragma once

#include <string>
#include <vector>

#include "shell/toolkit/drag_cursor.h"

namespace shell {

// A scene's way back: its menu button, the name of the button's click handler, and where it
// leads.
struct WayBack {
  std::string button;
  std::string click;
  std::string to = "menuPage";
};

// The names under which a scene registers its stage-wide handlers (empty: it has none).
struct StageHandlerNames {
  std::string press;
  std::string release;
  std::string move;
};

// A scene's guide clip, whose frame N shows one arrow and holds the zone `zone`(N − 1).
struct GuideClip {
  std::string path;
  std::string zone;
};

// What a scene declares of itself beside its rows.
struct SceneTerms {
  std::string label;                    // its root label ("page1")
  StageHandlerNames handlers;           // its stage-wide press, release and move handlers
  GuideClip guide;                      // its guide and the name of its zones, if it has one
  Park park;                            // how its drop parks the cursor
  std::vector<std::string> givesWayTo;  // the controls that a carried item gives way to, besides
                                        // the mute buttons; none: carried items never do
  WayBack wayBack;                      // its menu button, if it has one
  double slideDelay = 0;                // seconds before each of its slides starts
};

}  // namespace shell
