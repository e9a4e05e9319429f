#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/library.h"

namespace shell {

// The standard set-ups that a clip symbol's first frame gives every instance. Each returns
// false, with a log line, when the library has no such clip symbol.

// Option buttons: the group's first frame gives each named option the hand cursor, children
// that take no pointer, and `clickSound` on roll-over (listener "clicksound") instead of the
// hover enlargement.
bool bindOptionButtons(rt::Library& library, std::string_view groupSymbol,
                       std::vector<std::string> options, std::function<void()> clickSound);

// Hidden children: the container's first frame hides `things1` to `things<count>` (those it
// has).
bool bindHiddenChildren(rt::Library& library, std::string_view symbol, int count = 12,
                        std::string_view prefix = "things");

// Finds the text shown for a key of the string table.
using TextLookup = std::function<std::string(std::string_view key)>;

// A localized label: a small clip holding one text field `txt`, filled on its first frame with
// the text of `key`.
bool bindLocalizedLabel(rt::Library& library, std::string_view symbol, std::string key,
                        TextLookup lookup);

}  // namespace shell
