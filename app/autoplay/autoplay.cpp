#include "app/autoplay/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "runtime/debug_log.h"
#include "runtime/stage.h"
#include "shell/toolkit/drag_cursor.h"

namespace app {

namespace {

using shell::DropVerdict;

// How long it lets the scene go on by itself before it acts anyway, and how long it says
// nothing when nothing is offered.
constexpr double kPatienceMs = 6000;
constexpr double kIdleSaidMs = 60000;
// How long it keeps a thing on the finger that has nowhere to go yet.
constexpr double kHoldMs = 20000;
// How often it looks again while it waits.
constexpr double kLookMs = 100;
// A frame: the finger moves once a frame.
constexpr double kFrameMs = 1000.0 / 30;

}  // namespace

Autoplay::Autoplay(rt::Runtime& runtime, const shell::GameShell& shell, Setup setup)
    : runtime_(runtime), shell_(shell), setup_(std::move(setup)), random_(setup_.seed) {
  rt::debugLog("[autoplay] plays the game by itself, seed " + std::to_string(setup_.seed));
  later(kLookMs, [this] { think(); });
}

Autoplay::~Autoplay() {
  *alive_ = false;
}

std::string Autoplay::scene() const {
  return shell_.kit() ? shell_.kit()->root().scene() : std::string();
}

void Autoplay::later(double ms, std::function<void()> work) {
  const auto delay = std::chrono::duration_cast<rt::Duration>(
      std::chrono::duration<double, std::milli>(std::max(ms, 0.0)));
  runtime_.clock().setTimeout(delay, [alive = alive_, work = std::move(work)] {
    if (*alive) work();
  });
}

double Autoplay::uniform(double min, double max) {
  return min + (max - min) * random_.next();
}

bool Autoplay::chance(double probability) {
  return random_.next() < probability;
}

rt::Point Autoplay::pick(const std::vector<rt::Point>& spots) {
  // The spots nearer the middle are the likelier: children aim at the middle of a thing.
  const std::size_t a = std::size_t(random_.next() * spots.size());
  const std::size_t b = std::size_t(random_.next() * spots.size());
  return spots[std::min(a, b) + (std::max(a, b) - std::min(a, b)) / 2];
}

rt::Point Autoplay::inside(const rt::Rect& box, double margin) {
  const rt::Stage& stage = runtime_.stage();
  const rt::Rect seen =
      box.intersected(rt::Rect::fromSize(0, 0, stage.stageWidth(), stage.stageHeight()));
  if (seen.empty()) return box.centre();
  const double w = seen.width();
  const double h = seen.height();
  return {seen.left + w * uniform(margin, 1 - margin), seen.top + h * uniform(margin, 1 - margin)};
}

// Gestures.

void Autoplay::travel(rt::Point to, double stepMs) {
  // A finger sweeps in a slight curve at its own pace, a frame at a time.
  rt::Point from = runtime_.pointer().position();
  if (!motions_.empty())
    for (auto motion = motions_.rbegin(); motion != motions_.rend(); ++motion)
      if (motion->to) {
        from = *motion->to;
        break;
      }
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double distance = std::hypot(dx, dy);
  const double speed = uniform(0.7, 1.3);  // px a ms
  const int steps = std::max(2, int(distance / (speed * stepMs)));
  const double bend = uniform(-0.15, 0.15);
  const rt::Point control{from.x + dx / 2 - dy * bend, from.y + dy / 2 + dx * bend};
  for (int i = 1; i <= steps; ++i) {
    const double t = double(i) / steps;
    const double u = 1 - t;
    const rt::Point at = i == steps
                             ? to
                             : rt::Point{u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                                         u * u * from.y + 2 * u * t * control.y + t * t * to.y};
    motions_.push_back({.waitMs = stepMs, .to = at});
  }
}

void Autoplay::aimAt(const std::string& path, rt::Point at) {
  const auto object = path.empty() || !shell_.kit() ? nullptr : shell_.kit()->root().find(path);
  if (!object || motions_.empty()) return;
  const rt::Point local = object->globalToLocal(at);
  if (std::isfinite(local.x) && std::isfinite(local.y)) motions_.back().aim = Aim{path, local};
}

void Autoplay::press(rt::Point at, const std::string& path) {
  travel(at);
  aimAt(path, at);
  motions_.push_back({.waitMs = uniform(60, 180), .finger = Motion::Finger::down});
  aimAt(path, at);
}

void Autoplay::tap(rt::Point at, const std::string& path) {
  press(at, path);
  release(uniform(70, 160));
}

void Autoplay::release(double afterMs) {
  motions_.push_back({.waitMs = afterMs, .finger = Motion::Finger::up});
}

void Autoplay::pause(double minMs, double maxMs) {
  double ms = uniform(minMs, maxMs);
  if (chance(0.08)) ms += uniform(1500, 3500);  // it looks around a while
  motions_.push_back({.waitMs = ms});
}

void Autoplay::perform() {
  if (motions_.empty()) {
    later(0, [this] { think(); });
    return;
  }
  Motion motion = motions_.front();
  motions_.pop_front();
  later(motion.waitMs, [this, motion]() mutable {
    rt::Pointer& pointer = runtime_.pointer();
    // A thing that slid on meanwhile: the finger follows it.
    if (const auto object =
            motion.aim && shell_.kit() ? shell_.kit()->root().find(motion.aim->path) : nullptr) {
      const rt::Point at = object->localToGlobal(motion.aim->local);
      if (std::isfinite(at.x) && std::isfinite(at.y)) motion.to = at;
    }
    if (motion.to) {
      pointer.moveTo(*motion.to);
      if (setup_.pointerShown) setup_.pointerShown(*motion.to);
    }
    if (motion.finger == Motion::Finger::down) {
      if (motion.aim) meet(motion.aim->path);
      pointer.press();
      down_ = true;
    } else if (motion.finger == Motion::Finger::up) {
      pointer.release();
      down_ = false;
    }
    perform();
  });
}

void Autoplay::meet(const std::string& path) {
  // Something came over the spot meanwhile (a thing that grew under the finger): the finger
  // slides to the nearest place where it meets what it meant.
  const auto object = shell_.kit() ? shell_.kit()->root().find(path) : nullptr;
  const auto box = object ? object->bounds() : std::nullopt;
  rt::Stage& stage = runtime_.stage();
  rt::Pointer& pointer = runtime_.pointer();
  const auto meets = [&](rt::Point at) {
    for (const rt::DisplayObject* hit = &stage.pointerTarget(at); hit; hit = hit->parent())
      if (hit == object.get()) return true;
    return false;
  };
  if (!box || meets(pointer.position())) return;
  constexpr int across = 9;
  std::optional<rt::Point> nearest;
  const rt::Point from = pointer.position();
  for (int row = 0; row < across; ++row) {
    for (int column = 0; column < across; ++column) {
      const rt::Point at{box->left + (box->right - box->left) * (column + 0.5) / across,
                         box->top + (box->bottom - box->top) * (row + 0.5) / across};
      if (!meets(at)) continue;
      if (!nearest || std::hypot(at.x - from.x, at.y - from.y) <
                          std::hypot(nearest->x - from.x, nearest->y - from.y))
        nearest = at;
    }
  }
  if (!nearest) return;
  pointer.moveTo(*nearest);
  if (setup_.pointerShown) setup_.pointerShown(*nearest);
}

// Choosing.

void Autoplay::noteScene() {
  const std::string now = scene();
  if (now == scene_) return;
  scene_ = now;
  visited_.insert(now);
  tried_.clear();
  appetite_ = int(uniform(3, 10));
  mistakesHere_ = 0;
  busySinceMs_ = idleSinceMs_ = heldSinceMs_ = -1;
  idleSaid_ = false;
  ++figures_.scenes;
  rt::debugLog("[autoplay] in " + (now.empty() ? std::string("the boot") : now));
}

void Autoplay::say(const std::string& what) const {
  rt::debugLog("[autoplay] " + scene_ + ": " + what);
}

void Autoplay::think() {
  if (finished()) return;
  noteScene();
  if (closeWhatCovers()) return perform();
  if (saved_) {
    if (!setup_.pictureKept || setup_.pictureKept()) {
      figures_.finishedMs = runtime_.clock().nowMs();
      char line[240];
      std::snprintf(line, sizeof line,
                    "[autoplay] the dish is kept: the final screen after %.1f s of play, %d steps "
                    "(%d presses, %d drops, %d strokes, %d rubs, %d on purpose wrong), %d scenes",
                    *figures_.finishedMs / 1000, figures_.steps, figures_.presses, figures_.drops,
                    figures_.strokes, figures_.rubs, figures_.mistakes, figures_.scenes);
      rt::debugLog(line);
      return;
    }
    later(kLookMs * 2, [this] { think(); });
    return;
  }
  const bool carrying = shell_.kit() && shell_.kit()->cursor().frame() != shell::DragCursor::empty;
  if (carrying ? chooseWhileCarrying() : chooseWhileFree()) return perform();
  later(kLookMs, [this] { think(); });
}

bool Autoplay::closeWhatCovers() {
  // A screen over the game (an interstitial, the more-games screen, a panel) is closed by its
  // close control once it has one that is live.
  const auto close = shell::closerOfWhatCovers(runtime_.stage());
  if (!close) return false;
  if (down_) release();
  say("closes " + close->path);
  tap(close->spots.front());
  pause(400, 1000);
  ++figures_.steps;
  ++figures_.presses;
  return true;
}

bool Autoplay::chooseWhileFree() {
  const shell::SceneScript* script = shell_.scene(scene_);
  if (!script) return false;
  const double now = runtime_.clock().nowMs();
  if (down_) {
    // The scene took the thing off the finger by itself (a rub that ended): the finger lifts.
    release(uniform(80, 200));
    return true;
  }
  meantToMiss_ = false;
  dropTries_ = 0;
  heldSinceMs_ = -1;
  // While the scene goes on by itself (a step on its way, something sliding), a child watches.
  const bool busy = shell_.kit()->stepsWaitingIn(scene_) || runtime_.tweener().count() > 0 ||
                    runtime_.transitions().count() > 0;
  if (busy) {
    if (busySinceMs_ < 0) busySinceMs_ = now;
    if (now - busySinceMs_ < kPatienceMs) return false;
  }
  busySinceMs_ = -1;

  const std::vector<shell::PressOffer> offers = script->pressOffers();
  if (offers.empty()) {
    if (idleSinceMs_ < 0) idleSinceMs_ = now;
    if (!idleSaid_ && now - idleSinceMs_ > kIdleSaidMs) {
      idleSaid_ = true;
      rt::debugLog("[autoplay] " + scene_ + ": nothing offered for a minute; waiting");
    }
    return false;
  }
  idleSinceMs_ = -1;

  const auto leaves = [](const shell::PressOffer& offer) { return !offer.leaves.empty(); };
  const auto toNew = [this](const shell::PressOffer& offer) {
    return std::any_of(offer.leaves.begin(), offer.leaves.end(),
                       [this](const std::string& to) { return !visited_.count(to); });
  };
  const auto productive = [this](const shell::PressOffer& offer) {
    if (offer.guided) return true;
    if (offer.carries) return offer.drop == DropVerdict::welcome;
    return !tried_.count(offer.path);
  };
  const bool leaving = std::any_of(offers.begin(), offers.end(), leaves);
  const bool more = std::any_of(offers.begin(), offers.end(), [&](const auto& offer) {
    return !leaves(offer) && productive(offer);
  });
  const bool welcomeHere = std::any_of(offers.begin(), offers.end(), [](const auto& offer) {
    return offer.carries && offer.drop == DropVerdict::welcome;
  });
  // Now and then a child takes a wrong one on purpose, to see what happens.
  const bool mistake = welcomeHere && mistakesHere_ < 1 && chance(0.06);

  const shell::PressOffer* chosen = nullptr;
  double best = -1;
  for (const shell::PressOffer& offer : offers) {
    double score = 0;
    if (offer.keeps) {
      score = 90;  // the dish, kept: what the whole play was for
    } else if (offer.guided) {
      score = 100;
    } else if (leaves(offer)) {
      score = (appetite_ > 0 && more) ? 3 : toNew(offer) ? 80 : 2;
    } else if (offer.carries) {
      score = offer.drop == DropVerdict::welcome   ? (tried_.count(offer.path) ? 30 : 65)
              : offer.drop == DropVerdict::refused ? (mistake ? 120 : -100)
                                                   : 45;
    } else {
      score = tried_.count(offer.path) ? 8 : 40;
    }
    score += uniform(0, 20);
    if (score > best) {
      best = score;
      chosen = &offer;
    }
  }
  if (!chosen) return false;
  tried_.insert(chosen->path);
  if (leaving) --appetite_;
  const rt::Point at = pick(chosen->spots);
  ++figures_.steps;
  ++figures_.presses;
  saved_ = saved_ || chosen->keeps;
  say((chosen->carries ? "takes " : "taps ") + chosen->path +
      (chosen->guided ? " (the guide points at it)" : "") +
      (chosen->drop == DropVerdict::refused ? " (a wrong one)" : ""));
  if (chosen->carries) {
    meantToMiss_ = chosen->drop == DropVerdict::refused;
    if (meantToMiss_) ++mistakesHere_;
    press(at, chosen->path);  // and keeps the finger down: it carries
    pause(120, 350);
  } else {
    tap(at, chosen->path);
    pause(350, 1200);
  }
  return true;
}

bool Autoplay::chooseWhileCarrying() {
  const shell::SceneScript* script = shell_.scene(scene_);
  if (!script) return false;
  const double now = runtime_.clock().nowMs();
  if (const auto stroke = script->strokeOffer()) {
    const auto& fromBox = stroke->fromBounds;
    const auto& toBox = stroke->toBounds;
    if (fromBox && toBox) {
      // The stroke: a press of its own, onto the start, into the end and once more there.
      const rt::Point a = inside(*fromBox, 0.3);
      const rt::Point b = inside(*toBox, 0.3);
      if (down_) release(uniform(80, 200));
      press(a);
      motions_.push_back({.waitMs = kFrameMs, .to = rt::Point{a.x + 2, a.y + 2}});
      travel(b, kFrameMs);
      motions_.push_back({.waitMs = kFrameMs, .to = rt::Point{b.x + 3, b.y + 3}});
      release(uniform(100, 250));
      pause(400, 1000);
      say("stirs from " + stroke->from + " to " + stroke->to);
      ++figures_.steps;
      ++figures_.strokes;
      return true;
    }
  }
  const shell::CarryOffer carry = script->carryOffer();
  if (!carry.over.empty()) {
    // Over it, to and fro: a scan, a scrub or a rinse.
    const rt::Rect& box = carry.overBounds.front();
    const rt::Point centre = inside(box, 0.35);
    travel(centre);
    const int rubs = int(uniform(6, 11));
    const double reach = std::max(4.0, std::min(20.0, (box.right - box.left) / 4));
    for (int i = 0; i < rubs; ++i)
      motions_.push_back(
          {.waitMs = kFrameMs,
           .to = rt::Point{centre.x + (i % 2 ? reach : -reach), centre.y + uniform(-4, 4)}});
    say("rubs over " + carry.over.front());
    ++figures_.steps;
    ++figures_.rubs;
    return true;
  }
  const bool dropsHere =
      carry.drop == DropVerdict::welcome || (carry.drop == DropVerdict::refused && meantToMiss_);
  if (dropsHere && carry.ontoBounds) {
    // Where it lets go varies; after misses it aims at the middle.
    const rt::Point at =
        dropTries_ >= 2 ? carry.ontoBounds->centre() : inside(*carry.ontoBounds, 0.2);
    travel(at);
    aimAt(carry.onto, at);
    release(uniform(80, 250));
    pause(400, 1300);
    ++dropTries_;
    say("lets go over " + carry.onto + " what it carries (" + std::to_string(carry.carried) + ")");
    ++figures_.steps;
    ++figures_.drops;
    if (carry.drop == DropVerdict::refused) ++figures_.mistakes;
    meantToMiss_ = false;
    return true;
  }
  if (carry.drop == DropVerdict::refused) {
    // Not wanted there: it goes back where it came from.
    say("puts back what it carries (" + std::to_string(carry.carried) + ")");
    release(uniform(150, 400));
    pause(300, 800);
    ++figures_.steps;
    return true;
  }
  // Nowhere to go yet: it holds it and waits, but not for ever.
  if (heldSinceMs_ < 0) heldSinceMs_ = now;
  if (now - heldSinceMs_ > kHoldMs) {
    heldSinceMs_ = -1;
    say("lets go of what it carries (" + std::to_string(carry.carried) + "): it goes nowhere");
    release();
    return true;
  }
  return false;
}

}  // namespace app
