/*
 * Gives clip symbols set-ups that run as actions of their first frame. Each function passes the
 * library a lambda owning what it needs and returns the library's answer. Children are looked up
 * by name when the action runs on an instance, so a missing child never shows in the returned
 * bool.
 */
#include "shell/toolkit/clip_setups.h"

#include "runtime/debug_log.h"
#include "runtime/event.h"
#include "runtime/text_field.h"

namespace shell {

bool bindOptionButtons(rt::Library& library, std::string_view groupSymbol,
                       std::vector<std::string> options, std::function<void()> clickSound) {
  return library.bindFrameAction(
      groupSymbol, 1,
      [options = std::move(options), clickSound = std::move(clickSound)](rt::Clip& group) {
        for (const std::string& name : options) {
          const auto option = group.find(name);
          if (!option) {
            rt::debugLog("[shell] option buttons: no \"" + name + "\" in \"" + group.name() + "\"");
            // One missing option does not keep those after it from being set up.
            continue;
          }
          option->setButtonMode(true);
          if (rt::Container* inner = option->asContainer()) inner->setMouseChildren(false);
          option->addEventListener(rt::events::rollOver, "clicksound", [clickSound](rt::Event&) {
            if (clickSound) clickSound();
          });
        }
      });
}

bool bindHiddenChildren(rt::Library& library, std::string_view symbol, int count,
                        std::string_view prefix) {
  return library.bindFrameAction(
      symbol, 1, [count, prefix = std::string(prefix)](rt::Clip& container) {
        // Both ends count: with count 3 and prefix "things", things1, things2 and things3 are
        // tried. A gap in the numbers is passed over without a log line, and a count of 0 hides
        // nothing.
        for (int i = 1; i <= count; ++i) {
          if (const auto child = container.childByName(prefix + std::to_string(i))) {
            child->setVisible(false);
          }
        }
      });
}

bool bindLocalizedLabel(rt::Library& library, std::string_view symbol, std::string key,
                        TextLookup lookup) {
  return library.bindFrameAction(
      symbol, 1, [key = std::move(key), lookup = std::move(lookup)](rt::Clip& label) {
        // The cast gives null both when there is no child txt and when that child is not a text
        // field, so one check covers both.
        auto* field = dynamic_cast<rt::TextField*>(label.childByName("txt").get());
        if (!field) {
          rt::debugLog("[shell] localized label \"" + label.name() + "\" has no text field txt");
          return;
        }
        // Calling an empty std::function would throw, so without a lookup the label shows the key
        // itself.
        field->setText(lookup ? lookup(key) : key);
      });
}

}  // namespace shell
