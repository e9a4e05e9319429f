#pragma once

#include <string>
#include <string_view>

namespace rt {

// Whether `name` can name a picture in a folder: not empty, no "/" or NUL, and not hidden (a
// leading "." is also the form of temporary files, and of "." and "..").
bool isPlainFileName(std::string_view name);

// The `number`th choice of name for a picture proposed as `proposed`: the name itself for 1,
// then the number before the extension: "Brisolde.jpg", "Brisolde-2.jpg", "Brisolde-3.jpg"; a
// name without an extension ends in the number ("Brisolde-2").
std::string numberedName(std::string_view proposed, int number);

}  // namespace rt
