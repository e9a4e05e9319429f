/*
 * Keeps each game's entry in dicList_ and the order of the rows in viewList_, filled first from
 * the disk, then from server lists. An entry whose icon is not at hand joins the icon queue, which
 * onFrame counts down; download fetches the picture, and onDownloaded decodes it, takes the entry
 * off the queue and writes both to the cache. The queue holds pointers into dicList_, so entries
 * there are replaced in place and not erased.
 */
#include "crosspromo/more_games_app.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "runtime/debug_log.h"
#include "runtime/image/image_codec.h"

namespace com::kalvoran {

namespace {

// An icon is a small square; a server's picture of more is refused.
constexpr rt::ImageLimits iconLimits{.maxSide = 1024, .maxPixels = 1024 * 1024};

std::shared_ptr<const rt::Image> decodedIcon(std::span<const std::uint8_t> bytes) {
  auto image = rt::decodeImage(bytes, iconLimits);
  if (!image || image->empty()) return nullptr;
  return std::make_shared<const rt::Image>(std::move(*image));
}

std::span<const std::uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

// The cache is built from the member gameKey_, since the parameter has been moved from by then;
// this relies on gameKey_ being declared before cache_.
MoreGamesApp::MoreGamesApp(Device device, std::string gameKey, Click click, Dismissed dismissed)
    : device_(device),
      gameKey_(std::move(gameKey)),
      click_(std::move(click)),
      dismissed_(std::move(dismissed)),
      cache_(device.files, gameKey_),
      view_(device.art,
            MoreGamesView::Model{.entry = [this](int index) { return getGameInfo(index); },
                                 .tapped =
                                     [this](const GameInfo& entry) {
                                       if (click_) click_(entry);
                                     },
                                 .closed =
                                     [this] {
                                       if (dismissed_) dismissed_();
                                     }}) {
  loadListFromDisk();
  // The floor of 1 keeps a zero or negative rate from giving an endless or negative interval; 30
  // gives ticks of about 33 ms.
  const auto frame = std::chrono::duration_cast<rt::Duration>(
      std::chrono::duration<double>(1.0 / std::max(1.0, device_.frameRate)));
  // Timer and download callbacks hold only a weak pointer to self_, so one that runs after the
  // destructor finds nothing to lock and does nothing.
  const auto self = std::weak_ptr<MoreGamesApp*>(self_);
  scheduler_ = device_.clock.setInterval(frame, [self] {
    if (const auto app = self.lock()) (*app)->onFrame();
  });
}

MoreGamesApp::~MoreGamesApp() {
  scheduler_.cancel();
  for (auto& [key, loader] : loaders_)
    loader.cancel();
}

void MoreGamesApp::hide() {
  if (view_.hide() && dismissed_) dismissed_();
}

// Takes the first row, in display order, whose picture is decoded. The pointer goes into dicList_,
// so it holds only while this model lives.
const GameInfo* MoreGamesApp::gameWithIcon() const {
  for (int i = 0; i < static_cast<int>(viewList_.size()); ++i)
    if (const GameInfo* entry = getGameInfo(i); entry && entry->icon_bmp) return entry;
  return nullptr;
}

const GameInfo* MoreGamesApp::getGameInfo(int index) const {
  if (index < 0 || index >= static_cast<int>(viewList_.size())) return nullptr;
  const auto found = dicList_.find(viewList_[static_cast<std::size_t>(index)]);
  return found == dicList_.end() ? nullptr : &found->second;
}

void MoreGamesApp::loadListFromDisk() {
  for (const auto& key : cache_.readList()) {
    auto entry = cache_.readInfo(key);
    // A listed game without a readable entry gets no row now; the next server list that names it
    // meets it as a new game.
    if (!entry || dicList_.contains(key)) continue;
    auto& kept = dicList_[key] = std::move(*entry);
    if (kept.icon_loaded) {
      readIcon(kept);
    } else {
      queue(kept);
    }
    viewList_.push_back(key);
    shown_.insert(key);
  }
  redraw();
}

void MoreGamesApp::readIcon(GameInfo& entry) {
  const auto bytes = cache_.readIcon(entry);
  auto icon = bytes ? decodedIcon(bytesOf(*bytes)) : nullptr;
  if (!icon) {
    if (bytes)
      rt::debugLog("[crosspromo] more games: the cached icon of " + entry.key() +
                   " is no picture; it is fetched again");
    // The flag must fall before queue is called, because queue ignores entries marked as loaded.
    entry.icon_loaded = false;
    queue(entry);
    return;
  }
  entry.icon_bmp = std::move(icon);
  redraw();
}

// The entry must be the one stored in dicList_, as its address is kept. The first in the queue
// waits (1 + 1) * 30 * 0.5 = 30 frames, the second 45, the third 60, which spreads the downloads.
void MoreGamesApp::queue(GameInfo& entry) {
  const std::string key = entry.key();
  if (entry.icon_loaded || !queued_.insert(key).second) return;
  iconLoaderNeedArr_.push_back(&entry);
  entry.icon_load_timer =
      static_cast<int>((1 + iconLoaderNeedArr_.size()) * ICON_LOADER_DELAY * 0.5);
}

void MoreGamesApp::newGamesListFromServer(const MoreGamesList& list) {
  // An answer without a games field changes nothing, whereas an empty list counts as a list and
  // empties the stored one.
  if (!list.games) return;
  std::vector<std::string> keys;
  std::set<std::string> sent;
  bool changed = false;
  // The server's total can only shorten the list: with 3 games sent, a total of 5 reads 3, a total
  // of 2 reads 2, and a negative one reads none.
  const std::size_t total =
      std::min(list.games->size(),
               static_cast<std::size_t>(
                   std::max(0LL, list.total.value_or(static_cast<long long>(list.games->size())))));
  for (std::size_t i = 0; i < total; ++i) {
    GameInfo entry = GameInfo::fromEntry((*list.games)[i]);
    const std::string key = entry.key();
    if (!sent.insert(key).second) continue;  // the same game twice is one row
    keys.push_back(key);
    const auto known = dicList_.find(key);
    if (known == dicList_.end()) {
      // Marked as loaded on trial: readIcon looks for a picture left on the disk and, if there is
      // none, clears the flag and queues the entry.
      entry.icon_loaded = true;
      auto& kept = dicList_[key] = std::move(entry);
      readIcon(kept);
      // Its icon is on the disk, so no download will write its entry: a cached entry that was
      // missing or broken is mended here.
      if (kept.icon_loaded) cache_.writeInfo(kept);
      changed = true;
    } else if (isNewVersion(entry.icon_last_update, known->second.icon_last_update) ||
               entry.featured != known->second.featured) {
      // Assigned into the same node, so a pointer already in the queue stays good. The cached info
      // is rewritten only when the icon arrives; if the game ends before that, the old date on the
      // disk makes the next list ask for the icon again.
      known->second = std::move(entry);
      known->second.icon_loaded = false;
      queue(known->second);
      changed = true;
    }
  }
  // A game the server no longer sends leaves the stored list only; its row stays on the screen
  // until the next start.
  for (const auto& [key, entry] : dicList_)
    if (!sent.contains(key)) changed = true;
  if (changed) cache_.writeList(keys);
  for (const auto& key : keys)
    if (shown_.insert(key).second) viewList_.push_back(key);
  redraw();
}

void MoreGamesApp::onFrame() {
  // Runs from the back so that erasing an element does not shift those still to be visited.
  for (std::size_t i = iconLoaderNeedArr_.size(); i-- > 0;) {
    GameInfo& entry = *iconLoaderNeedArr_[i];
    if (entry.icon_loaded) {
      queued_.erase(entry.key());
      iconLoaderNeedArr_.erase(iconLoaderNeedArr_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (--entry.icon_load_timer > 0) continue;
    // The wait for the next try is set before this one's outcome is known: 30 frames after the
    // first, 60 after the second, 90 after the third.
    ++entry.icon_load_try;
    entry.icon_load_timer = entry.icon_load_try * ICON_LOADER_DELAY;
    download(entry.key());
  }
}

void MoreGamesApp::download(const std::string& key) {
  if (const auto running = loaders_.find(key);
      running != loaders_.end() && running->second.pending())
    return;  // the attempt under way goes on
  const auto& entry = dicList_.at(key);
  const auto self = std::weak_ptr<MoreGamesApp*>(self_);
  loaders_[key] = device_.web.getBytes(entry.icon_url, [self, key](rt::WebBytesResult result) {
    if (const auto app = self.lock()) (*app)->onDownloaded(key, result);
  });
}

void MoreGamesApp::onDownloaded(const std::string& key, const rt::WebBytesResult& result) {
  loaders_.erase(key);
  if (!result.ok()) return;  // the scheduler tries again
  const auto found = dicList_.find(key);
  if (found == dicList_.end()) return;
  auto icon = decodedIcon(result.body);
  // The entry is still queued here, so a picture that can't be decoded is fetched again like a
  // failed request.
  if (!icon) {
    rt::debugLog("[crosspromo] more games: the icon of " + key + " is no picture it can show");
    return;
  }
  GameInfo& entry = found->second;
  std::erase(iconLoaderNeedArr_, &entry);
  queued_.erase(key);
  if (entry.icon_loaded) return;
  entry.icon_loaded = true;
  cache_.writeInfo(entry);
  entry.icon_bmp = icon;
  redraw();
  const auto png = rt::encodePng(*icon);
  // Stored as PNG whatever format the server sent. If this write fails, a later start finds no
  // icon and queues the download again.
  cache_.writeIcon(entry, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace com::kalvoran
