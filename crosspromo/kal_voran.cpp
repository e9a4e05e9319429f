#include "crosspromo/kal_voran.h"

#include <chrono>

#include "crosspromo/banner_carousel.h"
#include "crosspromo/more_games_app.h"
#include "runtime/debug_log.h"
#include "runtime/device/printable.h"
#include "runtime/event.h"
#include "runtime/web/url.h"

namespace com::kalvoran {

namespace {

using namespace std::chrono_literals;

constexpr auto authWindow = 6s;
constexpr auto listWindow = 1500ms;
// The key and focus listeners run ahead of the game's own (the leave dialog).
constexpr int listenerPriority = 100;
// How much of a rejected answer its log line shows.
constexpr std::size_t shownAnswerBytes = 200;

const char* truth(bool value) {
  return value ? "true" : "false";
}

std::string shown(std::string_view answer) {
  if (answer.size() <= shownAnswerBytes) return rt::printable(answer);
  return rt::printable(answer.substr(0, shownAnswerBytes)) + "... (" +
         std::to_string(answer.size()) + " bytes)";
}

std::string number(long long value) {
  return std::to_string(value);
}

}  // namespace

std::string_view KalVoran::buildGameKey() {
  return BRISOLDE_CROSSPROMO_GAME_KEY;
}

KalVoran::KalVoran(ClientDevice device)
    : device_(std::move(device)), data_(device_.stores), extension_(device_.deviceId) {}

KalVoran::~KalVoran() {
  getAuthLoadTimer_.cancel();
  moreGameListloadTimer_.cancel();
  device_.app.removeEventListener(rt::events::keyDown, "crosspromo");
  device_.app.removeEventListener(rt::events::activate, "crosspromo");
  device_.app.removeEventListener(rt::events::deactivate, "crosspromo");
}

void KalVoran::showWith(MoreGamesScreen* screen, BannerSets* banners) {
  screen_ = screen;
  banners_ = banners;
}

void KalVoran::init(std::string_view key, int bannerVersion, int bannerAlign) {
  bannerVersion_ = bannerVersion;
  bannerAlign_ = bannerAlign;
  key_ = std::string(key);
  if (inited_) {
    rt::debugLog("[crosspromo] already initiated");
    return;
  }
  inited_ = true;
  rt::debugLog("[crosspromo] init [v1.02]");
  if (!localization::LocKALVORAN::instance())
    texts_ = std::make_unique<localization::LocKALVORAN>(
        ::localization::LocalizerDevice{device_.stores, device_.language, device_.measurer});
  // The banner: the carousel takes the banner sets unless someone else was given them.
  if (device_.art && !banners_) {
    carousel_ = std::make_unique<BannerCarousel>(*this, device_, [this] {
      if (screen_) screen_->hide();
    });
    banners_ = carousel_.get();
  }
  installed_ = std::make_unique<StorageInstalledGames>(device_.files, device_.stores, key_);
  if (device_.art && !screen_) {
    moreGames_ = makeMoreGamesApp();
    screen_ = moreGames_.get();
  }
  moreGamesEnable_ = screen_ && screen_->hasEntries();
  getAuth();
  moreGameListloaded_ = -1;
  startListWindow();

  const auto self = std::weak_ptr<KalVoran*>(self_);
  device_.app.addEventListener(
      rt::events::deactivate, "crosspromo",
      [self](rt::Event&) {
        if (const auto client = self.lock()) (*client)->appDeactivatedNow_ = true;
      },
      listenerPriority);
  device_.app.addEventListener(
      rt::events::activate, "crosspromo",
      [self](rt::Event&) {
        if (const auto client = self.lock()) (*client)->appDeactivatedNow_ = false;
      },
      listenerPriority);
  device_.app.addEventListener(
      rt::events::keyDown, "crosspromo",
      [self](rt::Event& event) {
        if (const auto client = self.lock()) (*client)->onKey(event);
      },
      listenerPriority);
}

std::unique_ptr<MoreGamesScreen> KalVoran::makeMoreGamesApp() {
  const auto self = std::weak_ptr<KalVoran*>(self_);
  return std::make_unique<MoreGamesApp>(
      MoreGamesApp::Device{device_.files, device_.web, device_.clock, *device_.art,
                           device_.frameRate},
      key_,
      [self](const GameInfo& entry) {
        const auto client = self.lock();
        if (!client) return;
        (*client)->moreAppSendClick(MoreGamesEntry{.campaignId = entry.campaign_id,
                                                   .idGame = entry.id_game,
                                                   .title = entry.title,
                                                   .iconUrl = entry.icon_url,
                                                   .iconLastUpdate = entry.icon_last_update,
                                                   .marketUrl = entry.market_url,
                                                   .priority = entry.priority,
                                                   .featured = entry.featured});
      },
      [self] {
        if (const auto client = self.lock()) {
          rt::Event dismissed(MOREAPPS_DISMISSED);
          (*client)->dispatcher_.dispatchEvent(dismissed);
        }
      });
}

std::string KalVoran::installedGames() const {
  return installed_ ? installed_->istalledGames() : std::string();
}

void KalVoran::getAuth() {
  if (getAuthLoaded_ != 0) return;
  getAuthLoaded_ = -1;
  startAuthWindow();
  bool install = false;
  if (const auto stored = data_.load(UDID); stored && !stored->empty()) {
    udid_ = *stored;
  } else {
    install = true;
    try {
      udid_ = extension_.uniqueId(extension::Kalvoran::VENDOR);
      data_.save(UDID, udid_);
      rt::debugLog("[crosspromo] Registered Device");
    } catch (const extension::ExtensionError& error) {
      // Registered without an id; the next start asks the device again.
      udid_.clear();
      rt::debugLog(std::string("[crosspromo] ERROR::") + error.what());
    }
  }
  start_ = true;
  ask("getAuth/index",
      {{"key", key_},
       {"install", truth(install)},
       {"udid", udid_},
       {"instantiate", truth(start_)},
       {"installed_games", installedGames()}},
      &KalVoran::onAuthAnswer);
}

void KalVoran::startAuthWindow() {
  getAuthLoadTimer_.cancel();
  const auto self = std::weak_ptr<KalVoran*>(self_);
  getAuthLoadTimer_ = device_.clock.setTimeout(authWindow, [self] {
    if (const auto client = self.lock()) (*client)->getAuthLoaded_ = 0;
  });
}

void KalVoran::startListWindow() {
  moreGameListloadTimer_.cancel();
  const auto self = std::weak_ptr<KalVoran*>(self_);
  moreGameListloadTimer_ = device_.clock.setTimeout(listWindow, [self] {
    const auto client = self.lock();
    if (client && (*client)->moreGameListloaded_ != 1) (*client)->moreGameListloaded_ = 0;
  });
}

void KalVoran::onAuthAnswer(const rt::WebResult& result) {
  if (!result.ok()) return;  // dropped; the web client has logged why
  if (getAuthLoaded_ == 1) return;
  getAuthLoaded_ = 1;
  debugLog(" [++++++++ANSWER  FROM  SERVER]:getAuth: ");
  auto answer = readAuthAnswer(result.body);
  if (answer) masterId_ = answer->masterId;
  bannerId_ = answer;
  if (!answer || !answer->success) {
    // The key may be right and the answer broken: say which.
    if (!answer)
      rt::debugLog("[crosspromo] the auth answer is no JSON object: " + shown(result.body));
    debugLog("Cant't load the KalVoran API. Put a correct game key.");
    return;
  }
  loadedAuth_ = true;
  if (banners_) {
    banners_->backgrounds(device_.path.icon(answer->imageH), device_.path.icon(answer->imageV));
    if (answer->banners && answer->banners->games) banners_->prepare(*answer->banners);
  }
  moreGameListloaded_ = 1;
  const auto& list = answer->moreapps;
  if (list && screen_) screen_->take(*list);
  if (!list || !list->total || *list->total <= 0 || !list->games) {
    moreGamesEnable_ = false;
    if (screen_) screen_->hide();
  } else {
    moreGamesEnable_ = true;
    moreGamesAppList_ = com::kalvoran::moreGamesAppList(*list->games);
  }
  if (answer->bannerVersion && *answer->bannerVersion != 0)
    bannerVersion_ = static_cast<int>(*answer->bannerVersion);
  if (answer->bannerAlign && *answer->bannerAlign != 0)
    bannerAlign_ = static_cast<int>(*answer->bannerAlign);
}

void KalVoran::hndNewWork() {
  if (!key_.empty()) getAuth();
  debugLog("[NTWORK EVENT]:");
}

void KalVoran::loadListForMoreGamesApp() {
  if (moreGameListloaded_ != 0) return;
  moreGameListloaded_ = -1;
  startListWindow();
  ask("campaign/viewMoreapps", {{"key", key_}, {"installed_games", installedGames()}},
      &KalVoran::onListAnswer);
}

void KalVoran::onListAnswer(const rt::WebResult& result) {
  if (!result.ok()) return;
  moreGameListloaded_ = 1;
  const auto list = readMoreGamesList(result.body);
  if (!list || !list->games) {
    debugLog("KalVoran.getMoreApps: " + shown(result.body));
    return;
  }
  moreGamesAppList_ = com::kalvoran::moreGamesAppList(*list->games);
  if (screen_) screen_->take(*list);
}

void KalVoran::showMoreGamesApp(rt::DisplayObject& clip) {
  loadListForMoreGamesApp();
  if (!moreGamesEnable_) return;
  if (screen_) {
    rt::DisplayObject* top = &clip;
    while (top->parent())
      top = top->parent();
    if (auto* root = top->asContainer()) screen_->open(*root);
  }
  report("sendData/moreappsImpression", {{"id_campaigns", moreGamesAppList_},
                                         {"master_id", number(masterId_)},
                                         {"device_id", udid_}});
}

void KalVoran::getCampaign() {
  ask("campaign/view", {{"key", key_}, {"installed_games", installedGames()}},
      &KalVoran::onCampaignAnswer);
}

void KalVoran::onCampaignAnswer(const rt::WebResult& result) {
  if (!result.ok()) return;
  const auto set = readBannerSet(result.body);
  if (!set || !set->games) {
    debugLog("KalVoran.getCampaign: " + shown(result.body));
    return;
  }
  if (banners_) banners_->prepare(*set);
}

void KalVoran::moreAppSendClick(const MoreGamesEntry& entry) {
  rt::Event clicked(MOREAPPS_CLICKED);
  dispatcher_.dispatchEvent(clicked);
  device_.opener.open(entry.marketUrl);
  report("sendData/moreappsClick", {{"id_campaign", number(entry.campaignId)},
                                    {"game_id", number(entry.idGame)},
                                    {"master_id", number(masterId_)},
                                    {"device_id", udid_}});
}

void KalVoran::impressionBannerV2(const BannerGame& game) {
  report("sendData/impression", {{"id_campaign", number(game.campaignId)},
                                 {"master_id", number(masterId_)},
                                 {"device_id", udid_},
                                 {"game_id", number(game.gameId)}});
}

void KalVoran::impressionBannerV1(const std::vector<BannerGame>& games) {
  std::string campaigns;
  for (const auto& game : games) {
    if (!campaigns.empty()) campaigns += ',';
    campaigns += number(game.campaignId) + "_" + number(game.gameId);
  }
  report("sendData/impression/",
         {{"id_campaigns", campaigns}, {"master_id", number(masterId_)}, {"device_id", udid_}});
}

void KalVoran::bannerClick(const BannerGame& game) {
  rt::Event clicked(BANNER_CLICKED);
  dispatcher_.dispatchEvent(clicked);
  device_.web.post(rt::buildUrl(device_.path.url(), "sendData/click"),
                   {{"id_game", number(game.gameId)},
                    {"device_id", udid_},
                    {"creative_id", number(game.campaignId)},
                    {"master_id", number(masterId_)}},
                   {});
  device_.opener.open(game.marketUrl);
}

void KalVoran::show(BannerPlacement placement) {
  if (carousel_) carousel_->show(std::move(placement));
}

void KalVoran::hide() {
  if (carousel_) {
    carousel_->hide();
  } else if (screen_) {
    screen_->hide();
  }
}

void KalVoran::iconLoadedUpdBanner(Frame1& icon) {
  if (carousel_) carousel_->iconLoadedUpdBanner(icon);
}

void KalVoran::onKey(rt::Event& event) {
  auto* key = dynamic_cast<rt::KeyEvent*>(&event);
  if (!key || (key->key() != rt::Key::Back && key->key() != rt::Key::Menu)) return;
  if (key->key() == rt::Key::Back) event.preventDefault();
  const bool wasVisible = screen_ && screen_->visible();
  if (screen_) screen_->hide();
  if (wasVisible) event.stopImmediatePropagation();
}

void KalVoran::report(std::string_view route, const rt::WebFields& query) {
  device_.web.get(rt::buildUrl(device_.path.url(), route, query), {});
}

void KalVoran::ask(std::string_view route, const rt::WebFields& query,
                   void (KalVoran::*answered)(const rt::WebResult&)) {
  const auto self = std::weak_ptr<KalVoran*>(self_);
  device_.web.get(rt::buildUrl(device_.path.url(), route, query),
                  [self, answered](rt::WebResult result) {
                    if (const auto client = self.lock()) ((**client).*answered)(result);
                  });
}

void KalVoran::debugLog(std::string line) {
  rt::debugLog(line);
  testEventText_ = std::move(line);
  rt::Event logged(EXTERNAL_LOG);
  dispatcher_.dispatchEvent(logged);
}

}  // namespace com::kalvoran
