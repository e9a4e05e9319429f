// The installed-games list in its four places: merged at start, this game's key added and saved
// once; on a real disk, and on a disk that loses power at every call of the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "crosspromo/storage_installed_games.h"
#include "runtime/debug_log.h"
#include "runtime/storage/files.h"
#include "runtime/storage/length_prefixed.h"
#include "runtime/storage/local_stores.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/storage/fault_file_io.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace com::kalvoran {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOwnKey = "ownKey";
constexpr std::string_view kListFile = "kalvoraninstalledList/installedGames.str";

// The four places the list is kept in, in the order they are merged.
enum Place { App, Documents, Home, Store };
constexpr std::array<Place, 4> kPlaces{App, Documents, Home, Store};
constexpr std::array<const char*, 4> kPlaceNames{"app file", "documents file", "home file",
                                                 "store field"};
// What each place holds: none when there is no list there.
using Places = std::array<std::optional<std::string>, 4>;

rt::DeviceFolder folderOf(Place place) {
  return place == App         ? rt::DeviceFolder::AppStorage
         : place == Documents ? rt::DeviceFolder::Documents
                              : rt::DeviceFolder::Home;
}

// The list in each place, as the next start reads it from `io`.
Places readPlaces(rt::FileIo& io, const rt::DeviceFolders& folders) {
  rt::Files files(io, folders);
  rt::LocalStores stores(io, folders.stores());
  Places places;
  for (Place place : {App, Documents, Home})
    places[place] = rt::readLengthPrefixed(files, folderOf(place), kListFile);
  places[Store] = stores.get(StorageInstalledGames::DIRECTORY, "list");
  return places;
}

void writePlaces(rt::FileIo& io, const rt::DeviceFolders& folders, const Places& places) {
  rt::Files files(io, folders);
  rt::LocalStores stores(io, folders.stores());
  for (Place place : {App, Documents, Home}) {
    if (places[place]) {
      ASSERT_TRUE(rt::writeLengthPrefixed(files, folderOf(place), kListFile, *places[place]));
    }
  }
  if (places[Store]) {
    ASSERT_TRUE(stores.set(StorageInstalledGames::DIRECTORY, "list", *places[Store]));
  }
}

// ---------------------------------------------------------------------------------------------
// On a real disk

// A device whose four folders lie in a folder of the test's.
struct Disk {
  explicit Disk(bool documentsWritable) {
    // A file where the documents folder should be: nothing can be made in it.
    if (!documentsWritable) folder.write("documents", "not a folder");
  }

  // The file each place is kept in.
  fs::path fileOf(Place place) const {
    return place == Store ? folders.stores() / "kalvoraninstalledList.json"
                          : folders.of(folderOf(place)) / kListFile;
  }

  rt::test::TempFolder folder;
  rt::PosixFileIo io;
  rt::DeviceFolders folders = rt::DeviceFolders::underDataDir(folder.path());
  rt::Files files{io, folders};
  rt::LocalStores stores{io, folders.stores()};
};

struct ListCase {
  std::string what;
  Places before;
  bool documentsWritable;
  std::string list;  // the merged list, this game's key in it
  Places after;
};

void PrintTo(const ListCase& c, std::ostream* out) {
  *out << c.what;
}

class InstalledList : public testing::TestWithParam<ListCase> {};

