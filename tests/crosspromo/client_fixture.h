#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/kal_voran.h"
#include "runtime/container.h"
#include "runtime/debug_log.h"
#include "runtime/device/recording_url_opener.h"
#include "runtime/image/image_codec.h"
#include "runtime/runtime.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/crosspromo/fake_crosspromo_server.h"
#include "tests/support/temp_folder.h"

namespace com::kalvoran::test {

inline constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kMachineId = "4f6a9c1e2b3d4c5e8f7a6b5c4d3e2f1a";

// A more-games screen that remembers what the client asked of it.
class RecordingScreen final : public MoreGamesScreen {
 public:
  bool hasEntries() const override { return cached; }
  void take(const MoreGamesList& list) override { taken.push_back(list); }
  bool visible() const override { return shown; }
  void open(rt::Container&) override {
    shown = true;
    ++opened;
  }
  void hide() override {
    if (shown) ++dismissed;
    shown = false;
  }

  bool cached = false;
  bool shown = false;
  int opened = 0;
  int dismissed = 0;
  std::vector<MoreGamesList> taken;
};

class RecordingBanners final : public BannerSets {
 public:
  void prepare(const BannerSet& set) override { prepared.push_back(set); }
  void backgrounds(const std::string& horizontal, const std::string& vertical) override {
    backgroundAddresses = {horizontal, vertical};
  }
  std::vector<BannerSet> prepared;
  std::vector<std::string> backgroundAddresses;
};

// One device with the cross-promotion client on it, talking to the fake server in virtual time
// (the client's windows) and real time (the network).
class ClientTest : public testing::Test {
 protected:
  ClientTest() { folder.write("machine-id", std::string(kMachineId) + "\n"); }

  void SetUp() override { ASSERT_TRUE(server.running()) << "the fake server did not start"; }

  // A client as a start of the game makes it, on this device's storage.
  KalVoran& start(rt::WebSettings settings = {}) {
    client.reset();
    web = std::make_unique<rt::WebClient>(settings);
    files.emplace(io, rt::DeviceFolders::underDataDir(folder.path() / "data"));
    stores.emplace(io, files->folders().stores());
    deviceId.emplace(std::vector<std::filesystem::path>{folder.path() / "machine-id"}, "salt");
    client = std::make_unique<KalVoran>(
        ClientDevice{runtime.clock(), *web, *stores, *files, opener, *deviceId, runtime.app(),
                     utils::Path::underServer(server.address()), "sv-SE", nullptr, art});
    client->showWith(&screen, art ? nullptr : &banners);  // with art, the banner takes them
    client->init(kKey);
    return *client;
  }

  // Lets the network run until `done`, or 10 s of real time.
  bool until(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      web->wait(20);
      web->poll();
    }
    return true;
  }
  // Until the server has had `count` requests and every answer has been handled.
  bool requestsReach(std::size_t count) {
    return until([&] { return server.requests().size() >= count && web->pending() == 0; });
  }
  // Virtual time passes (the client's windows).
  void after(std::chrono::milliseconds span) { runtime.advance(span); }

  // The device's id as the client registers it.
  std::string udid() const { return *deviceId->value(); }

  rt::test::TempFolder folder;
  FakeCrosspromoServer server;
  rt::Runtime runtime;
  rt::PosixFileIo io;
  std::optional<rt::Files> files;
  std::optional<rt::LocalStores> stores;
  std::optional<rt::DeviceId> deviceId;
  rt::RecordingUrlOpener opener;
  RecordingScreen screen;
  RecordingBanners banners;
  rt::Library* art = nullptr;  // the screens' art; none: the client shows nothing itself
  std::unique_ptr<rt::WebClient> web;
  std::unique_ptr<KalVoran> client;
  rt::LogCapture log;
};

// An auth answer that accepts the key, with a list of two games and a banner set of two.
inline std::string acceptedAuth(int total = 2, int bannerAlign = 0) {
  return R"({"success":true,"master_id":4711,"image_h":"banner_h.png","image_v":"banner_v.png",
    "banners":{"total":2,"games":[
      {"game_id":7,"campaign_id":70,"icon":"bubble.png","market_url":"market://details?id=com.example.bubble","name":"Bubble Bakery"},
      {"game_id":8,"campaign_id":80,"icon":"pancake.png","market_url":"market://details?id=com.example.pancake","name":"Pancake Party"}]},
    "moreapps":{"total":)" +
         std::to_string(total) + R"(,"games":[
      {"campaign_id":12,"id_game":34,"title":"Bubble Bakery","icon_url":"http://127.0.0.1/i/b.png","icon_last_update":"17","market_url":"market://details?id=com.example.bubble","priority":1,"featured":1},
      {"campaign_id":56,"id_game":78,"title":"Pancake Party","icon_url":"http://127.0.0.1/i/p.png","icon_last_update":"18","market_url":"market://details?id=com.example.pancake","priority":2,"featured":0}]},
    "banner_version":2,"banner_align":)" +
         std::to_string(bannerAlign) + "}";
}

// The server accepts the auth with a list of two games and a banner set of two, whose icons it
// serves itself.
inline void answerWithServedIcons(FakeCrosspromoServer& server) {
  std::string auth = acceptedAuth();
  for (std::size_t at; (at = auth.find("http://127.0.0.1/i/")) != std::string::npos;)
    auth.replace(at, 19, server.address() + "images/uploads/");
  server.answer("getAuth/index", {.body = auth});
  const auto png = rt::encodePng(rt::Image(32, 32, 0xFFCC3366));
  for (const auto* icon : {"b.png", "p.png", "bubble.png", "pancake.png"})
    server.image(icon, png);
}

}  // namespace com::kalvoran::test
