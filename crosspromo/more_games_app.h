#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "crosspromo/game_info.h"
#include "crosspromo/kal_voran.h"
#include "crosspromo/more_games_cache.h"
#include "crosspromo/more_games_view.h"
#include "runtime/clock.h"
#include "runtime/library.h"
#include "runtime/storage/files.h"
#include "runtime/web/web_client.h"

namespace com::kalvoran {

// The more-games screen's model: the list of the maker's games, cached on the device entry by
// entry with its icon (MoreGamesCache), so that the screen opens at once at the next start,
// offline too. Lists from the server are merged into it; icons download in the background,
// queued 15 frames apart and retried after 30, 60, 90 ... frames, without end. The screen
// itself is MoreGamesView.
//
// Timing contract: the scheduler counts frames of the client's frame rate on the game's clock,
// whether or not the screen shows.
class MoreGamesApp final : public MoreGamesScreen {
 public:
  static constexpr int ICON_LOADER_DELAY = 30;  // frames

  struct Device {
    rt::Files& files;
    rt::WebClient& web;
    rt::Clock& clock;
    rt::Library& art;
    double frameRate = 30;
  };
  using Click = std::function<void(const GameInfo&)>;
  using Dismissed = std::function<void()>;

  // Creates the view, tests the documents folder, loads the cached list and starts the icon
  // scheduler. `click` runs on a tap, `dismissed` when a visible screen is hidden.
  MoreGamesApp(Device device, std::string gameKey, Click click, Dismissed dismissed);
  ~MoreGamesApp() override;

  // MoreGamesScreen.
  bool hasEntries() const override { return !viewList_.empty(); }
  void take(const MoreGamesList& list) override { newGamesListFromServer(list); }
  bool visible() const override { return view_.visible(); }
  void open(rt::Container& root) override { view_.show(root); }
  void hide() override;
  const GameInfo* gameWithIcon() const override;

  // Merges a list from the server into the cache and the screen.
  void newGamesListFromServer(const MoreGamesList& list);
  // Entry `index` of the display list, or null.
  const GameInfo* getGameInfo(int index) const;

  // For tests.
  const std::vector<std::string>& viewList() const { return viewList_; }
  std::size_t waitingForIcons() const { return iconLoaderNeedArr_.size(); }
  MoreGamesView& view() { return view_; }
  MoreGamesCache& cache() { return cache_; }

 private:
  void loadListFromDisk();
  void readIcon(GameInfo& entry);
  void queue(GameInfo& entry);
  void onFrame();
  void download(const std::string& key);
  void onDownloaded(const std::string& key, const rt::WebBytesResult& result);
  void redraw() { view_.redraw(static_cast<int>(viewList_.size())); }

  Device device_;
  std::string gameKey_;
  Click click_;
  Dismissed dismissed_;
  MoreGamesCache cache_;
  MoreGamesView view_;
  std::map<std::string, GameInfo> dicList_;
  std::vector<std::string> viewList_;
  std::vector<GameInfo*> iconLoaderNeedArr_;  // entries of dicList_, whose nodes stay put
  std::unordered_set<std::string> queued_;    // the keys of iconLoaderNeedArr_
  std::unordered_set<std::string> shown_;     // the keys of viewList_
  std::map<std::string, rt::WebRequest> loaders_;
  rt::TimerHandle scheduler_;
  std::shared_ptr<MoreGamesApp*> self_ = std::make_shared<MoreGamesApp*>(this);
};

}  // namespace com::kalvoran
