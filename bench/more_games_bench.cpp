#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_art.h"
#include "app/options.h"
#include "crosspromo/more_games_app.h"
#include "crosspromo/more_games_view.h"
#include "runtime/debug_log.h"
#include "runtime/image/image_codec.h"
#include "runtime/render/canvas.h"
#include "runtime/render/renderer.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/runtime.h"
#include "runtime/storage/posix_file_io.h"
#include "runtime/text/pango_text.h"

// The more-games screen with the game's art: a frame of scrolling, which must not grow with the
// list, and the screen opened from a cache of 200 entries with their icons, to the first frame
// drawn.

namespace {

using namespace com::kalvoran;

std::filesystem::path freshFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "brisolde-bench-XXXXXX").string();
  if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
  return name;
}

struct Art {
  Art() { app::loadGameArt(folder, pictures, library); }
  rt::LogCapture quiet;
  std::filesystem::path folder = app::artFolder(app::Options());
  rt::SvgPictures pictures{folder};
  rt::Library library;
};

std::vector<GameInfo> entries(int count) {
  std::vector<GameInfo> list(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    list[i].campaign_id = i + 1;
    list[i].id_game = i + 1;
    list[i].title = "Game " + std::to_string(i + 1);
  }
  return list;
}

// One frame of the list moving under the held down arrow, bouncing back at either end.
void BM_ScrollOneFrame(benchmark::State& state) {
  Art art;
  const auto list = entries(static_cast<int>(state.range(0)));
  MoreGamesView view(art.library,
                     {.entry = [&](int i) { return &list[static_cast<std::size_t>(i)]; }});
  view.redraw(static_cast<int>(list.size()));
  rt::Stage stage;
  view.show(stage);
  const auto down = view.skin()->find("btnDown");
  const auto up = view.skin()->find("btnUp");
  bool downward = true;
  rt::Event press(rt::events::press, true);
  down->dispatchEvent(press);
  for (auto _ : state) {
    rt::Event frame(rt::events::enterFrame);
    view.skin()->dispatchEvent(frame);
    const bool atEnd = downward ? view.firstShown() + MoreGamesView::ROWS >= state.range(0)
                                : view.firstShown() == 0;
    if (atEnd && state.range(0) > MoreGamesView::ROWS) {
      downward = !downward;
      rt::Event turn(rt::events::press, true);
      (downward ? down : up)->dispatchEvent(turn);
    }
  }
}
BENCHMARK(BM_ScrollOneFrame)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The model made at a start over a cache of 200 entries with their icons, the screen opened and
// its first frame drawn.
void BM_OpenFromACacheOf200(benchmark::State& state) {
  Art art;
  const auto data = freshFolder();
  rt::PosixFileIo io;
  rt::Files files(io, rt::DeviceFolders::underDataDir(data));
  {
    MoreGamesCache cache(files, "gamekey");
    const auto png = rt::encodePng(rt::Image(128, 128, 0xFF55AA33));
    std::vector<std::string> keys;
    for (auto& entry : entries(200)) {
      entry.icon_loaded = true;
      cache.writeInfo(entry);
      cache.writeIcon(entry,
                      std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
      keys.push_back(entry.key());
    }
    cache.writeList(keys);
  }
  rt::Runtime runtime;
  rt::WebClient web;
  rt::PangoText text;
  rt::Renderer renderer(art.pictures, text);
  rt::Canvas canvas(1280, 720);
  for (auto _ : state) {
    MoreGamesApp model({files, web, runtime.clock(), art.library, 30}, "gamekey", {}, {});
    model.open(runtime.stage());
    renderer.render(runtime.stage(), canvas);
    if (!model.getGameInfo(199) || !model.getGameInfo(199)->icon_bmp)
      state.SkipWithError("the cached icons did not show");
    model.hide();
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_OpenFromACacheOf200)->Unit(benchmark::kMillisecond);

}  // namespace
