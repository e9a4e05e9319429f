#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crosspromo/answers.h"
#include "crosspromo/banner_placement.h"
#include "crosspromo/extension/kalvoran.h"
#include "crosspromo/game_info.h"
#include "crosspromo/localization/loc_kalvoran.h"
#include "crosspromo/storage_installed_games.h"
#include "crosspromo/utils/data.h"
#include "crosspromo/utils/path.h"
#include "runtime/application.h"
#include "runtime/clock.h"
#include "runtime/container.h"
#include "runtime/device/url_opener.h"
#include "runtime/event_dispatcher.h"
#include "runtime/library.h"
#include "runtime/storage/files.h"
#include "runtime/storage/local_stores.h"
#include "runtime/web/web_client.h"

namespace com::kalvoran {

class BannerCarousel;
class Frame1;

// Where the client hands the more-games list, and what it asks of the screen that shows it.
class MoreGamesScreen {
 public:
  virtual ~MoreGamesScreen() = default;
  // Whether the list it holds (its cache, at first) has entries.
  virtual bool hasEntries() const = 0;
  // A list from the server.
  virtual void take(const MoreGamesList& list) = 0;
  virtual bool visible() const = 0;
  // Opens the screen over the whole display of `root`.
  virtual void open(rt::Container& root) = 0;
  // Hides it; the screen announces "moreAppsDismissed" when it was visible.
  virtual void hide() = 0;
  // One of its games whose icon it holds, for a house ad; null when it holds none.
  virtual const GameInfo* gameWithIcon() const { return nullptr; }
};

// Where the client hands banner sets and the banner backgrounds; the banner carousel takes them.
class BannerSets {
 public:
  virtual ~BannerSets() = default;
  // The set to show next; its icons start loading.
  virtual void prepare(const BannerSet& set) = 0;
  // The addresses of the horizontal and the vertical background.
  virtual void backgrounds(const std::string& horizontal, const std::string& vertical) = 0;
};

// What the client lives on; every part must outlive it.
struct ClientDevice {
  rt::Clock& clock;
  rt::WebClient& web;
  rt::LocalStores& stores;
  rt::Files& files;
  rt::UrlOpener& opener;
  const rt::DeviceId& deviceId;
  rt::Application& app;
  utils::Path path;
  std::string language;                              // the device's language setting
  std::shared_ptr<const rt::TextMeasurer> measurer;  // for the screens' texts
  rt::Library* art = nullptr;  // the screens' art; null: the client shows nothing itself
  double frameRate = 30;       // what the screens count their frames in
};

// The cross-promotion client: it registers this device and game with the maker's server at
// boot ("auth"), which answers with the more-games list and a first banner set; fetches fresh
// lists and banner sets when asked; and reports every impression and tap. Every request goes
// through the runtime's web client, and every answer is handled on the game thread.
//
// Timing contract (the game's one clock):
//  - auth: a request opens a 6 s window in which no other goes out; it goes out at init and on
//    a network change once the window has closed, also after an accepted answer.
//  - the list: none goes out during the first 1.5 s after init, nor within 1.5 s of the last;
//    none at all once a list has arrived (by itself or in an auth answer).
//  - a request that fails on the network is dropped; nothing is retried by itself.
//
// The server is outside the game: its answers are read field by field (answers.h), its ids are
// written into reports only as whole numbers, its addresses are opened only through the
// runtime's allowlist, query values are percent-encoded, and nothing it sends names a file.
class KalVoran {
 public:
  // Events on dispatcher().
  static constexpr std::string_view MOREAPPS_CLICKED = "moreAppsClicked";
  static constexpr std::string_view MOREAPPS_DISMISSED = "moreAppsDismissed";
  static constexpr std::string_view BANNER_CLICKED = "bannerClicked";
  static constexpr std::string_view EXTERNAL_LOG = "externalLog";
  // The field of Data that keeps the device id.
  static constexpr std::string_view UDID = "UDID";

  // This game's key at the server: the build setting BRISOLDE_CROSSPROMO_GAME_KEY.
  static std::string_view buildGameKey();

  explicit KalVoran(ClientDevice device);
  ~KalVoran();
  KalVoran(const KalVoran&) = delete;
  KalVoran& operator=(const KalVoran&) = delete;

  // Where lists and banner sets go; either may be null (none yet). Set before init.
  void showWith(MoreGamesScreen* screen, BannerSets* banners);

