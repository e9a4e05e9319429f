// The more-games cache on the disk: the display list "list_KEY.jsn" and each entry's
// "info.jsn", both length-prefixed. The input is the list file, then the info files of the
// list's first entries, parted by lines "--".
#include "crosspromo/more_games_cache.h"
#include "runtime/storage/length_prefixed.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/storage/fault_file_io.h"

namespace {

using com::kalvoran::GameInfo;
using com::kalvoran::MoreGamesCache;

// Both the list file's name and the cache are built from this one key, so that readList looks for
// the file the input was put in.
constexpr std::string_view kGameKey = "0123456789abcdef0123456789abcdef";

bool same(const GameInfo& a, const GameInfo& b) {
  return a.key() == b.key() && a.title == b.title && a.icon_url == b.icon_url &&
         a.icon_last_update == b.icon_last_update && a.market_url == b.market_url &&
         a.featured == b.featured && a.priority == b.priority;
}

// The form itself: what decodes encodes back to the same bytes.
void checkForm(std::string_view bytes) {
  // Input that does not decode is no failure; only what decodes must survive the way back.
  const auto text = rt::decodeLengthPrefixed(bytes);
  if (!text) return;
  const auto again = rt::encodeLengthPrefixed(*text);
  // Only as many bytes as the encoding has are compared, so bytes after the text are allowed. A
  // text that decoded but will not encode counts as broken.
  if (!again || std::string_view(*again) != bytes.substr(0, again->size()))
    fuzz::broken("a length-prefixed text encodes back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto files = fuzz::parts(fuzz::textOf(data, size), 4);
  for (const auto file : files)
    checkForm(file);

  rt::test::FaultFileIo io;
  rt::Files disk(io, rt::DeviceFolders::underDataDir("/fuzz"));
  MoreGamesCache cache(disk, std::string(kGameKey));
  // The files must lie under the root the cache itself uses, or it would find none of them.
  const auto root =
      cache.externalWrite() ? rt::DeviceFolder::Documents : rt::DeviceFolder::AppStorage;
  const auto inCache = [&](const std::string& path) {
    return *disk.resolve(root, std::string(MoreGamesCache::DIRECTORY) + "/" + path);
  };
  io.putFile(inCache("list_" + std::string(kGameKey) + ".jsn"), std::string(files[0]));
  const std::vector<std::string> keys = cache.readList();
  // Part 0 is the list, so part i belongs to key i - 1: with three parts and five keys, parts 1
  // and 2 go to keys 0 and 1, and the other keys get no part.
  for (std::size_t i = 1; i < files.size() && i - 1 < keys.size(); ++i) {
    if (const auto folder = MoreGamesCache::folderOf(keys[i - 1]))
      io.putFile(inCache(*folder + "/info.jsn"), std::string(files[i]));
  }

  for (const std::string& key : keys) {
    const auto entry = cache.readInfo(key);
    if (!entry) continue;
    if (entry->key() != key) fuzz::broken("an entry read under another key");
    // The result is dropped: this call only has to survive whatever entry was read.
    cache.readIcon(*entry);
    cache.writeInfo(*entry);
    const auto again = cache.readInfo(key);
    if (!again || !same(*entry, *again)) fuzz::broken("an entry written reads back otherwise");
  }
  cache.writeList(keys);
  // The vectors are compared whole, so order and repeated keys must survive too.
  if (cache.readList() != keys) fuzz::broken("the list written reads back otherwise");
  return 0;
}
