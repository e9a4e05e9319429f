#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "app/headless_game.h"
#include "crosspromo/kal_voran.h"
#include "tests/support/played_game.h"

namespace com::kalvoran::test {

// Plays on, 34 ms of game time and 5 ms of real time a step, until `done`, or 10 s of real time:
// the server answers in real time, whatever the game's clock says.
inline bool playUntil(app::test::PlayedGame& game, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    game.advance(34);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Until the client has the server's answer to its registration, which the more-games screen
// waits for.
inline bool playUntilRegistered(app::test::PlayedGame& game) {
  return playUntil(game, [&] {
    const auto& client = game.game().services().crossPromotion;
    return client && client->moreGamesEnable();
  });
}

}  // namespace com::kalvoran::test
