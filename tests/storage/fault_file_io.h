#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/storage/file_io.h"

namespace rt::test {

// The calls of FileIo, as the fault layer counts them.
enum class Operation {
  Open,  // openForWriting and createForWriting
  Write,
  Flush,
  Close,
  Rename,  // rename and renameWithoutReplacing
  FlushFolder,
  Read,
  CreateFolders,
  Exists,
  Remove,
  List,
};

std::string_view nameOf(Operation operation);

// An in-memory disk under FileIo that knows which data has reached the disk itself and which
// has not, and that can fail any call or lose power at any call.
//
// What a power cut loses — the worst that POSIX and the usual journalling file systems (ext4,
// XFS) still allow, so that whatever survives it survives a real one:
//  - File bytes not flushed come back torn: the file keeps only the first half of its bytes.
//    That is neither the old nor the new content, so reading unflushed data is always caught.
//  - Folder entries (files made, renamed or removed) not put on disk by flushFolder: either all
//    of them are lost or all of them happened (reboot's choice). A rename is one journal entry,
//    so it never half happens; both outcomes must be fine for a caller that flushes correctly.
//  - Folders made by createFolders survive (PosixFileIo flushes their parents).
class FaultFileIo final : public FileIo {
 public:
  // What a power cut does to folder entries that were not flushed.
  enum class Entries { Lost, Kept };

  FaultFileIo();

  // The `nth` call (from 1, counted since the last reboot) of `operation` fails with `reason`
  // and changes nothing.
  void failAt(Operation operation, int nth = 1, std::string reason = "No space left on device");
  // The disk is full from the `nth` Write call on (counted as failAt counts): every Write of
  // some bytes and every CreateFolders that makes a folder fails with "No space left on device"
  // and changes nothing, until makeRoom() or reboot(); files can still be opened, written
  // empty, renamed and removed, as on a full disk.
  void fillUpAt(int nth = 1);
  void makeRoom() {
    fullFrom_.reset();
    full_ = false;
  }
  bool full() const { return full_; }
  // The power goes at the `nth` call of `operation`: that call and every later one fail and
  // change nothing, until reboot().
  void crashAt(Operation operation, int nth = 1);
  // The power goes now (if it has not) and comes back: what was not on the disk itself is lost
  // as above, open files are gone, scheduled faults and the call record are cleared.
  void reboot(Entries entries);

  bool crashed() const { return crashed_; }
  // Every call since the last reboot, in order.
  const std::vector<Operation>& operations() const { return operations_; }

  // Setting up and looking, not counted as calls: a file that is fully on the disk (its
  // folders made), the content of a file now, the names in a folder now.
  void putFile(const std::filesystem::path& file, std::string bytes);
  std::optional<std::string> contentOf(const std::filesystem::path& file) const;
  std::vector<std::string> namesIn(const std::filesystem::path& folder) const;

  IoResult<std::unique_ptr<WritableFile>> openForWriting(
      const std::filesystem::path& file) override;
  IoResult<std::unique_ptr<WritableFile>> createForWriting(
      const std::filesystem::path& file) override;
  IoStatus rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  IoStatus renameWithoutReplacing(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override;
  IoStatus flushFolder(const std::filesystem::path& folder) override;
  IoResult<std::string> readFile(const std::filesystem::path& file) override;
  IoStatus createFolders(const std::filesystem::path& folder) override;
  bool exists(const std::filesystem::path& path) override;
  IoStatus remove(const std::filesystem::path& path) override;
  IoResult<std::vector<std::string>> listFolder(const std::filesystem::path& folder) override;

 private:
  friend class FaultWritableFile;

  struct Node {
    std::string bytes;
    bool flushed = true;
  };
  struct Fault {
    int nth;
    bool crash;
    std::string reason;
  };

  // Counts the call; the failure it meets, or none when it may go ahead.
  // `empty`: a Write of no bytes or a CreateFolders of folders that are there, which a full
  // disk still takes.
  std::optional<IoStatus> begin(Operation operation, const std::string& path, bool empty = false);
  IoResult<std::unique_ptr<WritableFile>> open(const std::string& name, bool onlyNew);
  IoStatus move(const std::string& source, const std::string& target, bool replacing);
  IoStatus writeTo(int node, int generation, std::string_view bytes, const std::string& path);
  IoStatus flushNode(int node, int generation, const std::string& path);
  IoStatus closeNode(int generation, const std::string& path);

  static std::string key(const std::filesystem::path& path);
  static std::string parentOf(const std::string& key);

  std::map<int, Node> nodes_;
  int nextNode_ = 1;
  std::map<std::string, int> entries_;  // what the folders hold now
  std::map<std::string, int> onDisk_;   // what they hold on the disk itself
  std::set<std::string> folders_;
  std::map<Operation, std::vector<Fault>> faults_;
  std::map<Operation, int> calls_;
  std::vector<Operation> operations_;
  bool crashed_ = false;
  std::optional<int> fullFrom_;  // the Write call from which the disk is full
  bool full_ = false;
  int generation_ = 0;  // open files from before a reboot are gone
};

}  // namespace rt::test
