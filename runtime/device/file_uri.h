#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace rt {

// The local file that a "file:" address names, its escapes decoded:
// "file:///home/kid/My%20Dish.jpg" is /home/kid/My Dish.jpg ("file://localhost/..." and "file:/..."
// too). Addresses come from outside the game, so anything else is none: another scheme or host, a
// query or fragment, a character that an address may not hold unescaped, a broken escape, an
// escaped NUL or "/" (which would hide a step), a "." or ".." step, or a path that names a folder.
std::optional<std::filesystem::path> localFileOfUri(std::string_view uri);

}  // namespace rt
