/*
 * Drives writeNewFile against a real folder, a simulated disk that can fail or lose power, and
 * several processes at once, checking that a picture lands whole under the first free name and
 * that files already there keep their content. The typed tests run one body on both PosixFileIo
 * and FaultFileIo, which holds the simulated disk to the behaviour of the real one. The failure
 * and crash tests fill a FaultFileIo, arm it, write, and then inspect the folder; the crash tests
 * reboot the disk before they look. A closing test compares the crash table with the calls a
 * successful write makes, in both directions.
 */
#include "runtime/storage/new_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/storage/atomic_file.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/storage/fault_file_io.h"
#include "tests/support/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;
using test::FaultFileIo;
using test::Operation;

// Number 1 carries no suffix: 1 gives pic.jpg, 2 gives pic-2.jpg, and pic-1.jpg never arises.
// writeNewFile asks this function for its candidate names, so different numbers must give
// different names.
std::string numbered(int number) {
  return number == 1 ? "pic.jpg" : "pic-" + std::to_string(number) + ".jpg";
}

// The same disk contract on the real disk and on the fault layer: a new file or a new name
// never takes the place of one that is there.
template <class Disk>
class NewNamesTest : public testing::Test {
 protected:
  fs::path at(std::string_view name) const { return folder / name; }
  // A failed read comes back as its message in parentheses, so a comparison with the expected
  // bytes fails and shows the reason instead of ending the test.
  std::string contentOf(std::string_view name) {
    IoResult<std::string> read = disk.readFile(at(name));
    return read.ok() ? read.value() : "(" + read.status().message() + ")";
  }
  // A failed ASSERT leaves only this helper: the test is marked as failed but its body goes on.
  void put(std::string_view name, std::string_view bytes) {
    ASSERT_TRUE(writeFileAtomically(disk, at(name), bytes).ok());
  }

  test::TempFolder temp;
  Disk disk;
  // Members are initialised in the order they are declared, so temp has to stay above this line.
  // For FaultFileIo the path exists only inside the simulated disk and the real temporary folder
  // goes unused.
  fs::path folder = std::is_same_v<Disk, PosixFileIo> ? temp.path() : fs::path("/pictures");

  void SetUp() override { ASSERT_TRUE(disk.createFolders(folder).ok()); }
};

using Disks = testing::Types<PosixFileIo, FaultFileIo>;
TYPED_TEST_SUITE(NewNamesTest, Disks);

// The fixture is a template base here, so its members are found only through this->.
TYPED_TEST(NewNamesTest, CreatingMakesOnlyAFileThatIsNotThere) {
  IoResult<std::unique_ptr<WritableFile>> created = this->disk.createForWriting(this->at("a"));
  ASSERT_TRUE(created.ok()) << created.status().message();
  ASSERT_TRUE(created.value()->write("new").ok());
  ASSERT_TRUE(created.value()->close().ok());
  EXPECT_EQ(this->contentOf("a"), "new");

  // The second create must be refused without touching the content. An open that truncated first
  // and checked afterwards would leave the file empty, which the last expectation catches.
  IoResult<std::unique_ptr<WritableFile>> again = this->disk.createForWriting(this->at("a"));
  ASSERT_FALSE(again.ok());
  EXPECT_TRUE(again.status().taken()) << again.status().message();
  EXPECT_NE(again.status().message().find(this->at("a").string()), std::string::npos);
  EXPECT_EQ(this->contentOf("a"), "new") << "a refused create emptied the file";
}

TYPED_TEST(NewNamesTest, RenamingWithoutReplacingTakesOnlyAFreeName) {
  this->put("from", "moved");
  this->put("kept", "kept");

  // A refusal has to leave both ends alone: the target keeps its bytes and the source keeps its
  // name, so the caller can try another name with the same file.
  IoStatus refused = this->disk.renameWithoutReplacing(this->at("from"), this->at("kept"));
  EXPECT_TRUE(refused.taken()) << refused.message();
  EXPECT_EQ(this->contentOf("kept"), "kept");
  EXPECT_EQ(this->contentOf("from"), "moved");

  ASSERT_TRUE(this->disk.renameWithoutReplacing(this->at("from"), this->at("free")).ok());
  EXPECT_EQ(this->contentOf("free"), "moved");
  EXPECT_FALSE(this->disk.exists(this->at("from")));
}

