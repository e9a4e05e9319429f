/*
 * Turns display objects into live or inactive buttons. Both set-ups end with children that take no
 * pointer; they differ in the hover enlargement and in the hand cursor, which is also what isLive
 * reads. The path form looks the object up and hands it to the object form, and bindPanel runs the
 * path form from a frame action.
 */
#include "shell/toolkit/button_setup.h"

#include <string>

#include "runtime/container.h"
#include "runtime/debug_log.h"

namespace shell {

void ButtonSetup::apply(rt::DisplayObject& button) const {
  hover_.enlargeOnHover(button);
  button.setButtonMode(true);
  if (rt::Container* container = button.asContainer()) container->setMouseChildren(false);
}

void ButtonSetup::applyInactive(rt::DisplayObject& button) const {
  hover_.stopEnlarging(button);
  button.setButtonMode(false);
  if (rt::Container* container = button.asContainer()) container->setMouseChildren(false);
}

bool ButtonSetup::apply(const rt::Container& parent, std::string_view path) const {
  const auto button = parent.find(path);
  if (!button) {
    rt::debugLog("[shell] button set-up: no \"" + std::string(path) + "\" in \"" + parent.name() +
                 "\"");
    return false;
  }
  apply(*button);
  return true;
}

bool ButtonSetup::bindPanel(rt::Library& library, std::string_view panelSymbol, int frame,
                            std::string_view button) const {
  // The action runs later, when a panel enters the frame, so it owns copies of the set-up and of
  // the name, whose view need not outlive this call.
  return library.bindFrameAction(panelSymbol, frame,
                                 [setup = *this, button = std::string(button)](rt::Clip& panel) {
                                   setup.apply(panel, button);
                                 });
}

}  // namespace shell
