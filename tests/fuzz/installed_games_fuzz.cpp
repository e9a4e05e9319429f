// The list of the maker's games installed on the device, which every game of the maker writes
// where the others read it: the length-prefixed files in the app's storage, the documents and
// the home folder, then the store's JSON, parted by lines "--". Read, merged and saved once
// with this game's key, the list must hold the key and come back as the same set of keys.
#include <set>

#include "crosspromo/storage_installed_games.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/storage/fault_file_io.h"

namespace {

using com::kalvoran::StorageInstalledGames;

constexpr std::string_view kGameKey = "0123456789abcdef0123456789abcdef";

std::set<std::string> keysOf(const std::string& joined) {
  std::set<std::string> keys;
  for (std::size_t start = 0; start <= joined.size();) {
    const std::size_t comma = std::min(joined.find(',', start), joined.size());
    if (comma > start) keys.insert(joined.substr(start, comma - start));
    start = comma + 1;
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::parts(fuzz::textOf(data, size), 4);
  rt::test::FaultFileIo io;
  const auto folders = rt::DeviceFolders::underDataDir("/fuzz");
  rt::Files disk(io, folders);
  const std::string list = std::string(StorageInstalledGames::DIRECTORY) + "/" +
                           std::string(StorageInstalledGames::FILE_NAME);
  const rt::DeviceFolder places[] = {rt::DeviceFolder::AppStorage, rt::DeviceFolder::Documents,
                                     rt::DeviceFolder::Home};
  for (std::size_t i = 0; i < parts.size() && i < 3; ++i)
    io.putFile(*disk.resolve(places[i], list), std::string(parts[i]));
  if (parts.size() > 3)
    io.putFile(folders.stores() / (std::string(StorageInstalledGames::DIRECTORY) + ".json"),
               std::string(parts[3]));

  std::set<std::string> first;
  {
    rt::LocalStores stores(io, folders.stores());
    const StorageInstalledGames games(disk, stores, kGameKey);
    first = keysOf(games.istalledGames());
  }
  if (!first.contains(std::string(kGameKey))) fuzz::broken("the game's own key is not listed");
  rt::LocalStores stores(io, folders.stores());
  const StorageInstalledGames again(disk, stores, kGameKey);
  if (keysOf(again.istalledGames()) != first)
    fuzz::broken("the saved list reads back as other keys");
  return 0;
}
