#pragma once

#include <string_view>

#include "runtime/display_object.h"
#include "runtime/library.h"
#include "shell/toolkit/hover_enlargement.h"

namespace shell {

// The button set-up: hover enlargement, the hand cursor, and children that take no pointer, so
// the button itself is the target wherever its art is. A button counts as live while its hand
// cursor is on; a one-shot button turns it off when used.
class ButtonSetup {
 public:
  explicit ButtonSetup(HoverEnlargement hover) : hover_(std::move(hover)) {}

  void apply(rt::DisplayObject& button) const;
  // The set-up of a button that is there but not live: no hover enlargement, no hand cursor,
  // children that take no pointer.
  void applyInactive(rt::DisplayObject& button) const;
  // The same for the object at `path` inside `parent`; false, with a log line, when there is
  // none.
  bool apply(const rt::Container& parent, std::string_view path) const;

  static bool isLive(const rt::DisplayObject& button) { return button.buttonMode(); }
  // A one-shot button, used: no longer live.
  static void useOnce(rt::DisplayObject& button) { button.setButtonMode(false); }

  // A next-button panel: the panel clip symbol's `frame`, where its next button `button` is
  // placed, gives that button the set-up, on every instance.
  bool bindPanel(rt::Library& library, std::string_view panelSymbol, int frame,
                 std::string_view button) const;

 private:
  HoverEnlargement hover_;
};

}  // namespace shell
