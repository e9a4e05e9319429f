#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/game_shell.h"
#include "shell/root_var.h"
#include "shell/script/scene_script.h"

namespace cooking {

// The kitchen's variables on the root.
inline constexpr shell::RootVar<int> starthit2{"starthit2"};  // the stroke: 0 to 3
inline constexpr shell::RootVar<bool> drawing2{"drawing2"};   // a press came with the tool held
inline constexpr shell::RootVar<int> countW{"countW"};        // accepted drops since the praise

// What a completed stroke over one of the stroke guide's frames plays.
struct StrokeRow {
  int guideFrame;
  shell::Acts completes;
};

// The cooking scene ("page2"), level 2: one long scripted sequence in the kitchen. The cook
// arrives and welcomes the child; then phase after phase the counter brings the next things in,
// the guide points at what to carry, tap or stir, and every third accepted drop the cook
// cheers. Nothing can be failed: what is let go elsewhere goes back or stays on the finger.
//
// The scene's whole progress is held in its objects (the counter's frame, the guide's frame,
// the drag cursor's frame, the stroke guide's frame) and in starthit2, drawing2 and countW.
// Each phase adds its rows from a file of its own.
class CookingScene : public shell::SceneScript {
 public:
  explicit CookingScene(const shell::GameShell& shell);

  // The counter's item `n` ("thingsMc.itemMc3"), or one of its children.
  static std::string item(int n);
  static std::string item(int n, const std::string& child);

 private:
  // The phases, in the order they play.
  void welcome();
  void pot();
  void bowls();
  void firstPan();
  void secondPot();
  void layering();
  void ovenAndServing();
  void washingUp();
  void closing();

  // An accepted drop: `rollsound`, the release, `acts`, the count, then `next` after `ms`.
  static shell::Acts accepted(shell::Acts acts, const char* next = nullptr, int ms = 500);
  // A load of the layering over the dish: its two sheets appear, the tool stays on the finger
  // as `emptyTool`, and it counts.
  shell::Acts load(const char* first, const char* second, int emptyTool) const;
  // A timer animation of the panel: it ticks from its frame 2, and at its frame 90 it stops and
  // `closes` the panel (`startsAt4`: the step its frame 4 calls, if any).
  void timer(const char* symbol, const char* closes, const char* startsAt4 = nullptr);
  // What the completed strokes play, by the stroke guide's frame.
  void strokes(std::vector<StrokeRow> rows);

  // The stirring stroke: held as frame 102 or 126, it needs a press (arming), a move onto the
  // stroke guide's start zone, a move into its end zone and one more move inside it.
  bool holdingStirrer() const;
  std::optional<shell::StrokeOffer> strokeOffered() const override;
  void onPress(rt::Event& press) override;
  void onRelease(rt::Event& release) override;
  void onMove(rt::Event& move) override;
  void strokeMoved();
  void counted() override;

  std::vector<StrokeRow> strokes_;
};

}  // namespace cooking
