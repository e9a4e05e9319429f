#include "runtime/window/video_drivers.h"

namespace rt {

namespace {

bool isSet(const Environment& environment, const char* name) {
  const auto value = environment.variable(name);
  return value && !value->empty();
}

// Wayland's client library finds the compositor through a socket it was handed, an absolute
// socket path, or a socket name in the user's runtime folder; with none of these it can only
// fail, and it says so on standard error.
bool waylandReachable(const Environment& environment) {
  if (isSet(environment, "WAYLAND_SOCKET") || isSet(environment, "XDG_RUNTIME_DIR")) return true;
  const auto display = environment.variable("WAYLAND_DISPLAY");
  return display && display->starts_with('/');
}

}  // namespace

std::optional<std::string> videoDriversToTry(const Environment& environment) {
  if (isSet(environment, "SDL_VIDEODRIVER")) return std::nullopt;
  // X11 without DISPLAY fails quietly; KMSDRM draws on the console's own screen where it may.
  return waylandReachable(environment) ? "x11,wayland,KMSDRM" : "x11,KMSDRM";
}

}  // namespace rt
