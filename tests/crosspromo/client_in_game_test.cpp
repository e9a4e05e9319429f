// The game registers with the cross-promotion server at boot, and again after a change of the
// device's network once the client allows; a server that is not there stops nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "crosspromo/kal_voran.h"
#include "tests/crosspromo/client_fixture.h"
#include "tests/support/played_game.h"

namespace com::kalvoran::test {
namespace {

using app::test::PlayedGame;
using app::test::PlaySetup;

// Plays on until the server has had `count` requests, or 10 s of real time.
bool playUntilRequests(PlayedGame& game, FakeCrosspromoServer& server, std::size_t count) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (server.requests().size() < count) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    game.advance(34);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(CrossPromotionInTheGame, RegistersAtBootAndAgainAfterANetworkChange) {
  FakeCrosspromoServer server;
  ASSERT_TRUE(server.running());
  server.answer("getAuth/index", {.body = acceptedAuth()});
  PlayedGame game(PlaySetup{.crosspromoServer = server.address()});
  ASSERT_TRUE(playUntilRequests(game, server, 1));
  const std::string first = server.targets().at(0);
  EXPECT_TRUE(first.starts_with(std::string("/index.php?r=getAuth/index&key=") +
                                std::string(KalVoran::buildGameKey()) + "&install=true&udid="))
      << first;
  EXPECT_TRUE(
      first.ends_with("&instantiate=true&installed_games=" + std::string(KalVoran::buildGameKey())))
      << first;

  game.raw(R"({"cmd":"network"})");
  game.advance(500);
  EXPECT_EQ(server.requests().size(), 1u) << "within the first request's window";
  game.advance(6000);
  game.raw(R"({"cmd":"network"})");
  ASSERT_TRUE(playUntilRequests(game, server, 2));
  EXPECT_NE(server.targets().at(1).find("&install=false&"), std::string::npos);
}

TEST(CrossPromotionInTheGame, AServerThatIsNotThereStopsNothing) {
  FakeCrosspromoServer server;
  const std::string address = server.address();
  server.stop();
  PlayedGame game(PlaySetup{.crosspromoServer = address});
  game.toMap();
  EXPECT_EQ(game.scene(), "menuPage");
}

}  // namespace
}  // namespace com::kalvoran::test
