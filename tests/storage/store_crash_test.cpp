#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "runtime/debug_log.h"
#include "runtime/storage/local_stores.h"
#include "tests/storage/fault_file_io.h"

namespace rt {
namespace {

using test::FaultFileIo;
using test::Operation;
using Fields = KeyValueStore::Fields;

constexpr const char* kFolder = "/app/stores";
constexpr const char* kFile = "/app/stores/localization.json";
const Fields kOld = {{"loc", "fr"}, {"UDID", "7f3c"}};
const Fields kNew = {{"loc", "de"}, {"UDID", "7f3c"}};

// Where the power goes while a store is written: at the nth call of an operation, or not
// until the write has returned.
struct CrashPoint {
  const char* name;
  std::optional<Operation> operation;
  int nth = 1;
};

const CrashPoint kCrashPoints[] = {
    {"MakingTheFolder", Operation::CreateFolders},
    {"OpeningTheTemporaryFile", Operation::Open},
    {"Writing", Operation::Write},
    {"FlushingTheFile", Operation::Flush},
    {"Closing", Operation::Close},
    {"Renaming", Operation::Rename},
    {"FlushingTheFolder", Operation::FlushFolder},
    {"AfterTheWriteReturned", std::nullopt},
};

// A disk with the old store on it, and stores that have read it.
struct OldStore {
  OldStore() {
    disk.putFile(kFile, "{\"loc\": \"fr\", \"UDID\": \"7f3c\"}");
    stores = std::make_unique<LocalStores>(disk, kFolder);
    EXPECT_EQ(stores->store("localization")->fields(), kOld);
  }

  FaultFileIo disk;
  std::unique_ptr<LocalStores> stores;
};

using CrashCase = std::tuple<CrashPoint, FaultFileIo::Entries>;

class StoreCrashTest : public testing::TestWithParam<CrashCase> {};

// Whatever moment the power goes, the store after a reboot is exactly the old one or exactly the
// new one: never empty, torn or missing; and once the write has said it worked, the new one.
TEST_P(StoreCrashTest, TheStoreIsOldOrNewAfterARebootNeverTorn) {
  const auto& [point, entries] = GetParam();
  OldStore start;
  start.disk.reboot(FaultFileIo::Entries::Kept);  // counts the write's calls from here
  if (point.operation) start.disk.crashAt(*point.operation, point.nth);

  bool written = false;
  {
    LogCapture quiet;  // the failed write's own line is not what this test is about
    written = start.stores->set("localization", "loc", "de");
  }
  EXPECT_EQ(start.disk.crashed(), point.operation.has_value()) << "the crash point was not met";
  start.disk.reboot(entries);

  LogCapture log;
  LocalStores rebooted(start.disk, kFolder);
  const Fields& fields = rebooted.store("localization")->fields();
  EXPECT_TRUE(fields == kOld || fields == kNew)
      << "torn store: " << fields.size()
      << " fields, loc=" << rebooted.get("localization", "loc").value_or("(none)");
  if (written) {
    EXPECT_EQ(fields, kNew) << "a write that said it worked was lost";
  }
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  // The next write after the reboot works and leaves nothing else behind.
  ASSERT_TRUE(rebooted.set("localization", "loc", "it"));
  EXPECT_EQ(start.disk.namesIn(kFolder), std::vector<std::string>{"localization.json"});
  start.disk.reboot(FaultFileIo::Entries::Lost);
  EXPECT_EQ(LocalStores(start.disk, kFolder).get("localization", "loc"), "it");
}

INSTANTIATE_TEST_SUITE_P(EveryCallOfAStoreWrite, StoreCrashTest,
                         testing::Combine(testing::ValuesIn(kCrashPoints),
                                          testing::Values(FaultFileIo::Entries::Lost,
                                                          FaultFileIo::Entries::Kept)),
                         [](const testing::TestParamInfo<CrashCase>& info) {
                           const bool lost = std::get<1>(info.param) == FaultFileIo::Entries::Lost;
                           return std::string(std::get<0>(info.param).name) +
                                  (lost ? "_UnflushedEntriesLost" : "_UnflushedEntriesKept");
                         });

// The table above must meet every call a store write makes; a new step needs its crash point.
TEST(StoreCrashPointsTest, CoverEveryCallOfAStoreWrite) {
  OldStore start;
  start.disk.reboot(FaultFileIo::Entries::Kept);
  ASSERT_TRUE(start.stores->set("localization", "loc", "de"));

  std::map<Operation, int> seen;
  for (Operation operation : start.disk.operations()) {
    const int nth = ++seen[operation];
    bool covered = false;
    for (const CrashPoint& point : kCrashPoints) {
      covered = covered || (point.operation == operation && point.nth == nth);
    }
    EXPECT_TRUE(covered) << "no crash point at call " << nth << " of " << test::nameOf(operation);
  }
  for (const CrashPoint& point : kCrashPoints) {
    if (point.operation) {
      EXPECT_GE(seen[*point.operation], point.nth) << point.name << " is never reached";
    }
  }
}

}  // namespace
}  // namespace rt