TEST_P(InstalledList, IsMergedFromEveryPlaceAndSavedOnlyWhenThisGameIsNew) {
  const ListCase& c = GetParam();
  Disk disk(c.documentsWritable);
  writePlaces(disk.io, disk.folders, c.before);
  // Dated back, so that a place written again shows it even within the clock's resolution.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (Place place : kPlaces)
    if (c.before[place]) fs::last_write_time(disk.fileOf(place), past);

  const rt::LogCapture log;
  const StorageInstalledGames store(disk.files, disk.stores, kOwnKey);

  EXPECT_EQ(store.istalledGames(), c.list);
  EXPECT_EQ(store.externalWrite(), c.documentsWritable);
  const Places after = readPlaces(disk.io, disk.folders);
  for (Place place : kPlaces) {
    SCOPED_TRACE(kPlaceNames[place]);
    EXPECT_EQ(after[place], c.after[place]);
    if (c.before[place] && c.before[place] == c.after[place]) {
      EXPECT_EQ(fs::last_write_time(disk.fileOf(place)), past) << "written again";
    }
  }
  if (c.documentsWritable) {
    EXPECT_EQ(disk.files.read(rt::DeviceFolder::Documents, "kalvoraninstalledList/support.tss"),
              "");
  } else {
    EXPECT_TRUE(log.contains("documents folder cannot be written"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Start, InstalledList,
    testing::Values(
        ListCase{"the_first_game_of_the_maker_on_the_device",
                 {},
                 true,
                 "ownKey",
                 {"ownKey", "ownKey", "ownKey", "ownKey"}},
        ListCase{"each_source_last_to_first_each_key_once",
                 {"AAA,BBB", "CCC,AAA", std::nullopt, std::nullopt},
                 true,
                 "BBB,AAA,CCC,ownKey",
                 {"BBB,AAA,CCC,ownKey", "BBB,AAA,CCC,ownKey", "BBB,AAA,CCC,ownKey",
                  "BBB,AAA,CCC,ownKey"}},
        ListCase{"app_then_documents_then_home_then_store",
                 {"AAA", "BBB", "DDD,CCC", "EEE,AAA"},
                 true,
                 "AAA,BBB,CCC,DDD,EEE,ownKey",
                 {"AAA,BBB,CCC,DDD,EEE,ownKey", "AAA,BBB,CCC,DDD,EEE,ownKey",
                  "AAA,BBB,CCC,DDD,EEE,ownKey", "AAA,BBB,CCC,DDD,EEE,ownKey"}},
        ListCase{"parts_under_three_characters_and_empty_parts_are_dropped",
                 {",AAA,,ab,x,\xC3\xA9\xC3\xA9,\xC3\xA4\xC3\xB6\xC3\xBC,", std::nullopt,
                  std::nullopt, std::nullopt},
                 true,
                 "\xC3\xA4\xC3\xB6\xC3\xBC,AAA,ownKey",
                 {"\xC3\xA4\xC3\xB6\xC3\xBC,AAA,ownKey", "\xC3\xA4\xC3\xB6\xC3\xBC,AAA,ownKey",
                  "\xC3\xA4\xC3\xB6\xC3\xBC,AAA,ownKey", "\xC3\xA4\xC3\xB6\xC3\xBC,AAA,ownKey"}},
        ListCase{"a_list_with_this_game_in_a_file_is_not_written_again",
                 {"AAA,ownKey", std::nullopt, "BBB", std::nullopt},
                 true,
                 "ownKey,AAA,BBB",
                 {"AAA,ownKey", std::nullopt, "BBB", std::nullopt}},
        ListCase{"a_list_with_this_game_in_the_store_is_not_written_again",
                 {"AAA", "BBB", "CCC", "ownKey"},
                 true,
                 "AAA,BBB,CCC,ownKey",
                 {"AAA", "BBB", "CCC", "ownKey"}},
        ListCase{"without_a_writable_documents_folder_only_the_app_file_and_the_store",
                 {"AAA", std::nullopt, "BBB", "CCC"},
                 false,
                 "AAA,CCC,ownKey",
                 {"AAA,CCC,ownKey", std::nullopt, "BBB", "AAA,CCC,ownKey"}}),
    rt::test::NameByWhat());

TEST(InstalledListFiles, ABrokenFileCountsAsEmptyAndIsReplacedByTheNewList) {
  Disk disk(true);
  disk.folder.write("app/kalvoraninstalledList/installedGames.str", std::string("\0\x20"
                                                                                "AAA",
                                                                                5));
  disk.folder.write("documents/kalvoraninstalledList/installedGames.str",
                    std::string("\0\x04\xFF\xFE,A", 6));
  writePlaces(disk.io, disk.folders, {std::nullopt, std::nullopt, "BBB", std::nullopt});

  const rt::LogCapture log;
  const StorageInstalledGames store(disk.files, disk.stores, kOwnKey);

  EXPECT_EQ(store.istalledGames(), "BBB,ownKey");
  EXPECT_TRUE(log.contains("is not length-prefixed text")) << "a broken file goes unnoticed";
  const Places after = readPlaces(disk.io, disk.folders);
  for (Place place : kPlaces) {
    EXPECT_EQ(after[place], "BBB,ownKey") << kPlaceNames[place];
  }
}

// ---------------------------------------------------------------------------------------------
// Power cuts

constexpr const char* kDataDir = "/data";
const std::string kOld = "BBB,AAA";
const std::string kNew = "AAA,BBB,ownKey";

// A disk whose four places hold the old list, every folder writable.
struct OldDisk {
  OldDisk() {
    for (Place place : {App, Documents, Home})
      disk.putFile(folders.of(folderOf(place)) / kListFile, *rt::encodeLengthPrefixed(kOld));
    disk.putFile(folders.stores() / "kalvoraninstalledList.json", R"({"list": "BBB,AAA"})");
    disk.reboot(rt::test::FaultFileIo::Entries::Kept);  // counts the start's calls from here
  }

  // The store made at a start of the game, on this disk.
  std::string start() {
    const rt::LogCapture quiet;  // the failing calls' own lines are not what this is about
    rt::Files files(disk, folders);
    rt::LocalStores stores(disk, folders.stores());
    return StorageInstalledGames(files, stores, kOwnKey).istalledGames();
  }

  rt::DeviceFolders folders = rt::DeviceFolders::underDataDir(kDataDir);
  rt::test::FaultFileIo disk;
};

// Wherever the power goes during a start that adds this game, each place after a reboot holds
// the old list or the new one, whole; and the next start lists every game, this one too.
TEST(InstalledListPowerCut, LeavesEveryPlaceOldOrNewNeverTorn) {
  std::vector<rt::test::Operation> calls;
  {
    OldDisk start;
    EXPECT_EQ(start.start(), kNew);
    calls = start.disk.operations();
    start.disk.reboot(rt::test::FaultFileIo::Entries::Lost);
    EXPECT_EQ(readPlaces(start.disk, start.folders), (Places{kNew, kNew, kNew, kNew}))
        << "a start that went through left a place behind";
  }
  ASSERT_FALSE(calls.empty());

  std::map<rt::test::Operation, int> seen;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const rt::test::Operation operation = calls[i];
    const int nth = ++seen[operation];
    for (const auto entries :
         {rt::test::FaultFileIo::Entries::Lost, rt::test::FaultFileIo::Entries::Kept}) {
      SCOPED_TRACE("power lost at call " + std::to_string(i + 1) + ", " +
                   std::string(rt::test::nameOf(operation)) + " " + std::to_string(nth) +
                   (entries == rt::test::FaultFileIo::Entries::Lost ? ", unflushed entries lost"
                                                                    : ", unflushed entries kept"));
      OldDisk cut;
      cut.disk.crashAt(operation, nth);
      cut.start();
      EXPECT_TRUE(cut.disk.crashed()) << "the call was not met";
      cut.disk.reboot(entries);

      const Places places = readPlaces(cut.disk, cut.folders);
      for (Place place : kPlaces) {
        EXPECT_TRUE(places[place] == kOld || places[place] == kNew)
            << kPlaceNames[place] << " holds " << places[place].value_or("(nothing)");
      }

      const std::string next = cut.start();
      std::set<std::string> keys;
      for (std::size_t from = 0; from <= next.size();) {
        const std::size_t comma = std::min(next.find(',', from), next.size());
        keys.insert(next.substr(from, comma - from));
        from = comma + 1;
      }
      EXPECT_EQ(keys, (std::set<std::string>{"AAA", "BBB", "ownKey"})) << next;
    }
  }
}

}  // namespace
}  // namespace com::kalvoran
