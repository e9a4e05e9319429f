#pragma once

namespace rt {

// Tells the game loop that the device's network changed (a link came or went, an address was
// given or taken), so that it may retry what waits on the network.
class NetworkChanges {
 public:
  virtual ~NetworkChanges() = default;

  // Whether the network changed since the last poll; never blocks. Many changes between two
  // polls count as one.
  virtual bool poll() = 0;
};

}  // namespace rt
