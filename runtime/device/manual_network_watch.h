#pragma once

#include "runtime/device/network_changes.h"

namespace rt {

// The headless twin: the network changes when a test or the driver says so.
class ManualNetworkWatch final : public NetworkChanges {
 public:
  // The network changed; the next poll tells it.
  void announce() { changed_ = true; }

  bool poll() override {
    const bool changed = changed_;
    changed_ = false;
    return changed;
  }

 private:
  bool changed_ = false;
};

}  // namespace rt
