// The stirring stroke. The tool is carried as frame 102 (handed over by a step) or 126 (picked
// up) while the stroke guide `dragarr1` shows one of its frames. A stroke takes a press while the
// tool is held (it arms the stroke), a move onto the guide's start zone, a move into its end zone
// and one more move inside it; a release on the way starts it again from the start zone.
#include "scenes/cooking/cooking_scene.h"

namespace cooking {

namespace {

constexpr int stirringTool = 102;
constexpr int pickedUpStirringTool = 126;
// The stroke guide's start and end zones.
constexpr const char* strokeStart = "dragarr1.arrowhit1";
constexpr const char* strokeEnd = "dragarr1.arrowhit4";

}  // namespace

void CookingScene::strokes(std::vector<StrokeRow> rows) {
  for (StrokeRow& row : rows) {
    expect({.path = "dragarr1", .leastFrames = row.guideFrame});
    for (const char* zone : {strokeStart, strokeEnd})
      expect({.path = zone, .innerFrame = row.guideFrame});
    for (const auto& need : shell::needsOf(row.completes).art)
      expect(need);
    strokes_.push_back(std::move(row));
  }
}

bool CookingScene::holdingStirrer() const {
  const int carried = carriedFrame();
  return carried == stirringTool || carried == pickedUpStirringTool;
}

std::optional<shell::StrokeOffer> CookingScene::strokeOffered() const {
  if (!holdingStirrer() || value(starthit2) == 3) return std::nullopt;
  const auto guide = clip("dragarr1");
  if (!guide) return std::nullopt;
  for (const StrokeRow& row : strokes_)
    if (row.guideFrame == guide->currentFrame()) return shell::StrokeOffer{strokeStart, strokeEnd};
  return std::nullopt;
}

void CookingScene::onPress(rt::Event& press) {
  // Before every rule: the press that comes with the tool held arms the stroke.
  if (value(starthit2) != 3 && holdingStirrer()) perform({set(drawing2, true)});
  SceneScript::onPress(press);
}

void CookingScene::onRelease(rt::Event& release) {
  if (holdingStirrer()) perform({set(starthit2, 0)});  // the arming stays
  SceneScript::onRelease(release);
}

void CookingScene::onMove(rt::Event& move) {
  SceneScript::onMove(move);
  strokeMoved();
}

void CookingScene::strokeMoved() {
  if (value(starthit2) == 3 || !holdingStirrer()) return;
  if (value(drawing2) && value(starthit2) == 0 && probeOver(strokeStart))
    perform({set(starthit2, 1)});
  if (!probeOver(strokeEnd)) return;
  if (value(starthit2) == 1) {
    perform({set(starthit2, 2)});
    return;
  }
  if (value(starthit2) != 2) return;
  perform({set(starthit2, 3), rollsound});
  const auto guide = clip("dragarr1");
  for (const StrokeRow& row : strokes_)
    if (guide && row.guideFrame == guide->currentFrame()) perform(row.completes);
  perform({release, frame("dragarr1", 1), set(starthit2, 0), set(drawing2, false)});
}

}  // namespace cooking
