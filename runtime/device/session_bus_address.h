#pragma once

#include <optional>
#include <string>

#include "runtime/storage/environment.h"
#include "runtime/storage/file_io.h"

namespace rt {

// The D-Bus address of the player's session bus, as the desktop announces it:
// DBUS_SESSION_BUS_ADDRESS, else the socket "bus" in an absolute XDG_RUNTIME_DIR when one is
// there (looked for through `io`). None when there is no session bus: the game never starts one.
std::optional<std::string> sessionBusAddress(const Environment& environment, FileIo& io);

}  // namespace rt
