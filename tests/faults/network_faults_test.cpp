// Every web user of the game against a server that fails it in each way a network can: the game
// keeps its frames, caches nothing half-received, and takes the next good answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/headless_game.h"
#include "crosspromo/game_info.h"
#include "crosspromo/kal_voran.h"
#include "runtime/image/image_codec.h"
#include "runtime/storage/atomic_file.h"
#include "runtime/storage/length_prefixed.h"
#include "tests/support/misbehaving_server.h"
#include "tests/support/played_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using app::test::PlayedGame;
using app::test::PlaySetup;
using rt::test::MisbehavingServer;
using rt::test::Misbehaviour;

// Every fault of the table holds its connection for seconds at least (a stall holds it for
// good, a trickle for a thousand seconds) or sends what takes long to read, so a frame that
// waited on one would take that long; a frame of the game takes milliseconds, even under the
// sanitizers.
constexpr auto kSlowestFrame = 1000ms;
constexpr double kFrameMs = 34;

// The game's web users.
enum class User {
  CrossPromotion,  // the client's API: registration, the list, the banner sets, the reports
  Icons,           // the more-games screen's icon downloads
  BannerImages,    // the banner's icons and backgrounds, under the API server's image base
  Privacy,         // the privacy page
};

const char* nameOf(User user) {
  switch (user) {
    case User::CrossPromotion:
      return "CrossPromotion";
    case User::Icons:
      return "Icons";
    case User::BannerImages:
      return "BannerImages";
    case User::Privacy:
      return "Privacy";
  }
  return "?";
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

const std::string kPolicy =
    "<p><b>The kitchen's privacy</b></p><p>The game keeps nothing about the child who "
    "plays it. <a href=\"https://example.com/privacy\">More</a></p>";

std::string pngOfIcon() {
  const auto png = rt::encodePng(rt::Image(32, 32, 0xFFCC3366));
  return {png.begin(), png.end()};
}

// The three servers of the game, each good until told otherwise.
class Servers {
 public:
  Servers()
      : icons_([](const std::string&) {
          return MisbehavingServer::Answer{.contentType = "image/png", .body = pngOfIcon()};
        }),
        privacy_([](const std::string&) {
          return MisbehavingServer::Answer{.contentType = "text/html", .body = kPolicy};
        }),
        api_([this](const std::string& target) { return apiAnswer(target); }) {}

  bool running() const { return api_.running() && icons_.running() && privacy_.running(); }

  MisbehavingServer& of(User user) {
    switch (user) {
      case User::CrossPromotion:
      case User::BannerImages:
        return api_;
      case User::Icons:
        return icons_;
      case User::Privacy:
        return privacy_;
    }
    return api_;
  }

  PlaySetup setup(const fs::path& data) const {
    return PlaySetup{.dataDir = data.string(),
                     .crosspromoServer = api_.url("/"),
                     .privacyUrl = privacy_.url("/privacy.html")};
  }

 private:
  std::string games() const {
    return R"({"total":2,"games":[
      {"campaign_id":12,"id_game":34,"title":"Bubble Bakery","icon_url":")" +
           icons_.url("/b.png") +
           R"(","icon_last_update":"17","market_url":"market://details?id=com.example.bubble","priority":1,"featured":1},
      {"campaign_id":56,"id_game":78,"title":"Pancake Party","icon_url":")" +
           icons_.url("/p.png") +
           R"(","icon_last_update":"18","market_url":"market://details?id=com.example.pancake","priority":2,"featured":0}]})";
  }

  // A banner set of two games, whose icons are under the image base.
  static std::string banners() {
    return R"({"total":2,"games":[)"
           R"({"game_id":7,"campaign_id":70,"icon":"bubble.png","name":"Bubble Bakery",)"
           R"("market_url":"market://details?id=com.example.bubble"},)"
           R"({"game_id":8,"campaign_id":80,"icon":"pancake.png","name":"Pancake Party",)"
           R"("market_url":"market://details?id=com.example.pancake"}]})";
  }

  MisbehavingServer::Answer apiAnswer(const std::string& target) const {
    const auto json = [](std::string body) {
      return MisbehavingServer::Answer{.contentType = "application/json", .body = std::move(body)};
    };
    if (target.find("r=getAuth/index") != std::string::npos)
      return json(R"({"success":true,"master_id":4711,"image_h":"h.png","image_v":"v.png",)"
                  R"("banners":)" +
                  banners() + R"(,"moreapps":)" + games() +
                  R"(,"banner_version":2,"banner_align":0})");
    if (target.find("r=campaign/viewMoreapps") != std::string::npos) return json(games());
    if (target.find("r=campaign/view") != std::string::npos) return json(banners());
    if (target.find("/images/uploads/") != std::string::npos)
      return {.contentType = "image/png", .body = pngOfIcon()};
    return json(R"({"success":true})");
  }

  MisbehavingServer icons_;
  MisbehavingServer privacy_;
  MisbehavingServer api_;
};

