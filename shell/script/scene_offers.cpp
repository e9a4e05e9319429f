// What a scene offers the child now, read from its rows: the same rules the dispatcher applies,
// asked without pressing.
#include <algorithm>
#include <set>
#include <utility>

#include "runtime/container.h"
#include "runtime/stage.h"
#include "shell/game_shell.h"
#include "shell/script/scene_script.h"

namespace shell {

namespace {

// How finely an offer's box is searched for places a press lands on it.
constexpr int kSpotsAcross = 7;

// Shown, as the player sees it: it and everything above it visible.
bool shown(const rt::DisplayObject& object) {
  // One hidden parent is enough to hide the object, whatever its own flag says.
  for (const rt::DisplayObject* at = &object; at; at = at->parent())
    if (!at->visible()) return false;
  return true;
}

bool within(const rt::DisplayObject& object, const rt::DisplayObject& outer) {
  // A container answers for what lies inside it; an object that is no container holds just itself.
  const rt::Container* container = outer.asContainer();
  return container ? container->contains(object) : &object == &outer;
}

// A close control in `object`: live, shown and its name says so.
const rt::DisplayObject* closeControl(const rt::DisplayObject& object) {
  // The object is tried before its children, and the children in order, depth first. The name may
  // hold "Close" or "close" anywhere, but "CLOSE" does not match.
  const std::string& name = object.name();
  if (object.buttonMode() && shown(object) &&
      (name.find("Close") != std::string::npos || name.find("close") != std::string::npos))
    return &object;
  if (const rt::Container* container = object.asContainer())
    for (const auto& child : container->children())
      if (const rt::DisplayObject* found = closeControl(*child)) return found;
  return nullptr;
}

// What the drop rule of `carried` would meet now.
DropVerdict verdictOf(const DropRule* rule, const Cue& cue) {
  if (!rule) return DropVerdict::none;
  // The probe is not asked: the verdict tells what the drop would meet if it were over the target
  // now.
  if (rule->when(cue)) return DropVerdict::welcome;
  return rule->refused ? DropVerdict::refused : DropVerdict::notYet;
}

}  // namespace

std::optional<PressOffer> closerOfWhatCovers(rt::Stage& stage) {
  const auto& children = stage.children();
  // Later children lie on top of earlier ones, so going backwards meets the topmost screen first.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    // The game's own root is no cover; what counts are the visible children of the stage beside
    // it.
    if (child->get() == stage.root() || !(*child)->visible()) continue;
    const rt::DisplayObject* close = closeControl(**child);
    const auto box = close ? close->bounds() : std::nullopt;
    if (!box) continue;
    const rt::Point middle = box->centre();
    // A control whose middle is covered by something else would not get the press, so the search
    // goes on with the next child below.
    if (!within(stage.pointerTarget(middle), *close)) continue;
    // Put together from the control upwards and ending below the stage, which gives a path such as
    // "stage.panel.closeBtn".
    std::string path = close->name();
    for (const rt::DisplayObject* at = close->parent(); at && at != &stage; at = at->parent())
      path = at->name() + "." + path;
    return PressOffer{.path = "stage." + path, .bounds = *box, .spots = {middle}, .click = true};
  }
  return std::nullopt;
}

Gist SceneScript::resolved(Gist gist) const {
  // The steps they run at once, as far as a few calls go: a button's click that runs a step that
  // leaves leads there too.
  std::set<std::string> seen;
  // In the title, the play button's click runs playbutfunc: the first round adds that step's gist
  // and finds playGameEvt, the second adds the scene playGameEvt goes to. Steps still waiting
  // after the fourth round are dropped.
  for (int depth = 0; depth < 4; ++depth) {
    // Emptied before the round, so that what add() appends is the next round's work.
    const std::vector<std::string> runs = std::exchange(gist.runs, {});
    for (const std::string& name : runs) {
      // A step that leads back to itself is counted once.
      if (!seen.insert(name).second) continue;
      const auto guarded = steps_.find(name);
      const auto free = unguarded_.find(name);
      if (guarded != steps_.end()) gist.add(gistOf(guarded->second));
      if (free != unguarded_.end()) gist.add(gistOf(free->second));
    }
  }
  gist.runs.clear();
  return gist;
}

std::string SceneScript::guidedZone() const {
  if (terms_.guide.path.empty()) return {};
  const auto guide = find(terms_.guide.path);
  const rt::Clip* clip = guide ? guide->asClip() : nullptr;
  // Frame 1 is the guide at rest. From frame 2 on it points at the zone numbered one less, so
  // frame 5 means zone 4, the same pairing that offerAgain() uses.
  if (!clip || clip->currentFrame() <= 1) return {};
  return zone(clip->currentFrame() - 1);
}

