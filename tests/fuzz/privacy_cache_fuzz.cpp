// The privacy cache on the disk: the last policy page, length-prefixed. What it reads is shown
// at the next start as the policy's rich text, so it goes through the rich-text reader too.
#include "runtime/style_sheet.h"
#include "runtime/text/rich_text.h"
#include "services/privacy/policy_cache.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/storage/fault_file_io.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rt::test::FaultFileIo io;
  rt::Files disk(io, rt::DeviceFolders::underDataDir("/fuzz"));
  io.putFile(*disk.resolve(rt::DeviceFolder::AppStorage, privacy::PolicyCache::kPath),
             std::string(fuzz::textOf(data, size)));
  privacy::PolicyCache cache(disk);
  const auto text = cache.read();
  if (!text) return 0;
  rt::StyleSheet links;
  links.setStyle("a", rt::TextStyle{.color = 0x00C26F, .bold = true});
  rt::parseRichText(*text, &links, 18);
  if (!cache.write(*text) || cache.read() != text)
    fuzz::broken("a cached policy written again reads back otherwise");
  return 0;
}