// The caches the game keeps of what the network brought, under one data folder.
class Caches {
 public:
  explicit Caches(fs::path data) : data_(std::move(data)) {}

  fs::path moreGames() const { return data_ / "documents" / "kalvoranmoreApps"; }
  fs::path list() const {
    return moreGames() / ("list_" + std::string(com::kalvoran::KalVoran::buildGameKey()) + ".jsn");
  }
  fs::path policy() const { return data_ / "app" / "vexo" / "privacy.ptx"; }
  fs::path icon(const char* folder) const { return moreGames() / folder / "ico.ibm"; }

  // Each cache file absent, or whole and what a good answer put there; no temporary file left.
  void expectWholeOrAbsent() const {
    if (!fs::exists(data_)) return;
    for (const auto& entry : fs::recursive_directory_iterator(data_)) {
      const std::string name = entry.path().filename().string();
      const std::string shown = fs::relative(entry.path(), data_).string();
      EXPECT_FALSE(rt::isTemporaryName(name)) << "left half-written: " << shown;
      if (!entry.is_regular_file()) continue;
      const std::string bytes = readFile(entry.path());
      if (name == "info.jsn") {
        const auto text = rt::decodeLengthPrefixed(bytes);
        ASSERT_TRUE(text) << "torn: " << shown;
        EXPECT_TRUE(com::kalvoran::GameInfo::fromCache(*text)) << "broken: " << shown;
      } else if (name == "ico.ibm") {
        EXPECT_TRUE(rt::decodeImage(bytesOf(bytes))) << "no whole picture: " << shown;
      } else if (entry.path() == list()) {
        EXPECT_EQ(rt::decodeLengthPrefixed(bytes), "12_34,56_78") << shown;
      } else if (entry.path() == policy()) {
        EXPECT_EQ(rt::decodeLengthPrefixed(bytes), kPolicy) << shown;
      }
    }
  }

  bool iconsCached() const {
    for (const char* folder : {"12/34", "56/78"})
      if (!fs::exists(icon(folder)) || !rt::decodeImage(bytesOf(readFile(icon(folder)))))
        return false;
    return true;
  }
  bool listCached() const {
    return fs::exists(list()) && rt::decodeLengthPrefixed(readFile(list())) == "12_34,56_78";
  }
  bool policyCached() const {
    return fs::exists(policy()) && rt::decodeLengthPrefixed(readFile(policy())) == kPolicy;
  }

 private:
  fs::path data_;
};

// Plays the game frame by frame in real time, keeping the slowest frame's wall time.
class Frames {
 public:
  explicit Frames(PlayedGame& game) : game_(game) {}

  // Until `done` holds and at least `atLeast` has passed, or `atMost` has.
  bool playUntil(const std::function<bool()>& done, std::chrono::milliseconds atLeast,
                 std::chrono::milliseconds atMost = 20s) {
    const auto start = std::chrono::steady_clock::now();
    while (true) {
      const auto now = std::chrono::steady_clock::now();
      if (now - start >= atLeast && done()) return true;
      if (now - start > atMost) return false;
      const auto before = std::chrono::steady_clock::now();
      game_.advance(kFrameMs);
      slowest_ = std::max(slowest_, std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - before));
      std::this_thread::sleep_for(3ms);
    }
  }
  // Game time passes quickly, frame by frame.
  void advance(double ms) {
    for (double done = 0; done < ms; done += kFrameMs)
      playUntil([] { return true; }, 0ms);
  }

  std::chrono::milliseconds slowest() const { return slowest_; }

 private:
  PlayedGame& game_;
  std::chrono::milliseconds slowest_{0};
};

struct FaultCase {
  User user;
  Misbehaviour fault;
};

class NetworkFaults : public testing::TestWithParam<FaultCase> {};

constexpr std::string_view kResumePanel = "stage.leaveui.resume_ui";
constexpr std::string_view kBannerIcon = "stage.leaveui.kalvoranBanner.banner.icoCont";