  // Starts the client with this game's key: its string table (unless one lives), the
  // installed-games store, the auth request, the
  // list window, the device's network changes, the app's focus and keys. A second call changes
  // only the banner settings.
  void init(std::string_view key, int bannerVersion = 2, int bannerAlign = 0);
  // The device's network changed: a new auth request, when its window allows.
  void hndNewWork();
  // Asks for the list when its window allows, then opens the screen over `clip`'s display when
  // it may open, and reports the impression.
  void showMoreGamesApp(rt::DisplayObject& clip);
  // Asks for a fresh banner set.
  void getCampaign();

  // A tap on a more-games entry: "moreAppsClicked", its store page, the click report.
  void moreAppSendClick(const MoreGamesEntry& entry);
  // The impressions of a banner build: one game (version 2), or a whole set (version 1).
  void impressionBannerV2(const BannerGame& game);
  void impressionBannerV1(const std::vector<BannerGame>& games);
  // A tap on a banner's game: "bannerClicked", the click report, its store page.
  void bannerClick(const BannerGame& game);

  // The banner (banner_carousel.h), with the art only: a request for one at `placement`; its
  // removal, which hides the more-games screen too; an icon's picture that arrived.
  void show(BannerPlacement placement);
  void hide();
  void iconLoadedUpdBanner(Frame1& icon);

  // The client's events.
  rt::EventDispatcher& dispatcher() { return dispatcher_; }
  // One of the maker's games with its icon, from the screen's cache; null when there is none.
  const GameInfo* gameWithIcon() const { return screen_ ? screen_->gameWithIcon() : nullptr; }

  // State, as the protocol names it.
  bool inited() const { return inited_; }
  int getAuthLoaded() const { return getAuthLoaded_; }
  int moreGameListloaded() const { return moreGameListloaded_; }
  long long masterId() const { return masterId_; }
  const std::string& udid() const { return udid_; }
  bool loadedAuth() const { return loadedAuth_; }
  bool moreGamesEnable() const { return moreGamesEnable_; }
  const std::string& moreGamesAppList() const { return moreGamesAppList_; }
  int bannerVersion() const { return bannerVersion_; }
  int bannerAlign() const { return bannerAlign_; }
  bool appDeactivatedNow() const { return appDeactivatedNow_; }
  const std::string& testEventText() const { return testEventText_; }
  const std::optional<AuthAnswer>& bannerId() const { return bannerId_; }
  // The installed games, as every request that asks for games sends them; empty before init.
  std::string installedGames() const;

 private:
  // The more-games screen on the client's art (more_games_app.h).
  std::unique_ptr<MoreGamesScreen> makeMoreGamesApp();
  void getAuth();
  void onAuthAnswer(const rt::WebResult& result);
  void loadListForMoreGamesApp();
  void onListAnswer(const rt::WebResult& result);
  void onCampaignAnswer(const rt::WebResult& result);
  void startAuthWindow();
  void startListWindow();
  void onKey(rt::Event& event);
  // Sends a report and forgets it.
  void report(std::string_view route, const rt::WebFields& query);
  // GETs `route` with `query` under the API base, answered on this client while it lives.
  void ask(std::string_view route, const rt::WebFields& query,
           void (KalVoran::*answered)(const rt::WebResult&));
  // A debug line: logged, kept in testEventText, announced as "externalLog".
  void debugLog(std::string line);

  ClientDevice device_;
  utils::Data data_;
  extension::Kalvoran extension_;
  std::unique_ptr<StorageInstalledGames> installed_;
  std::unique_ptr<localization::LocKALVORAN> texts_;  // made here unless one lives
  std::unique_ptr<MoreGamesScreen> moreGames_;        // the screen, when the client has art
  MoreGamesScreen* screen_ = nullptr;
  BannerSets* banners_ = nullptr;
  rt::EventDispatcher dispatcher_;

  bool inited_ = false;
  std::string key_;  // params: the game key
  int getAuthLoaded_ = 0;
  rt::TimerHandle getAuthLoadTimer_;
  int moreGameListloaded_ = -1;
  rt::TimerHandle moreGameListloadTimer_;
  std::string udid_;
  bool start_ = false;
  long long masterId_ = 0;
  std::optional<AuthAnswer> bannerId_;
  bool loadedAuth_ = false;
  bool moreGamesEnable_ = false;
  std::string moreGamesAppList_;
  int bannerVersion_ = 2;
  int bannerAlign_ = 0;
  bool appDeactivatedNow_ = false;
  std::string testEventText_;
  std::shared_ptr<KalVoran*> self_ = std::make_shared<KalVoran*>(this);
  std::unique_ptr<BannerCarousel> carousel_;  // made at init when there is art
};

}  // namespace com::kalvoran
