/*
 * A disk in memory that can fail, fill up or lose power at a chosen call, for testing code that
 * saves files. Contents live in numbered nodes; entries_ maps names to nodes as the running system
 * sees them, onDisk_ as they would be after a power cut. File operations first go through begin,
 * which counts them and decides whether they fail, and only then change anything. Flushing a file
 * secures its content, flushing its folder secures its name, and reboot throws away or damages
 * what was not secured.
 */
#include "tests/storage/fault_file_io.h"

#include <algorithm>

namespace rt::test {

namespace fs = std::filesystem;

std::string_view nameOf(Operation operation) {
  switch (operation) {
    case Operation::Open:
      return "Open";
    case Operation::Write:
      return "Write";
    case Operation::Flush:
      return "Flush";
    case Operation::Close:
      return "Close";
    case Operation::Rename:
      return "Rename";
    case Operation::FlushFolder:
      return "FlushFolder";
    case Operation::Read:
      return "Read";
    case Operation::CreateFolders:
      return "CreateFolders";
    case Operation::Exists:
      return "Exists";
    case Operation::Remove:
      return "Remove";
    case Operation::List:
      return "List";
  }
  // Reached only by a value outside the enum. With no default case above, a compiler can warn when
  // a new operation has no name.
  return "?";
}

// An open file knows its node, not its name, so it keeps writing to the same content after a
// rename. It refers to the disk, which must outlive it.
class FaultWritableFile final : public WritableFile {
 public:
  FaultWritableFile(FaultFileIo& disk, int node, int generation, std::string path)
      : disk_(disk), node_(node), generation_(generation), path_(std::move(path)) {}

  IoStatus write(std::string_view bytes) override {
    // A call on a closed file is refused before it reaches the disk, so it is neither counted nor
    // able to set off a fault.
    if (closed_) return IoStatus::failure("write " + path_ + ": already closed");
    return disk_.writeTo(node_, generation_, bytes, path_);
  }
  IoStatus flush() override {
    if (closed_) return IoStatus::failure("flush " + path_ + ": already closed");
    return disk_.flushNode(node_, generation_, path_);
  }
  IoStatus close() override {
    if (closed_) return IoStatus::failure("close " + path_ + ": already closed");
    // Set before the disk is asked: a close that fails still leaves the file closed.
    closed_ = true;
    return disk_.closeNode(generation_, path_);
  }

