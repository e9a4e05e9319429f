// A monkey over the whole game: seeded random play in every scene, from the first start of the
// device to wherever the taps lead, watching after every event for what must never happen. Each
// seed starts in a scene of its own so that a bounded number of events reaches every scene.
//
// BRISOLDE_MONKEY_EVENTS sets the events of the whole run, shared out among the seeds (default
// 10000; `./run soak` plays 1000000). A failure names its seed and shows its last events; the
// same seed with the same number of events plays the same run again.
#include "tests/monkey/monkey.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/debug_log.h"
#include "tests/crosspromo/client_fixture.h"
#include "tests/crosspromo/fake_crosspromo_server.h"
#include "tests/crosspromo/played_with_server.h"
#include "tests/support/played_game.h"
#include "tests/support/temp_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using app::test::Monkey;
using app::test::PlayedGame;
using app::test::PlaySetup;

constexpr int kSeeds = 18;
constexpr int kDefaultEvents = 10000;
// A port where no server listens: the cross-promotion client's requests fail at once, and its
// screens play from what the device has kept.
constexpr const char* kNoServer = "http://127.0.0.1:9/";

int totalEvents() {
  const char* given = std::getenv("BRISOLDE_MONKEY_EVENTS");
  if (!given || !*given) return kDefaultEvents;
  char* end = nullptr;
  const long events = std::strtol(given, &end, 10);
  if (*end != '\0' || events <= 0 || events > 1'000'000'000) {
    ADD_FAILURE() << "BRISOLDE_MONKEY_EVENTS must be a whole number of events, not \"" << given
                  << "\"";
    return kDefaultEvents;
  }
  return static_cast<int>(events);
}

// The monkey at play, for a crash to show its last events before the process ends.
const Monkey* playing = nullptr;

void showLastEvents() {
  if (!playing) return;
  const std::string events = playing->lastEvents();
  std::fprintf(stderr, "monkey: the last events before the crash, oldest first:\n%s",
               events.c_str());
}

#if !defined(__SANITIZE_ADDRESS__)
void onCrash(int signal) {
  showLastEvents();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
#endif

void watchForCrashes() {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer reports the crash itself, then calls this: its own signal handlers stay.
  __sanitizer_set_death_callback(showLastEvents);
#else
  for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
    std::signal(signal, onCrash);
#endif
}

// A device on which the game once met the cross-promotion server: its more-games list and icons
// are kept, so the more-games screen opens without any server. Made once for all the seeds.
const std::filesystem::path& deviceWithMoreGames() {
  static rt::test::TempFolder device;
  static const bool made = [] {
    com::kalvoran::test::FakeCrosspromoServer server;
    if (!server.running()) return false;
    com::kalvoran::test::answerWithServedIcons(server);
    PlayedGame game(
        PlaySetup{.dataDir = device.path().string(), .crosspromoServer = server.address()});
    if (!com::kalvoran::test::playUntilRegistered(game)) return false;
    // The icons come after the list.
    com::kalvoran::test::playUntil(
        game, [&] { return game.game().services().crossPromotion->gameWithIcon() != nullptr; });
    return true;
  }();
  EXPECT_TRUE(made) << "the device never met the cross-promotion server";
  return device.path();
}

// The debug log goes nowhere while it lives (the driver still hears it).
class QuietLog {
 public:
  QuietLog() : before_(rt::setLogSink([](std::string_view) {})) {}
  ~QuietLog() { rt::setLogSink(std::move(before_)); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  rt::LogSink before_;
};

class MonkeyTest : public testing::TestWithParam<int> {};

TEST_P(MonkeyTest, PlaysAtRandomAndNothingBreaks) {
  const int seed = GetParam();
  // Where each seed starts, in turn.
  const std::string scene(Monkey::kScenes[(seed - 1) % std::size(Monkey::kScenes)]);
  const int events = (totalEvents() + kSeeds - 1) / kSeeds;
  rt::test::TempFolder device;
  std::filesystem::copy(deviceWithMoreGames(), device.path(),
                        std::filesystem::copy_options::recursive);
  std::fprintf(stderr, "monkey: seed %d from %s, %d events\n", seed, scene.c_str(), events);
  // The monkey reads the log through the driver; a soak's million events would drown the output.
  const QuietLog quiet;

  PlayedGame game(PlaySetup{.seed = static_cast<std::uint64_t>(seed),
                            .dataDir = device.path().string(),
                            .crosspromoServer = kNoServer,
                            .ads = "house"});
  game.waitForScene("startpage");
  if (scene != "startpage") game.enter(scene);
  game.advance(500);

  Monkey monkey(game, seed);
  watchForCrashes();
  playing = &monkey;
  const bool clean = monkey.play(events);
  playing = nullptr;
  std::string where;
  for (const auto& [label, count] : monkey.playedIn())
    where += " " + (label.empty() ? "-" : label) + ":" + std::to_string(count);
  std::fprintf(stderr, "monkey: seed %d played %d events (%s )%s\n", seed, monkey.played(),
               where.c_str(), clean ? "" : (", then: " + monkey.fault()).c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, testing::Range(1, kSeeds + 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return "seed" + std::to_string(info.param);
                         });

}  // namespace
