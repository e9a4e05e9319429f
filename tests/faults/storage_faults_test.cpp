// Every store and cache the game writes, over a disk that loses power at each of the write's
// calls, fails one of them, or fills up: what is read back at the next start is, thing by
// thing, the old contents or the new, never torn; nothing saved before is lost; and the game's
// next write works.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "crosspromo/game_info.h"
#include "crosspromo/more_games_cache.h"
#include "crosspromo/storage_installed_games.h"
#include "crosspromo/utils/data.h"
#include "localization/translate_class.h"
#include "runtime/debug_log.h"
#include "runtime/device/folder_picture_saver.h"
#include "runtime/device/recording_url_opener.h"
#include "runtime/library.h"
#include "runtime/runtime.h"
#include "runtime/storage/atomic_file.h"
#include "runtime/storage/files.h"
#include "runtime/storage/length_prefixed.h"
#include "runtime/storage/local_stores.h"
#include "services/privacy/policy_cache.h"
#include "services/rating/market.h"
#include "services/rating/stage_rating_prompt.h"
#include "tests/storage/fault_file_io.h"
#include "tests/support/fake_text_measurer.h"

namespace {

using rt::test::FaultFileIo;
using rt::test::Operation;

// What a start of the game finds on the device: its files and stores over the one disk.
struct Start {
  explicit Start(FaultFileIo& disk)
      : disk(disk),
        files(disk, rt::DeviceFolders::underDataDir("/data")),
        stores(disk, files.folders().stores()) {}