TEST_P(NetworkFaults, TheGameKeepsItsFramesCachesNothingHalfAndTakesTheNextGoodAnswer) {
  const auto [user, fault] = GetParam();
  Servers servers;
  ASSERT_TRUE(servers.running());
  rt::test::TempFolder device;
  const Caches caches(device.path());
  MisbehavingServer& faulty = servers.of(user);
  const std::string under = user == User::BannerImages ? "/images/" : "/";
  faulty.misbehave(fault, under);
  const auto asked = [&] {
    const auto targets = faulty.targets();
    return std::count_if(targets.begin(), targets.end(),
                         [&](const std::string& target) { return target.starts_with(under); });
  };
  const auto registered = [](PlayedGame& game) {
    const auto& client = game.game().services().crossPromotion;
    return client && client->moreGamesEnable();
  };

  auto game = std::make_unique<PlayedGame>(servers.setup(device.path()));
  {
    Frames frames(*game);
    if (user == User::BannerImages) {
      // The banner shows on the panel that a loss of focus opens over the title.
      ASSERT_TRUE(
          frames.playUntil([&] { return registered(*game) && game->scene() == "startpage"; }, 0ms));
      game->focus(false);
    }
    // Until the fault has met the game (a refused connection leaves no trace) and a while on.
    const bool met =
        frames.playUntil([&] { return fault == Misbehaviour::Refuse || asked() > 0; }, 2s);
    EXPECT_TRUE(met) << "the game never asked the " << nameOf(user) << " server";
    EXPECT_LT(frames.slowest(), kSlowestFrame) << "a frame was held up by the network";
    RecordProperty("slowestFrameMsUnderTheFault", static_cast<int>(frames.slowest().count()));
    caches.expectWholeOrAbsent();
    if (fault == Misbehaviour::GigabytesDeclared || fault == Misbehaviour::GigabytesUndeclared) {
      // The size cap, and what the sockets' buffers held when the client hung up.
      EXPECT_LT(faulty.streamedBytes(), static_cast<std::size_t>(asked()) << 25)
          << "read on past the size cap";
    }

    // A bloated answer begins with the whole picture, which may be shown; no other fault
    // brings one.
    if (user == User::BannerImages && fault != Misbehaviour::None &&
        fault != Misbehaviour::Bloated) {
      EXPECT_FALSE(game->object(kBannerIcon).bounds) << "the banner showed an icon it never got";
    }

    faulty.misbehave(Misbehaviour::None);
    if (user == User::CrossPromotion) {
      // A change of the device's network registers again once the client's window allows.
      frames.advance(6500);
      game->raw(R"({"cmd":"network"})");
      EXPECT_TRUE(frames.playUntil([&] { return registered(*game) && caches.listCached(); }, 0ms))
          << "the good registration never came after a network change";
    } else if (user == User::BannerImages) {
      // The next time the panel opens, its banner is built again from the set that came
      // meanwhile, whose icons load anew.
      game->focus(true);
      game->tap(kResumePanel);
      game->focus(false);
      EXPECT_TRUE(
          frames.playUntil([&] { return game->object(kBannerIcon).bounds.has_value(); }, 0ms))
          << "the banner's icon never came when the panel opened again";
    }
    EXPECT_LT(frames.slowest(), kSlowestFrame) << "a frame was held up by the network";
  }
  if (user == User::Icons || user == User::Privacy) {
    // The next start on the same device asks again.
    game.reset();
    caches.expectWholeOrAbsent();
    game = std::make_unique<PlayedGame>(servers.setup(device.path()));
    Frames frames(*game);
    if (user == User::Icons) {
      EXPECT_TRUE(frames.playUntil([&] { return caches.iconsCached(); }, 0ms))
          << "the icons never came at the next start";
    } else {
      EXPECT_TRUE(frames.playUntil([&] { return caches.policyCached(); }, 0ms))
          << "the policy never came at the next start";
      const auto& panel = game->game().services().privacy;
      ASSERT_TRUE(panel);
      EXPECT_NE(panel->text().find("keeps nothing about the child"), std::string::npos);
    }
    EXPECT_LT(frames.slowest(), kSlowestFrame) << "a frame was held up by the network";
  }
  game.reset();
  caches.expectWholeOrAbsent();
}

std::vector<FaultCase> everyCase() {
  std::vector<FaultCase> cases;
  for (const User user : {User::CrossPromotion, User::Icons, User::BannerImages, User::Privacy}) {
    for (const Misbehaviour fault :
         {Misbehaviour::None, Misbehaviour::Refuse, Misbehaviour::StallBeforeHeaders,
          Misbehaviour::StallAfterHeaders, Misbehaviour::Trickle, Misbehaviour::Garbage,
          Misbehaviour::GigabytesDeclared, Misbehaviour::GigabytesUndeclared,
          Misbehaviour::CloseMidBody, Misbehaviour::Bloated, Misbehaviour::RedirectLoop,
          Misbehaviour::ServerError}) {
      // One port cannot refuse the images and answer the registration.
      if (user == User::BannerImages && fault == Misbehaviour::Refuse) continue;
      cases.push_back({user, fault});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryUserAndFault, NetworkFaults, testing::ValuesIn(everyCase()),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                           return std::string(nameOf(info.param.user)) + "_" +
                                  std::string(rt::test::nameOf(info.param.fault));
                         });

}  // namespace
