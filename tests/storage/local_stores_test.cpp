/*
 * Checks that LocalStores keeps named sets of text fields, each set as one JSON file, and that a
 * failed write does not lose the old file. A change goes from memory to a temporary file that is
 * renamed over the old one, followed by a flush of the folder, while get answers from memory once
 * the store is loaded. For this reason the tests make a second LocalStores on the same folder to
 * see what the disk holds. The first group runs on a real temporary folder, the second on
 * FaultFileIo, where a chosen call can be made to fail.
 */
#include "runtime/storage/local_stores.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/debug_log.h"
#include "runtime/storage/atomic_file.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/storage/fault_file_io.h"
#include "tests/support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using test::FaultFileIo;
using test::Operation;

size_t linesWith(const LogCapture& log, std::string_view text) {
  return static_cast<size_t>(
      std::count_if(log.lines().begin(), log.lines().end(),
                    [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// On the device's real disk.
class StoresOnDiskTest : public testing::Test {
 protected:
  // Not made here, so a test that ends with an empty temp also shows that LocalStores did not
  // create it.
  fs::path folder() const { return temp.path() / "stores"; }

  test::TempFolder temp;
  PosixFileIo io;
};

TEST_F(StoresOnDiskTest, ValuesComeBackAfterARestart) {
  {
    // The block ends this instance before the next one starts, so the values below have to be
    // loaded afresh.
    LocalStores stores(io, folder());
    ASSERT_TRUE(stores.set("localization", "loc", "fr"));
    ASSERT_TRUE(stores.set("KalVoran_data", "UDID", "7f3c-é-🍰"));
    ASSERT_TRUE(stores.set("kalvoraninstalledList", "list", "[\"Brisolde\",\"Vexo\"]"));
    // An empty value is a value: it must come back as an empty text, not as a missing field.
    ASSERT_TRUE(stores.set("localization", "seen", ""));
  }
  LocalStores again(io, folder());
  EXPECT_EQ(again.get("localization", "loc"), "fr");
  EXPECT_EQ(again.get("localization", "seen"), "");
  EXPECT_EQ(again.get("KalVoran_data", "UDID"), "7f3c-é-🍰");
  EXPECT_EQ(again.get("kalvoraninstalledList", "list"), "[\"Brisolde\",\"Vexo\"]");
  EXPECT_EQ(again.get("KalVoran_data", "loc"), std::nullopt) << "stores keep to themselves";
  EXPECT_EQ(again.get("unknown", "loc"), std::nullopt);
}

TEST_F(StoresOnDiskTest, ARemovedFieldStaysRemovedAfterARestart) {
  {
    LocalStores stores(io, folder());
    ASSERT_TRUE(stores.set("KalVoran_data", "UDID", "abc"));
    ASSERT_TRUE(stores.set("KalVoran_data", "kept", "yes"));
    ASSERT_TRUE(stores.remove("KalVoran_data", "UDID"));
    EXPECT_EQ(stores.get("KalVoran_data", "UDID"), std::nullopt);
    EXPECT_TRUE(stores.remove("KalVoran_data", "never-set"));
  }
  LocalStores again(io, folder());
  EXPECT_EQ(again.get("KalVoran_data", "UDID"), std::nullopt);
  EXPECT_EQ(again.get("KalVoran_data", "kept"), "yes");
}

TEST_F(StoresOnDiskTest, EachStoreIsOneJsonFileInTheFolder) {
  LocalStores stores(io, folder());
  ASSERT_TRUE(stores.set("localization", "loc", "fr"));
  ASSERT_TRUE(stores.set("v1.2-b_c", "x", "y"));

  IoResult<std::vector<std::string>> names = io.listFolder(folder());
  ASSERT_TRUE(names.ok());
  EXPECT_EQ(names.value(), (std::vector<std::string>{"localization.json", "v1.2-b_c.json"}));
  IoResult<std::string> bytes = io.readFile(folder() / "localization.json");
  ASSERT_TRUE(bytes.ok());
  // Pins the layout on disk, two-space indent and final newline included.
  EXPECT_EQ(bytes.value(), "{\n  \"loc\": \"fr\"\n}\n");
}

// A store name is a file name: one that could reach outside the folder, or is no file name of
// ours, never reaches the disk.
TEST_F(StoresOnDiskTest, RefusesNamesThatAreNotPlainFileNames) {
  // The last entry is one past the longest name: 200 characters pass at the end of the test, 201
  // do not. The one before it is given its length to keep its zero byte, without which it would be
  // just a.
  const std::string refused[] = {"",
                                 "../outside",
                                 "a/b",
                                 ".hidden",
                                 "..",
                                 ".",
                                 "with space",
                                 "a\\b",
                                 "é",
                                 std::string("a\0b", 3),
                                 std::string(201, 'n')};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    LogCapture log;
    LocalStores stores(io, folder());
    EXPECT_EQ(stores.store(name), nullptr);
    EXPECT_FALSE(stores.set(name, "loc", "fr"));
    EXPECT_FALSE(stores.remove(name, "loc"));
    EXPECT_EQ(stores.get(name, "loc"), std::nullopt);
    EXPECT_TRUE(log.contains("[runtime] storage: store name")) << "no log line";
  }
  EXPECT_TRUE(fs::is_empty(temp.path())) << "a refused name touched the disk";
  EXPECT_TRUE(LocalStores::isValidName(std::string(200, 'n')));
}

TEST_F(StoresOnDiskTest, RefusesTextThatIsNotUtf8) {
  LocalStores stores(io, folder());
  ASSERT_TRUE(stores.set("localization", "loc", "fr"));
  LogCapture log;

  // The first call has a bad value, the second a bad field name; each is refused with one line.
  EXPECT_FALSE(stores.set("localization", "loc", "\xC3("));
  EXPECT_FALSE(stores.set("localization", "\xFF", "x"));

  EXPECT_EQ(stores.get("localization", "loc"), "fr");
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(LocalStores(io, folder()).get("localization", "loc"), "fr");
}

// A store whose file cannot be read counts as empty, says so once, and keeps the file as it is:
// it may be the only copy of the child's progress, and a read must never destroy it.
TEST_F(StoresOnDiskTest, AnUnreadableStoreIsEmptyAndKeptUntilAValueIsSet) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // One bad field spoils the whole store: in the case with count 3, the sound loc beside it is not
  // returned either.
  const Case cases[] = {
      {"broken JSON", "{\"loc\": \"fr\""},
      {"an empty file", ""},
      {"an array", "[\"fr\"]"},
      {"a text", "\"fr\""},
      {"a number in a field", "{\"loc\": \"fr\", \"count\": 3}"},
      {"a nested object", "{\"loc\": {\"lang\": \"fr\"}}"},
      {"invalid UTF-8", "{\"loc\": \"\xC3(\"}"},
      {"binary junk", std::string("\0\x01\x02\xFF", 4)},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    const fs::path file = folder() / "localization.json";
    ASSERT_TRUE(io.createFolders(folder()).ok());
    ASSERT_TRUE(writeFileAtomically(io, file, test.bytes).ok());
    LogCapture log;
    LocalStores stores(io, folder());

    EXPECT_EQ(stores.get("localization", "loc"), std::nullopt);
    EXPECT_EQ(stores.get("localization", "count"), std::nullopt);
    ASSERT_NE(stores.store("localization"), nullptr);
    EXPECT_TRUE(stores.store("localization")->fields().empty());

    // Four lookups were made above, yet the failure is reported only once.
    EXPECT_EQ(
        linesWith(log, "[runtime] storage: store localization cannot be read, starting empty"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
    // This has to come before the set below, which replaces the unreadable file for good.
    EXPECT_EQ(io.readFile(file).value(), test.bytes) << "a read changed the file";

    ASSERT_TRUE(stores.set("localization", "loc", "de"));
    EXPECT_EQ(LocalStores(io, folder()).get("localization", "loc"), "de");
  }
}

TEST_F(StoresOnDiskTest, AStoreThatIsAFolderIsUnreadableButHarmless) {
  // A folder in the file's place fails the read, and a new file cannot be renamed over it either.
  ASSERT_TRUE(io.createFolders(folder() / "localization.json").ok());
  LogCapture log;
  LocalStores stores(io, folder());

  EXPECT_EQ(stores.get("localization", "loc"), std::nullopt);
  EXPECT_TRUE(log.contains("store localization cannot be read"));
  EXPECT_FALSE(stores.set("localization", "loc", "fr"));
  EXPECT_TRUE(log.contains("store localization cannot be written"));
  EXPECT_TRUE(fs::is_directory(folder() / "localization.json"));
}

// On a disk that fails or fills up on demand, starting with a store "localization" on it.
constexpr const char* kFolder = "/app/stores";
constexpr const char* kFile = "/app/stores/localization.json";
// Laid out differently from what LocalStores writes, which breaks the line after the brace, so
// equal bytes prove that the file was not rewritten.
constexpr const char* kOldBytes = "{\"loc\": \"fr\"}";

void putOldStore(FaultFileIo& disk) {
  disk.putFile(kFile, kOldBytes);
}

// A write that fails (not a crash) leaves the old file whole, keeps the game's value in memory,
// and leaves no temporary file behind.
TEST(StoresOnFaultyDiskTest, AFailedWriteKeepsTheOldFile) {
  // FlushFolder is left out because by then the rename has already put the new file in place; the
  // next test covers it.
  const Operation failing[] = {Operation::CreateFolders, Operation::Open,  Operation::Write,
                               Operation::Flush,         Operation::Close, Operation::Rename};
  for (Operation operation : failing) {
    SCOPED_TRACE(test::nameOf(operation));
    FaultFileIo disk;
    putOldStore(disk);
    LocalStores stores(disk, kFolder);
    // Loads the store before the fault is set. failAt counts from the last reboot, not from its
    // own call, so the fault meets the set below only as long as loading makes none of the calls
    // listed above.
    ASSERT_EQ(stores.get("localization", "loc"), "fr");
    disk.failAt(operation);
    LogCapture log;

    EXPECT_FALSE(stores.set("localization", "loc", "de"));

    EXPECT_EQ(stores.get("localization", "loc"), "de") << "the game's value is kept in memory";
    EXPECT_EQ(disk.contentOf(kFile), kOldBytes);
    EXPECT_EQ(disk.namesIn(kFolder), std::vector<std::string>{"localization.json"});
    EXPECT_TRUE(log.contains("[runtime] storage: store localization cannot be written"));
    EXPECT_TRUE(log.contains("No space left on device"));
    EXPECT_EQ(LocalStores(disk, kFolder).get("localization", "loc"), "fr");
  }
}

// The folder flush is the last step: the new file is in place, but not yet safe from a power
// cut, and the game hears so.
TEST(StoresOnFaultyDiskTest, AFailedFolderFlushIsReportedThoughTheFileIsNew) {
  FaultFileIo disk;
  putOldStore(disk);
  LocalStores stores(disk, kFolder);
  disk.failAt(Operation::FlushFolder);
  LogCapture log;

  EXPECT_FALSE(stores.set("localization", "loc", "de"));
  EXPECT_TRUE(log.contains("may not survive a power cut"));
  // The rename had already happened and no power was cut, so a fresh load finds the new value
  // despite the false above.
  EXPECT_EQ(LocalStores(disk, kFolder).get("localization", "loc"), "de");
}

TEST(StoresOnFaultyDiskTest, TheNextChangeWritesWhatAFailedWriteMissed) {
  FaultFileIo disk;
  putOldStore(disk);
  LocalStores stores(disk, kFolder);
  disk.failAt(Operation::Write);
  LogCapture log;
  ASSERT_FALSE(stores.set("localization", "loc", "de"));

  // Removing a field that is not there changes no value, but the disk is behind.
  EXPECT_TRUE(stores.remove("localization", "never-set"));

  // Memory already held de, so the remove had to write it out even though it took nothing away.
  EXPECT_EQ(LocalStores(disk, kFolder).get("localization", "loc"), "de");
}

// Fields that belong together change in one write: one file is opened for it, and a refused
// text changes none of them.
TEST(StoresOnFaultyDiskTest, AChangeOfSeveralFieldsIsOneWrite) {
  FaultFileIo disk;
  putOldStore(disk);
  LocalStores stores(disk, kFolder);
  ASSERT_TRUE(stores.set("localization", "locIcon", "fr"));
  // Clears the call record, so that the count of Open below starts at the change; stores itself
  // keeps its loaded fields.
  disk.reboot(FaultFileIo::Entries::Kept);
  static constexpr std::string_view gone[] = {"locIcon", "never-set"};

  ASSERT_TRUE(stores.change("localization", {{"loc", "de"}, {"seen", "yes"}}, gone));
  EXPECT_EQ(std::count(disk.operations().begin(), disk.operations().end(), Operation::Open), 1);
  LocalStores again(disk, kFolder);
  EXPECT_EQ(again.get("localization", "loc"), "de");
  EXPECT_EQ(again.get("localization", "seen"), "yes");
  EXPECT_EQ(again.get("localization", "locIcon"), std::nullopt);

  LogCapture log;
  // The valid loc comes first, so a change that took its fields one by one would have taken it
  // before meeting the bad one.
  EXPECT_FALSE(stores.change("localization", {{"loc", "it"}, {"bad", "\xFF"}}));
  EXPECT_TRUE(log.contains("is not valid UTF-8"));
  EXPECT_EQ(stores.get("localization", "loc"), "de") << "nothing of a refused change is taken";
  EXPECT_EQ(stores.get("localization", "bad"), std::nullopt);
}

TEST(StoresOnFaultyDiskTest, ALeftoverTemporaryFileIsIgnoredAndThenReplaced) {
  FaultFileIo disk;
  putOldStore(disk);
  // The name a write uses for its temporary file. Its cut-off JSON would be logged as unreadable
  // if it were loaded, so the empty log shows that it was not.
  disk.putFile("/app/stores/.localization.json.tmp", "{\"loc\": \"torn");
  LogCapture log;
  LocalStores stores(disk, kFolder);

  EXPECT_EQ(stores.get("localization", "loc"), "fr");
  EXPECT_TRUE(log.lines().empty());

  ASSERT_TRUE(stores.set("localization", "loc", "de"));
  // The write reused the leftover name, and its rename took that name away.
  EXPECT_EQ(disk.namesIn(kFolder), std::vector<std::string>{"localization.json"});
  EXPECT_EQ(LocalStores(disk, kFolder).get("localization", "loc"), "de");
}

}  // namespace
}  // namespace rt
