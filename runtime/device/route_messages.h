#pragma once

#include <cstddef>
#include <span>

namespace rt {

// Whether a datagram read from a netlink route socket tells of a network change: a link or an
// address added or removed. A truncated or malformed datagram tells of none.
bool holdsNetworkChange(std::span<const std::byte> datagram);

}  // namespace rt