TYPED_TEST(NewNamesTest, ANewFileTakesTheFirstFreeNameAndLeavesNothingElse) {
  this->put("pic.jpg", "earlier");
  this->put("pic-3.jpg", "earlier 3");

  // Number 1 is taken, so the first write gets pic-2.jpg. The second finds 1, 2 and 3 taken and
  // gets pic-4.jpg; it fills the gap before pic-3.jpg only once.
  IoResult<fs::path> first = writeNewFile(this->disk, this->folder, numbered, "two");
  IoResult<fs::path> second = writeNewFile(this->disk, this->folder, numbered, "four");

  ASSERT_TRUE(first.ok()) << first.status().message();
  ASSERT_TRUE(second.ok()) << second.status().message();
  EXPECT_EQ(first.value(), this->at("pic-2.jpg"));
  EXPECT_EQ(second.value(), this->at("pic-4.jpg"));
  EXPECT_EQ(this->contentOf("pic.jpg"), "earlier");
  EXPECT_EQ(this->contentOf("pic-2.jpg"), "two");
  EXPECT_EQ(this->contentOf("pic-3.jpg"), "earlier 3");
  EXPECT_EQ(this->contentOf("pic-4.jpg"), "four");
  // The listing is sorted by byte, and '-' comes before '.', so pic-2.jpg stands ahead of pic.jpg.
  IoResult<std::vector<std::string>> names = this->disk.listFolder(this->folder);
  ASSERT_TRUE(names.ok());
  EXPECT_EQ(names.value(),
            (std::vector<std::string>{"pic-2.jpg", "pic-3.jpg", "pic-4.jpg", "pic.jpg"}));
}

// Opening the leftover for writing would empty it and tidying up would remove it; reading "torn"
// back rules out both.
TYPED_TEST(NewNamesTest, ATemporaryFileLeftByACrashIsLeftAlone) {
  this->put(".pic.jpg.1.tmp", "torn");
  IoResult<fs::path> written = writeNewFile(this->disk, this->folder, numbered, "whole");
  ASSERT_TRUE(written.ok()) << written.status().message();
  EXPECT_EQ(this->contentOf("pic.jpg"), "whole");
  EXPECT_EQ(this->contentOf(".pic.jpg.1.tmp"), "torn");
}

TYPED_TEST(NewNamesTest, WhenEveryNameIsTakenNothingIsWritten) {
  this->put("pic.jpg", "1");
  this->put("pic-2.jpg", "2");
  // The last argument bounds the numbers tried. With 2, only pic.jpg and pic-2.jpg are candidates,
  // so the free pic-3.jpg must not be used.
  IoResult<fs::path> written = writeNewFile(this->disk, this->folder, numbered, "three", 2);
  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.status().message().find("is taken"), std::string::npos)
      << written.status().message();
  IoResult<std::vector<std::string>> names = this->disk.listFolder(this->folder);
  ASSERT_TRUE(names.ok());
  EXPECT_EQ(names.value(), (std::vector<std::string>{"pic-2.jpg", "pic.jpg"}));
}

// Games saving into one folder at the same moment, each its own program, never take the same
// name and never lose a picture.
TEST(NewFileBetweenProgramsTest, WritersAtTheSameMomentNeverShareAName) {
  constexpr int kWriters = 4;
  constexpr int kEach = 25;
  test::TempFolder temp;
  // The pipe is a starting gate that never carries a byte: read returns 0 once the last write end
  // is closed. Each child therefore closes its inherited copy of start[1] first, or its own open
  // end would keep it waiting for ever.
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // All begin together, once the test closes its end of the pipe.
      ::close(start[1]);
      char ignored;
      while (::read(start[0], &ignored, 1) > 0) {
      }
      PosixFileIo io;
      // An expectation that failed in a child would be recorded only in that child's memory, so
      // failures are counted and reported through the exit status. Leaving by _exit also skips
      // destructors, so the child's copy of temp is not destroyed while other writers still use
      // the folder.
      int failed = 0;
      for (int i = 0; i < kEach; ++i) {
        // Writer and turn make each content unique, such as "2/17", so a lost or overwritten
        // picture shows up as a missing content.
        const std::string bytes = std::to_string(writer) + "/" + std::to_string(i);
        if (!writeNewFile(io, temp.path(), numbered, bytes).ok()) ++failed;
      }
      ::_exit(failed == 0 ? 0 : 1);
    }
    writers.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);
  // All writers must have ended before the folder is read. WIFEXITED keeps a child killed by a
  // signal from passing as a success.
  for (const pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
  }

  PosixFileIo io;
  std::set<std::string> contents;
  // Names are taken from the lowest free number and none is given back, so 4 writers with 25
  // pictures each must fill numbers 1 to 100 without a gap.
  for (int number = 1; number <= kWriters * kEach; ++number) {
    IoResult<std::string> read = io.readFile(temp.path() / numbered(number));
    ASSERT_TRUE(read.ok()) << read.status().message();
    contents.insert(read.value());
  }
  EXPECT_EQ(contents.size(), static_cast<std::size_t>(kWriters * kEach))
      << "two writers took the same name";
  IoResult<std::vector<std::string>> names = io.listFolder(temp.path());
  ASSERT_TRUE(names.ok());
  EXPECT_EQ(names.value().size(), static_cast<std::size_t>(kWriters * kEach))
      << "no temporary file stays";
}

