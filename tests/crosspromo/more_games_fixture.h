/*
 * Serves icons from a local HTTP server and builds a more-games model whose files lie in a
 * temporary folder, so that tests drive downloads, the disk cache and the screen without any
 * outside host. The server answers on its own threads, under a mutex shared with the test, while
 * frames() and framesUntil() step the runtime and the web client on the test's thread. start()
 * builds the model and must come before anything reads it. Calling it again works as a restart:
 * memory is fresh, the folder stays.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/game_art.h"
#include "app/options.h"
#include "crosspromo/more_games_app.h"
#include "runtime/debug_log.h"
#include "runtime/image/image_codec.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/runtime.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/support/temp_folder.h"

namespace com::kalvoran::test {

// A host of icons on 127.0.0.1: "/ICON.png" answers the PNG set for it, or fails as told, and
// every request is counted.
class IconHost {
 public:
  IconHost() {
    server_.Get(R"(/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      const std::string name = request.matches[1];
      // Counted before the lookup, so that a request answered with 500 counts as an attempt too.
      ++asked_[name];
      const auto found = icons_.find(name);
      if (found == icons_.end()) {
        response.status = 500;
        return;
      }
      response.set_content(found->second, "image/png");
    });
    // The port is bound before the thread starts, so url() is right as soon as the constructor
    // returns; the loop then waits at most 500 × 10 ms = 5 s for the server to run.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~IconHost() {
    // stop() makes listen_after_bind() return; without it join() would wait for ever.
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string url(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
  }
  // `name` is answered with a `size` × `size` picture from now on.
  void serve(const std::string& name, int size = 64, std::uint32_t colour = 0xFF3366CC) {
    const auto png = rt::encodePng(rt::Image(size, size, colour));
    std::lock_guard lock(mutex_);
    icons_[name] = std::string(png.begin(), png.end());
  }
  int asked(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto found = asked_.find(name);
    return found == asked_.end() ? 0 : found->second;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> icons_;
  std::map<std::string, int> asked_;
};

// A device with the game's art and a more-games model on it.
class MoreGamesTest : public testing::Test {
 protected:
  MoreGamesTest() {
    const app::Options options;
    const auto folder = app::artFolder(options);
    rt::SvgPictures pictures(folder);
    const rt::LogCapture quiet;
    // A constructor cannot hold an ASSERT, so the result is kept for SetUp() to check.
    loaded = app::loadGameArt(folder, pictures, art);
  }
  void SetUp() override { ASSERT_TRUE(loaded); }

  // The model as a start of the game makes it.
  MoreGamesApp& start() {
    // The old model goes before emplace() destroys the Files it was built on. data is left alone,
    // so the new model finds what the old one wrote.
    model.reset();
    files.emplace(io, rt::DeviceFolders::underDataDir(data.path()));
    model = std::make_unique<MoreGamesApp>(
        MoreGamesApp::Device{*files, web, runtime.clock(), art, 30}, "gamekey",
        [this](const GameInfo& entry) { tapped.push_back(entry.key()); }, [this] { ++dismissed; });
    return *model;
  }
  // `count` entries 1_1, 2_2, ... with icons at the icon host.
  MoreGamesList list(int count, std::string lastUpdate = "1") {
    MoreGamesList list{.total = count, .games = std::vector<MoreGamesEntry>{}};
    for (int i = 1; i <= count; ++i)
      list.games->push_back(
          {.campaignId = i,
           .idGame = i,
           .title = "Game " + std::to_string(i),
           .iconUrl = icons.url("icon" + std::to_string(i) + ".png"),
           .iconLastUpdate = lastUpdate,
           .marketUrl = "market://details?id=com.example.game" + std::to_string(i),
           .featured = i == 1 ? 1 : 0});
    return list;
  }
  // Frames pass, and the network runs between them.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      // Just over a thirtieth of a second (33333.3 µs), so rounding leaves no step short of a
      // whole frame at 30 a second.
      runtime.advance(std::chrono::microseconds(33334));
      web.poll();
    }
  }
  // Frames pass until `done`, or 10 s of real time.
  bool framesUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // done is asked before the clock, so a condition that already holds costs no frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      frames(1);
      web.wait(5);
    }
    return true;
  }
  std::filesystem::path cached(const std::string& path) const {
    return data.path() / "documents" / "kalvoranmoreApps" / path;
  }

  rt::test::TempFolder data;
  IconHost icons;
  rt::Runtime runtime;
  rt::PosixFileIo io;
  std::optional<rt::Files> files;
  rt::WebClient web;
  rt::Library art;
  bool loaded = false;
  std::unique_ptr<MoreGamesApp> model;
  std::vector<std::string> tapped;
  int dismissed = 0;
  rt::LogCapture log;
};

}  // namespace com::kalvoran::test