 private:
  FaultFileIo& disk_;
  int node_;
  // The disk's generation when the file was opened. A reboot raises the disk's own, which cuts
  // this file off.
  int generation_;
  std::string path_;
  bool closed_ = false;
};

FaultFileIo::FaultFileIo() {
  // Lets a file directly under the root be opened before any folder is created.
  folders_.insert("/");
}

// Gives each path one spelling, as the maps compare names as text: "/a/b/../c/" becomes "/a/c".
// The root keeps its slash.
std::string FaultFileIo::key(const fs::path& path) {
  std::string normal = path.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/')
    normal.pop_back();
  return normal;
}

std::string FaultFileIo::parentOf(const std::string& key) {
  std::string parent = fs::path(key).parent_path().string();
  // A relative name without a folder lies in ".". The root is its own parent, which namesIn has to
  // allow for.
  return parent.empty() ? "." : parent;
}

// Calls are counted from 1 for each operation, since construction or the last reboot and not since
// this call. Several faults may wait at once.
void FaultFileIo::failAt(Operation operation, int nth, std::string reason) {
  faults_[operation].push_back(Fault{nth, false, std::move(reason)});
}

void FaultFileIo::fillUpAt(int nth) {
  fullFrom_ = nth;
  // Gives room again if the disk was full already, until the nth write comes.
  full_ = false;
}

void FaultFileIo::crashAt(Operation operation, int nth) {
  faults_[operation].push_back(Fault{nth, true, {}});
}

// Returns the failure to hand back, or nothing when the operation may go on. Callers must ask
// before changing anything, so that a failed call leaves the disk as it was. `empty` marks calls
// that need no room.
std::optional<IoStatus> FaultFileIo::begin(Operation operation, const std::string& path,
                                           bool empty) {
  operations_.push_back(operation);
  const int call = ++calls_[operation];
  for (const Fault& fault : faults_[operation]) {
    if (fault.nth != call) continue;
    if (fault.crash) {
      // Does not return yet: the check after the loop fails this very call, and every later one
      // until reboot.
      crashed_ = true;
    } else {
      return IoStatus::failure(std::string(nameOf(operation)) + " " + path + ": " + fault.reason);
    }
  }
  if (crashed_)
    return IoStatus::failure(std::string(nameOf(operation)) + " " + path + ": the power is off");
  // Once full, the disk stays full. After fillUpAt(3) two writes pass, the third and later ones
  // fail, and so does creating new folders; opening, renaming and removing still work.
  if (operation == Operation::Write && fullFrom_ && call >= *fullFrom_) full_ = true;
  if (full_ && !empty && (operation == Operation::Write || operation == Operation::CreateFolders))
    return IoStatus::failure(std::string(nameOf(operation)) + " " + path +
                             ": No space left on device");
  return std::nullopt;
}

// With Entries::Lost, names not secured by flushFolder return to their last secured state;
// otherwise all current names are kept and count as secured. Folders survive either way.
void FaultFileIo::reboot(Entries entries) {
  if (entries == Entries::Lost) {
    entries_ = onDisk_;
  } else {
    onDisk_ = entries_;
  }
  for (auto& [id, node] : nodes_) {
    // Content not flushed is cut to half, 10 bytes to 5, so a reader meets a torn file. Marking it
    // flushed keeps the next reboot from halving it again.
    if (!node.flushed) node.bytes.resize(node.bytes.size() / 2);
    node.flushed = true;
  }
  faults_.clear();
  fullFrom_.reset();
  full_ = false;
  calls_.clear();
  operations_.clear();
  crashed_ = false;
  // Files opened before now carry an older number, and their calls fail.
  ++generation_;
}

// Sets up a file as if it had long been there: content and name are secured, its parent folders
// exist, and no operation is counted.
void FaultFileIo::putFile(const fs::path& file, std::string bytes) {
  const std::string name = key(file);
  for (fs::path folder = fs::path(name).parent_path(); !folder.empty() && folder != "/";
       folder = folder.parent_path()) {
    folders_.insert(folder.string());
  }
  const int id = nextNode_++;
  nodes_[id] = Node{std::move(bytes), true};
  entries_[name] = id;
  onDisk_[name] = id;
}

// Looks past begin, so a test can inspect the disk even while the power is off, without counting a
// read.
std::optional<std::string> FaultFileIo::contentOf(const fs::path& file) const {
  auto found = entries_.find(key(file));
  if (found == entries_.end()) return std::nullopt;
  return nodes_.at(found->second).bytes;
}

// Names direct children only, files and folders alike.
std::vector<std::string> FaultFileIo::namesIn(const fs::path& folder) const {
  const std::string parent = key(folder);
  std::vector<std::string> names;
  for (const auto& [name, id] : entries_) {
    if (parentOf(name) == parent) names.push_back(fs::path(name).filename().string());
  }
  for (const std::string& name : folders_) {
    if (name != "/" && parentOf(name) == parent) {
      names.push_back(fs::path(name).filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

IoResult<std::unique_ptr<WritableFile>> FaultFileIo::openForWriting(const fs::path& file) {
  const std::string name = key(file);
  if (auto fault = begin(Operation::Open, name)) return *fault;
  return open(name, false);
}

IoResult<std::unique_ptr<WritableFile>> FaultFileIo::createForWriting(const fs::path& file) {
  const std::string name = key(file);
  if (auto fault = begin(Operation::Open, name)) return *fault;
  return open(name, true);
}

IoResult<std::unique_ptr<WritableFile>> FaultFileIo::open(const std::string& name, bool onlyNew) {
  // Here and below, the extra `true` goes with failures because something is not there, and with
  // no others.
  if (!folders_.contains(parentOf(name))) {
    return IoStatus::failure("open " + name + ": No such file or directory", true);
  }
  // Comes before the folder check so that a taken name is reported as taken, whatever holds it.
  if (onlyNew && (folders_.contains(name) || entries_.contains(name)))
    return IoStatus::nameTaken("create " + name + ": File exists");
  if (folders_.contains(name)) return IoStatus::failure("open " + name + ": Is a directory");
  int id;
  if (auto found = entries_.find(name); found != entries_.end()) {
    id = found->second;
    // Empties the same node that onDisk_ may point to, so the old content is gone at once and no
    // reboot brings it back. Saving to a new file and renaming it avoids this.
    nodes_[id] = Node{{}, false};
  } else {
    id = nextNode_++;
    nodes_[id] = Node{{}, false};
    // The new name is not in onDisk_ until flushFolder, so a reboot that loses entries forgets the
    // file even when its content was flushed.
    entries_[name] = id;
  }
  return std::unique_ptr<WritableFile>(
      std::make_unique<FaultWritableFile>(*this, id, generation_, name));
}

IoStatus FaultFileIo::writeTo(int node, int generation, std::string_view bytes,
                              const std::string& path) {
  if (auto fault = begin(Operation::Write, path, bytes.empty())) return *fault;
  // Checked after begin, so a call through a file from before the reboot still counts as an
  // operation.
  if (generation != generation_) return IoStatus::failure("write " + path + ": lost in a reboot");
  nodes_[node].bytes += bytes;
  nodes_[node].flushed = false;
  return {};
}

IoStatus FaultFileIo::flushNode(int node, int generation, const std::string& path) {
  if (auto fault = begin(Operation::Flush, path)) return *fault;
  if (generation != generation_) return IoStatus::failure("flush " + path + ": lost in a reboot");
  // Secures the content only; the name still needs flushFolder.
  nodes_[node].flushed = true;
  return {};
}

// Closing flushes nothing: unflushed content stays at risk.
IoStatus FaultFileIo::closeNode(int generation, const std::string& path) {
  if (auto fault = begin(Operation::Close, path)) return *fault;
  if (generation != generation_) return IoStatus::failure("close " + path + ": lost in a reboot");
  return {};
}

IoStatus FaultFileIo::rename(const fs::path& from, const fs::path& to) {
  const std::string source = key(from), target = key(to);
  if (auto fault = begin(Operation::Rename, source + " to " + target)) return *fault;
  return move(source, target, true);
}

IoStatus FaultFileIo::renameWithoutReplacing(const fs::path& from, const fs::path& to) {
  const std::string source = key(from), target = key(to);
  if (auto fault = begin(Operation::Rename, source + " to " + target)) return *fault;
  // Counts as a Rename like the replacing kind, so one fault setting covers both.
  return move(source, target, false);
}

IoStatus FaultFileIo::move(const std::string& source, const std::string& target, bool replacing) {
  auto found = entries_.find(source);
  if (found == entries_.end()) {
    return IoStatus::failure("rename " + source + ": No such file or directory", true);
  }
  if (!replacing && (entries_.contains(target) || folders_.contains(target)))
    return IoStatus::nameTaken("rename to " + target + ": File exists");
  if (folders_.contains(target))
    return IoStatus::failure("rename to " + target + ": Is a directory");
  if (!folders_.contains(parentOf(target))) {
    return IoStatus::failure("rename to " + target + ": No such file or directory", true);
  }
  // The id is taken first because erasing the entry invalidates the iterator. Only entries_
  // changes, so until the folder is flushed a power cut can bring back the old name and the file
  // that was replaced.
  const int id = found->second;
  entries_.erase(found);
  entries_[target] = id;
  return {};
}

IoStatus FaultFileIo::flushFolder(const fs::path& folder) {
  const std::string parent = key(folder);
  if (auto fault = begin(Operation::FlushFolder, parent)) return *fault;
  if (!folders_.contains(parent)) {
    return IoStatus::failure("flush folder " + parent + ": No such file or directory", true);
  }
  // Old names are cleared before the current ones are copied, which makes removals and renames
  // lasting too. Only direct children of this folder are touched, so a move between two folders
  // needs both flushed.
  std::erase_if(onDisk_, [&](const auto& entry) { return parentOf(entry.first) == parent; });
  for (const auto& [name, id] : entries_) {
    if (parentOf(name) == parent) onDisk_[name] = id;
  }
  return {};
}

IoResult<std::string> FaultFileIo::readFile(const fs::path& file) {
  const std::string name = key(file);
  if (auto fault = begin(Operation::Read, name)) return *fault;
  if (folders_.contains(name)) return IoStatus::failure("read " + name + ": Is a directory");
  auto found = entries_.find(name);
  if (found == entries_.end()) {
    return IoStatus::failure("open " + name + ": No such file or directory", true);
  }
  return nodes_.at(found->second).bytes;
}

IoStatus FaultFileIo::createFolders(const fs::path& folder) {
  const std::string name = key(folder);
  // Folders that are there already take no room.
  if (auto fault = begin(Operation::CreateFolders, name, folders_.contains(name))) return *fault;
  fs::path current;
  // Walks down from the top: "/a/b" gives "/", "/a" and "/a/b". A file in the way stops it, and
  // the folders made above it stay.
  for (const fs::path& component : fs::path(name)) {
    current /= component;
    const std::string step = key(current);
    if (entries_.contains(step)) {
      return IoStatus::failure("create folder " + step + ": Not a directory");
    }
    folders_.insert(step);
  }
  return {};
}

bool FaultFileIo::exists(const fs::path& path) {
  const std::string name = key(path);
  // A fault or a power cut looks the same as a missing file here, as there is no status to return.
  if (begin(Operation::Exists, name)) return false;
  return entries_.contains(name) || folders_.contains(name);
}

IoStatus FaultFileIo::remove(const fs::path& path) {
  const std::string name = key(path);
  if (auto fault = begin(Operation::Remove, name)) return *fault;
  // The name stays in onDisk_ until the folder is flushed, so a reboot that loses entries brings
  // the file back.
  if (entries_.erase(name) > 0) return {};
  if (folders_.contains(name)) {
    if (!namesIn(name).empty())
      return IoStatus::failure("remove " + name + ": Directory not empty");
    folders_.erase(name);
    return {};
  }
  return IoStatus::failure("remove " + name + ": No such file or directory", true);
}

IoResult<std::vector<std::string>> FaultFileIo::listFolder(const fs::path& folder) {
  const std::string name = key(folder);
  if (auto fault = begin(Operation::List, name)) return *fault;
  if (!folders_.contains(name)) {
    return IoStatus::failure("list folder " + name + ": No such file or directory", true);
  }
  return namesIn(name);
}

}  // namespace rt::test