// A disk that fails along the way: the failure is told, the earlier picture and the folder are as
// they were, and no temporary file stays.
struct FailingStep {
  const char* name;
  Operation operation;
  bool temporaryMade;  // whether the temporary file existed when the step failed

  // GoogleTest finds this by argument lookup and prints the name; otherwise it would show the raw
  // bytes of the struct.
  friend void PrintTo(const FailingStep& c, std::ostream* out) { *out << c.name; }
};

// Only a failed Open leaves no temporary file to clear away. The Rename row fails for lack of
// space, not because the name is taken, so the writer must report it and not move on to the next
// number.
const FailingStep kFailingSteps[] = {
    {"Creating", Operation::Open, false},  {"Writing", Operation::Write, true},
    {"Flushing", Operation::Flush, true},  {"Closing", Operation::Close, true},
    {"Renaming", Operation::Rename, true},
};

class NewFileFailureTest : public testing::TestWithParam<FailingStep> {};

TEST_P(NewFileFailureTest, LeavesTheFolderAsItWas) {
  FaultFileIo disk;
  disk.putFile("/pictures/pic.jpg", "earlier");
  disk.failAt(GetParam().operation);

  IoResult<fs::path> written = writeNewFile(disk, "/pictures", numbered, "new");

  ASSERT_FALSE(written.ok());
  EXPECT_NE(written.status().message().find("No space left on device"), std::string::npos)
      << written.status().message();
  EXPECT_EQ(disk.namesIn("/pictures"), std::vector<std::string>{"pic.jpg"});
  EXPECT_EQ(disk.contentOf("/pictures/pic.jpg"), "earlier");
  // Counting the Remove calls shows how the folder came to be clean: one removal when the
  // temporary existed, and none for a file that was never made.
  EXPECT_EQ(std::count(disk.operations().begin(), disk.operations().end(), Operation::Remove),
            GetParam().temporaryMade ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(EachStep, NewFileFailureTest, testing::ValuesIn(kFailingSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the power goes while a new file is written: at the nth call of an operation, or not
// until the write has returned.
struct CrashPoint {
  const char* name;
  std::optional<Operation> operation;
  // Counted from 1, separately for each operation.
  int nth = 1;

  friend void PrintTo(const CrashPoint& c, std::ostream* out) { *out << c.name; }
};

// The tests put pic.jpg on the disk beforehand, so the first rename is refused and the second
// takes pic-2.jpg. That is why Rename has two rows while the other operations are met at their
// first call.
const CrashPoint kCrashPoints[] = {
    {"CreatingTheTemporaryFile", Operation::Open}, {"Writing", Operation::Write},
    {"FlushingTheFile", Operation::Flush},         {"Closing", Operation::Close},
    {"TryingTheTakenName", Operation::Rename, 1},  {"TakingTheFreeName", Operation::Rename, 2},
    {"FlushingTheFolder", Operation::FlushFolder}, {"AfterTheWriteReturned", std::nullopt},
};

using CrashCase = std::tuple<CrashPoint, FaultFileIo::Entries>;

// Each of the 8 crash points runs with unflushed folder entries lost and with them kept, which
// makes 16 cases.
class NewFileCrashTest : public testing::TestWithParam<CrashCase> {};

// Whatever moment the power goes, the earlier picture is whole and the new one is whole or not
// there, never torn; once the write has said where it went, it is there.
TEST_P(NewFileCrashTest, TheNewFileIsWholeOrAbsentAndTheEarlierOneKept) {
  const auto& [point, entries] = GetParam();
  FaultFileIo disk;
  disk.putFile("/pictures/pic.jpg", "earlier");
  if (point.operation) disk.crashAt(*point.operation, point.nth);

  IoResult<fs::path> written = writeNewFile(disk, "/pictures", numbered, "the new picture");
  // Without this check a crash point that is no longer reached would let the test pass with no
  // power loss at all.
  EXPECT_EQ(disk.crashed(), point.operation.has_value()) << "the crash point was not met";
  disk.reboot(entries);

  EXPECT_EQ(disk.contentOf("/pictures/pic.jpg"), "earlier");
  const std::optional<std::string> added = disk.contentOf("/pictures/pic-2.jpg");
  // The streamed text is evaluated only when the expectation fails, and then added holds a value,
  // so the dereference is never reached on an empty optional.
  EXPECT_TRUE(!added || *added == "the new picture") << "torn: " << *added;
  if (written.ok()) {
    EXPECT_EQ(added, "the new picture") << "a write that said it worked was lost";
  }
  // A write cut off by the power cannot clean up after itself, so a temporary file may remain, but
  // only under a name isTemporaryName recognises.
  for (const std::string& name : disk.namesIn("/pictures")) {
    EXPECT_TRUE(name == "pic.jpg" || name == "pic-2.jpg" || isTemporaryName(name)) << name;
  }

  // The next write after the reboot works beside whatever survived.
  IoResult<fs::path> next = writeNewFile(disk, "/pictures", numbered, "next");
  // The name depends on what survived: pic-2.jpg if the interrupted picture is gone, pic-3.jpg if
  // it is there. The content is therefore looked up under the returned path.
  ASSERT_TRUE(next.ok()) << next.status().message();
  EXPECT_EQ(disk.contentOf(next.value()), "next");
  EXPECT_EQ(disk.contentOf("/pictures/pic.jpg"), "earlier");
}

INSTANTIATE_TEST_SUITE_P(EveryCallOfANewFile, NewFileCrashTest,
                         testing::Combine(testing::ValuesIn(kCrashPoints),
                                          testing::Values(FaultFileIo::Entries::Lost,
                                                          FaultFileIo::Entries::Kept)),
                         [](const testing::TestParamInfo<CrashCase>& info) {
                           // Both runs of a crash point share its name, and GoogleTest needs
                           // unique test names, so the suffix tells them apart.
                           const bool lost = std::get<1>(info.param) == FaultFileIo::Entries::Lost;
                           return std::string(std::get<0>(info.param).name) +
                                  (lost ? "_UnflushedEntriesLost" : "_UnflushedEntriesKept");
                         });

// The table above must meet every call a new file's write makes.
TEST(NewFileCrashPointsTest, CoverEveryCallOfANewFile) {
  FaultFileIo disk;
  disk.putFile("/pictures/pic.jpg", "earlier");
  ASSERT_TRUE(writeNewFile(disk, "/pictures", numbered, "new").ok());

  // Counts the calls of each operation so far, which turns the recorded sequence into (operation,
  // nth) pairs. The two renames become Rename 1 and Rename 2; a third would have no row and fail.
  std::map<Operation, int> seen;
  for (Operation operation : disk.operations()) {
    const int nth = ++seen[operation];
    bool covered = false;
    for (const CrashPoint& point : kCrashPoints)
      covered = covered || (point.operation == operation && point.nth == nth);
    EXPECT_TRUE(covered) << "no crash point at call " << nth << " of " << test::nameOf(operation);
  }
  // The other direction: a row whose nth exceeds the recorded count is stale. Indexing seen gives
  // 0 for an operation that never ran, so such a row fails too.
  for (const CrashPoint& point : kCrashPoints) {
    if (point.operation) {
      EXPECT_GE(seen[*point.operation], point.nth) << point.name << " is never reached";
    }
  }
}

}  // namespace
}  // namespace rt
