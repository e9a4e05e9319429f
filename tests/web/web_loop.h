#pragma once

#include <chrono>
#include <functional>

#include "runtime/web/web_client.h"

// Runs the client as a headless game loop would, until `done` holds or a generous bound
// passes; whether `done` came. The bound only keeps a broken test from hanging.
inline bool runUntil(rt::WebClient& client, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    client.wait(50);
    client.poll();
  }
  return true;
}

// Runs the client until nothing is pending.
inline bool runUntilIdle(rt::WebClient& client) {
  return runUntil(client, [&] { return client.pending() == 0; });
}
