/*
 * Takes the session bus address from the environment, or builds one from the runtime directory's
 * socket path, escaped to fit the address syntax.
 */
#include "runtime/device/session_bus_address.h"

#include <filesystem>
#include <string_view>

namespace rt {
namespace {

// A value in a D-Bus address: bytes outside the few it may hold as they are are escaped as %XX.
std::string escapedValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : value) {
    // A raw comma or semicolon would end the value early, as D-Bus separates keys and addresses
    // with them.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("-_/.\\*").find(c) != std::string_view::npos;
    if (plain) {
      escaped += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xf];
    }
  }
  return escaped;
}

}  // namespace

std::optional<std::string> sessionBusAddress(const Environment& environment, FileIo& io) {
  if (std::optional<std::string> announced = environment.variable("DBUS_SESSION_BUS_ADDRESS");
      announced && !announced->empty()) {
    // Returned unescaped, since it is already a whole address and not a bare path.
    return announced;
  }
  const std::optional<std::string> runtimeDir = environment.variable("XDG_RUNTIME_DIR");
  if (!runtimeDir || runtimeDir->empty() || runtimeDir->front() != '/') return std::nullopt;
  const std::filesystem::path socket = std::filesystem::path(*runtimeDir) / "bus";
  if (!io.exists(socket)) return std::nullopt;
  // With XDG_RUNTIME_DIR set to "/run/a b", this gives "unix:path=/run/a%20b/bus".
  return "unix:path=" + escapedValue(socket.string());
}

}  // namespace rt