std::optional<PressOffer> SceneScript::offerAt(const std::string& path, bool inside) const {
  const auto object = find(path);
  if (!object || !object->onStage() || !object->buttonMode() || !shown(*object)) return {};
  const auto box = object->bounds();
  if (!box) return {};
  rt::Stage& stage = shell_.runtime().stage();
  // Cut to the stage, so that no spot lies where a finger cannot reach.
  const rt::Rect seen =
      box->intersected(rt::Rect::fromSize(0, 0, stage.stageWidth(), stage.stageHeight()));
  if (seen.empty()) return {};
  PressOffer offer{.path = path, .bounds = seen};
  // Tries the centres of a 7 by 7 grid: across a box from 0 to 70 they fall at 5, 15 and so on up
  // to 65.
  for (int row = 0; row < kSpotsAcross; ++row) {
    for (int column = 0; column < kSpotsAcross; ++column) {
      const rt::Point spot{seen.left + (seen.right - seen.left) * (column + 0.5) / kSpotsAcross,
                           seen.top + (seen.bottom - seen.top) * (row + 0.5) / kSpotsAcross};
      const rt::DisplayObject& target = stage.pointerTarget(spot);
      // A press rule matches the pressed object's own name, so a hit on an inner part does not
      // count for it; for a click listener it does, and its caller passes `inside`.
      if (&target == object.get() || (inside && within(target, *object)))
        offer.spots.push_back(spot);
    }
  }
  // Covered at each of the tried spots, the object is not offered.
  if (offer.spots.empty()) return {};
  return offer;
}

std::vector<PressOffer> SceneScript::pressOffers() const {
  auto& scene = const_cast<SceneScript&>(*this);  // conditions only read
  const std::string guided = guidedZone();
  std::vector<PressOffer> offers;
  std::set<std::string> taken;
  for (const PressRule& rule : rules_.pressRules()) {
    // One offer an object, from its first rule that holds, as press() would choose. An object is
    // marked as taken only once it has an offer, so a rule that fails leaves the next one its
    // turn.
    if (taken.count(rule.object)) continue;
    const auto object = find(rule.object);
    if (!object || !rule.when(Cue{scene, object.get()})) continue;
    auto offer = offerAt(rule.object, false);
    if (!offer) continue;
    taken.insert(rule.object);
    const Gist gist = resolved(gistOf(rule.acts));
    offer->guided = rule.object == guided;
    offer->carries = gist.carries;
    // The condition is read before the carry has happened. A press that carries nothing asks for
    // frame 0, which gives no verdict unless a rule is declared for that frame.
    offer->drop = verdictOf(rules_.dropRuleFor(gist.carries), Cue{scene});
    offer->leaves = gist.leaves;
    offer->keeps = gist.keeps;
    offers.push_back(std::move(*offer));
  }
  // The clicks its rows set up, where they are set up at once: the entry's and its steps'.
  Gist rows = gistOf(entry_);
  for (const auto& table : {&steps_, &unguarded_})
    for (const auto& [name, acts] : *table)
      rows.add(gistOf(acts));
  for (const Gist::Click& click : rows.clicks) {
    // A press rule on the same object goes before its click, and clicks that open outside screens
    // are no part of play.
    if (taken.count(click.path) || click.does->outside) continue;
    auto offer = offerAt(click.path, true);
    if (!offer) continue;
    taken.insert(click.path);
    const Gist does = resolved(*click.does);
    offer->click = true;
    offer->carries = does.carries;
    offer->leaves = does.leaves;
    offer->keeps = does.keeps;
    offers.push_back(std::move(*offer));
  }
  return offers;
}

std::optional<StrokeOffer> SceneScript::strokeOffer() const {
  auto stroke = strokeOffered();
  if (!stroke) return stroke;
  // An object that is not found leaves its bounds empty; the stroke is still offered.
  if (const auto from = find(stroke->from)) stroke->fromBounds = from->bounds();
  if (const auto to = find(stroke->to)) stroke->toBounds = to->bounds();
  return stroke;
}

CarryOffer SceneScript::carryOffer() const {
  auto& scene = const_cast<SceneScript&>(*this);
  CarryOffer offer{.carried = carriedFrame(), .guided = guidedZone()};
  // With an empty cursor only the guide's zone is told.
  if (offer.carried == DragCursor::empty) return offer;
  if (const DropRule* rule = rules_.dropRuleFor(offer.carried)) {
    offer.onto = rule->onto;
    offer.drop = verdictOf(rule, Cue{scene});
    if (const auto target = find(rule->onto)) offer.ontoBounds = target->bounds();
  }
  for (const MoveRule* rule : rules_.moveRulesFor(offer.carried)) {
    // Unlike move(), this lists the targets of all rules that hold, whether or not the probe is
    // over them.
    if (!rule->when(Cue{scene})) continue;
    const auto target = find(rule->over);
    const auto box = target ? target->bounds() : std::nullopt;
    if (!box) continue;
    // Both lists grow together, so the same index means the same target.
    offer.over.push_back(rule->over);
    offer.overBounds.push_back(*box);
  }
  return offer;
}

}  // namespace shell
