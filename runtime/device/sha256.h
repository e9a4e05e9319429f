#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace rt {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The SHA-256 digest of `data`, through GLib.
Sha256Digest sha256(std::string_view data);

}  // namespace rt