  FaultFileIo& disk;
  rt::Files files;
  rt::LocalStores stores;
};

// What a start reads back of one writer's contents, thing by thing (a store, a file, a
// picture); a thing that is not there is absent from it.
using Things = std::map<std::string, std::string>;

// One writer of the game: how it puts the old contents, the change whose write is under fire,
// and what the next start reads back.
struct Writer {
  std::string what;
  std::function<void(Start&)> writeOld;
  std::function<void(Start&)> writeNew;
  std::function<Things(Start&)> read;
  // Which things the next good write must bring to the new contents (default: all).
  std::function<bool(const std::string&)> mustTake = [](const std::string&) { return true; };
};

// -- The writers ---------------------------------------------------------------------------

std::string joined(const rt::KeyValueStore::Fields& fields) {
  std::string text;
  for (const auto& [name, value] : fields)
    text += name + "=" + value + ";";
  return text;
}

Things storeThings(Start& start, std::string_view store) {
  const auto* kept = start.stores.store(store);
  if (!kept || kept->fields().empty()) return {};
  return {{std::string(store), joined(kept->fields())}};
}

// The game's language table, as a start makes it: it reads the stored choice and stores it.
void pickLanguage(Start& start, std::string_view label) {
  rt::Library art;
  localization::TranslateClass table(
      {start.stores, "en-US", std::make_shared<rt::test::FakeTextMeasurer>()}, art);
  for (const auto& language : table.languages())
    if (language.iconLabel() == label) table.changeLang(language);
}

Writer languageChoice() {
  return {.what = "LanguageChoice",
          .writeOld = [](Start& start) { pickLanguage(start, "de"); },
          .writeNew = [](Start& start) { pickLanguage(start, "es_ar"); },
          .read = [](Start& start) -> Things {
            rt::Library art;
            localization::TranslateClass table(
                {start.stores, "en-US", std::make_shared<rt::test::FakeTextMeasurer>()}, art);
            Things things = storeThings(start, localization::TextFieldLocalizer::store);
            things["shown"] = table.langNow() ? table.langNow()->iconLabel() : "(none)";
            return things;
          }};
}

Writer deviceId() {
  return {
      .what = "DeviceId",
      .writeOld =
          [](Start& start) {
            com::kalvoran::utils::Data(start.stores).save("UDID", "11111111-old");
          },
      .writeNew =
          [](Start& start) {
            com::kalvoran::utils::Data(start.stores).save("UDID", "22222222-new");
          },
      .read = [](Start& start) { return storeThings(start, com::kalvoran::utils::Data::store); }};
}

Writer installedGames() {
  return {
      .what = "InstalledGames",
      .writeOld =
          [](Start& start) {
            com::kalvoran::StorageInstalledGames(start.files, start.stores, "alphaGame");
          },
      .writeNew =
          [](Start& start) {
            com::kalvoran::StorageInstalledGames(start.files, start.stores, "bravoGame");
          },
      .read = [](Start& start) -> Things {
        // Every place on its own, and the list a start merges from them; the order of a list
        // is the order of its merge, so it is kept as a set.
        const auto asSet = [](const std::string& text) {
          std::set<std::string> keys;
          for (std::size_t at = 0; at <= text.size();) {
            const auto comma = std::min(text.find(',', at), text.size());
            keys.insert(text.substr(at, comma - at));
            at = comma + 1;
          }
          std::string sorted;
          for (const auto& key : keys)
            sorted += key + ",";
          return sorted;
        };
        Things things;
        const std::string path = std::string(com::kalvoran::StorageInstalledGames::DIRECTORY) +
                                 "/" + std::string(com::kalvoran::StorageInstalledGames::FILE_NAME);
        for (const auto& [name, folder] : {std::pair{"app file", rt::DeviceFolder::AppStorage},
                                           std::pair{"documents file", rt::DeviceFolder::Documents},
                                           std::pair{"home file", rt::DeviceFolder::Home}}) {
          if (const auto text = rt::readLengthPrefixed(start.files, folder, path))
            things[name] = asSet(*text);
        }
        if (const auto text =
                start.stores.get(com::kalvoran::StorageInstalledGames::DIRECTORY, "list"))
          things["store"] = asSet(*text);
        things["merged"] =
            asSet(com::kalvoran::StorageInstalledGames(start.files, start.stores, "alphaGame")
                      .istalledGames());
        return things;
      },
      // A place whose save failed keeps its old list until another game of the maker is new
      // there; a start reads the places merged.
      .mustTake = [](const std::string& thing) { return thing == "merged"; }};
}

com::kalvoran::GameInfo entry(long long campaign, long long game, std::string title) {
  com::kalvoran::GameInfo info;
  info.campaign_id = campaign;
  info.id_game = game;
  info.title = std::move(title);
  info.icon_url = "http://127.0.0.1/icon.png";
  info.icon_last_update = "17";
  info.market_url = "market://details?id=com.example";
  info.icon_loaded = true;
  return info;
}

Writer moreGamesCache() {
  const auto cacheOf = [](Start& start) {
    return com::kalvoran::MoreGamesCache(start.files, "KEY");
  };
  return {.what = "MoreGamesCache",
          .writeOld =
              [cacheOf](Start& start) {
                auto cache = cacheOf(start);
                const auto bakery = entry(12, 34, "Bubble Bakery");
                cache.writeList({bakery.key()});
                cache.writeInfo(bakery);
                cache.writeIcon(bakery, "first icon");
              },
          .writeNew =
              [cacheOf](Start& start) {
                auto cache = cacheOf(start);
                const auto party = entry(56, 78, "Pancake Party");
                cache.writeList({"12_34", party.key()});
                cache.writeInfo(party);
                cache.writeIcon(party, "second icon");
              },
          .read =
              [cacheOf](Start& start) {
                auto cache = cacheOf(start);
                Things things;
                std::string list;
                for (const auto& key : cache.readList())
                  list += key + ",";
                if (!list.empty()) things["list"] = list;
                for (const auto& key : {"12_34", "56_78"}) {
                  if (const auto info = cache.readInfo(key)) {
                    things[std::string("info ") + key] = info->toCache();
                    if (const auto icon = cache.readIcon(*info))
                      things[std::string("icon ") + key] = *icon;
                  }
                }
                return things;
              }};
}

Writer privacyCache() {
  return {.what = "PrivacyCache",
          .writeOld = [](Start& start) { privacy::PolicyCache(start.files).write("<p>old</p>"); },
          .writeNew =
              [](Start& start) {
                privacy::PolicyCache(start.files).write("<p>the new policy, longer</p>");
              },
          .read = [](Start& start) -> Things {
            const auto text = privacy::PolicyCache(start.files).read();
            if (!text) return {};
            return {{"policy", *text}};
          }};
}

// The rating prompt on a stage of its own; it keeps its counters in the store "rating".
struct RatingPrompt {
  explicit RatingPrompt(Start& start)
      : prompt({runtime.stage(), art, start.stores, opener, market}, {"app", "1.0"}) {
    prompt.setAutoPrompt(false);
  }
  rt::Runtime runtime;
  rt::Library art;
  rt::RecordingUrlOpener opener;
  services::Market market{"Linux", ""};
  services::StageRatingPrompt prompt;
};

Writer ratingCounters() {
  return {
      .what = "RatingCounters",
      .writeOld =
          [](Start& start) {
            RatingPrompt rating(start);
            for (int i = 0; i < 3; ++i)
              rating.prompt.appLaunched();
            rating.prompt.countEvent();
          },
      // A new version's conditions start again.
      .writeNew = [](Start& start) { RatingPrompt(start).prompt.resetConditions(); },
      .read =
          [](Start& start) { return storeThings(start, services::StageRatingPrompt::storeName); }};
}

Writer savedPictures() {
  const auto keep = [](Start& start, const std::string& bytes) {
    rt::FolderPictureSaver saver(start.disk, start.files.folders().pictures);
    saver.keep({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, "Brisolde.jpg");
  };
  return {.what = "SavedPictures",
          .writeOld = [keep](Start& start) { keep(start, "the first dish"); },
          .writeNew = [keep](Start& start) { keep(start, "the second dish, decorated"); },
          .read =
              [](Start& start) {
                Things things;
                const auto folder = start.files.folders().pictures;
                for (const auto& name : start.disk.namesIn(folder)) {
                  // A crash may leave a temporary file, which is never a picture of the player's.
                  if (!rt::isTemporaryName(name))
                    things[name] = start.disk.contentOf(folder / name).value_or("(folder)");
                }
                return things;
              }};
}

// -- The faults ------------------------------------------------------------------------------

// One call of the write under fire, and what befalls it.
struct Fault {
  enum class Kind { CrashLosingEntries, CrashKeepingEntries, FailOnce, DiskFull };
  Kind kind;
  Operation operation;
  int nth;

  std::string name() const {
    static const char* const kinds[] = {"a crash (unflushed entries lost)",
                                        "a crash (unflushed entries kept)", "one failed call",
                                        "a full disk"};
    return std::string(kinds[static_cast<int>(kind)]) + " at call " + std::to_string(nth) + " of " +
           std::string(rt::test::nameOf(operation));
  }
};

class StorageFaults : public testing::TestWithParam<std::function<Writer()>> {
 protected:
  // A disk with the old contents on it, every write of them on the disk itself.
  static void prepare(FaultFileIo& disk, const Writer& writer) {
    {
      Start start(disk);
      writer.writeOld(start);
    }
    disk.reboot(FaultFileIo::Entries::Kept);
  }
  static Things readAtTheNextStart(FaultFileIo& disk, const Writer& writer) {
    Start start(disk);
    return writer.read(start);
  }
};

std::string shown(const Things& things) {
  std::string text;
  for (const auto& [name, value] : things)
    text += "\n  " + name + ": " + value.substr(0, 120);
  return text.empty() ? "\n  (nothing)" : text;
}

TEST_P(StorageFaults, EveryCallOfTheWriteLeavesTheOldOrTheNewNeverTornAndTheGameGoesOn) {
  const Writer writer = GetParam()();
  const rt::LogCapture quiet;  // failed writes log; the contents are what this is about

  // The write without a fault: the calls it makes, and the old and new contents.
  FaultFileIo clean;
  prepare(clean, writer);
  const Things before = readAtTheNextStart(clean, writer);
  clean.reboot(FaultFileIo::Entries::Kept);
  {
    Start start(clean);
    writer.writeNew(start);
  }
  const std::vector<Operation> calls = clean.operations();
  clean.reboot(FaultFileIo::Entries::Lost);
  const Things after = readAtTheNextStart(clean, writer);
  ASSERT_FALSE(before.empty()) << writer.what << " keeps nothing";
  ASSERT_NE(before, after) << writer.what << " changes nothing";
  ASSERT_FALSE(calls.empty());

  std::vector<Fault> faults;
  std::map<Operation, int> seen;
  for (const Operation operation : calls) {
    const int nth = ++seen[operation];
    for (const auto kind :
         {Fault::Kind::CrashLosingEntries, Fault::Kind::CrashKeepingEntries, Fault::Kind::FailOnce})
      faults.push_back({kind, operation, nth});
    if (operation == Operation::Write) faults.push_back({Fault::Kind::DiskFull, operation, nth});
  }

  RecordProperty("callsOfTheWrite", static_cast<int>(calls.size()));
  RecordProperty("faultsMet", static_cast<int>(faults.size()));
  for (const Fault& fault : faults) {
    SCOPED_TRACE(writer.what + " under " + fault.name());
    FaultFileIo disk;
    prepare(disk, writer);
    const bool crash = fault.kind == Fault::Kind::CrashLosingEntries ||
                       fault.kind == Fault::Kind::CrashKeepingEntries;
    if (crash) {
      disk.crashAt(fault.operation, fault.nth);
    } else if (fault.kind == Fault::Kind::FailOnce) {
      disk.failAt(fault.operation, fault.nth);
    } else {
      disk.fillUpAt(fault.nth);
    }
    auto start = std::make_unique<Start>(disk);
    writer.writeNew(*start);  // the game never stops for a write that fails
    if (crash) {
      EXPECT_TRUE(disk.crashed()) << "the crash point was not met";
      start.reset();
      disk.reboot(fault.kind == Fault::Kind::CrashLosingEntries ? FaultFileIo::Entries::Lost
                                                                : FaultFileIo::Entries::Kept);
    }

    // Thing by thing, the old or the new; nothing saved before is lost.
    const Things found = readAtTheNextStart(disk, writer);
    std::set<std::string> names;
    for (const Things* things : {&before, &after, &found})
      for (const auto& [name, value] : *things)
        names.insert(name);
    for (const auto& name : names) {
      const auto of = [&](const Things& things) -> std::optional<std::string> {
        const auto at = things.find(name);
        if (at == things.end()) return std::nullopt;
        return at->second;
      };
      EXPECT_TRUE(of(found) == of(before) || of(found) == of(after))
          << "torn: " << name << "\nfound:" << shown(found) << "\nold:" << shown(before)
          << "\nnew:" << shown(after);
    }

    // The game goes on: once there is room, its next start makes the same change, which takes
    // everywhere, and a power cut then loses none of it.
    start.reset();
    disk.makeRoom();
    {
      Start next(disk);
      writer.writeNew(next);
    }
    // Except after a failed flush of a folder: its new entry is in place, as the write said,
    // and only the next write into that folder puts it on the disk itself.
    const bool folderBehind =
        fault.kind == Fault::Kind::FailOnce && fault.operation == Operation::FlushFolder;
    disk.reboot(folderBehind ? FaultFileIo::Entries::Kept : FaultFileIo::Entries::Lost);
    const Things again = readAtTheNextStart(disk, writer);
    for (const auto& [name, value] : after) {
      if (!writer.mustTake(name)) continue;
      const auto at = again.find(name);
      EXPECT_TRUE(at != again.end() && at->second == value)
          << "the next write did not take: " << name << "\nfound:" << shown(again)
          << "\nnew:" << shown(after);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWriterOfTheGame, StorageFaults,
                         testing::Values(languageChoice, deviceId, installedGames, moreGamesCache,
                                         privacyCache, ratingCounters, savedPictures),
                         [](const testing::TestParamInfo<std::function<Writer()>>& info) {
                           return info.param().what;
                         });

}  // namespace
