/*
 * Loads a folder of JSON art in two stages, so that the library is touched only once the whole
 * folder has been read and checked. Each file is parsed and its symbols go to a list held apart
 * from the library, while the problems of every step gather in one vector of lines. Links are
 * checked after the last file, since a symbol may show one from a file read later. Only an empty
 * problem list lets the symbols move into the library, and linking them then decides the result.
 */
#include "runtime/art/art_loader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

#include "runtime/art/json_document.h"
#include "runtime/art/member_reader.h"
#include "runtime/art/symbol_links.h"
#include "runtime/art/symbol_reader.h"

namespace rt {
namespace {

// The JSON files directly in the folder, in file-name order; none, with a problem, when the
// folder cannot be read.
std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& folder,
                                             std::vector<std::string>& problems) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  // increment(error) is used because ++ would throw; a failure part way ends the loop and is
  // reported below.
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    // An entry whose type cannot be read counts as no regular file and is skipped, without ending
    // the listing.
    std::error_code ignored;
    if (entries->path().extension() == ".json" && entries->is_regular_file(ignored))
      files.push_back(entries->path());
  }
  if (error) {
    problems.push_back(folder.string() + ": cannot read the folder: " + error.message());
    // The files listed before the failure are dropped too: with only some of them read, symbols of
    // the others would look unknown.
    return {};
  }
  if (files.empty()) problems.push_back(folder.string() + ": no JSON files of symbols in it");
  // Directory order is unspecified. Sorting keeps the order of problems, and which of two files
  // counts as the later, the same on every run.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  return files;
}

std::optional<std::string> contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return contents;
}

// Reads the symbols of every file in turn; a name given by two files is a problem of the later.
class FolderReader {
 public:
  FolderReader(SvgPictures& pictures, std::vector<std::string>& problems)
      : pictures_(pictures), problems_(problems) {}

  void read(const std::filesystem::path& file) {
    FileProblems problems(file.string(), problems_);
    const std::optional<std::string> text = contentsOf(file);
    if (!text) return problems.add("", "cannot read the file");
    const std::optional<ArtJson> document = readJsonDocument(*text, problems);
    if (!document) return;
    if (!document->is_object()) {
      return problems.add(
          "", "the file must be an object with one member \"symbols\", not " + describe(*document));
    }
    MemberReader top(*document, "", problems);
    // object() passes over an absent member silently, so require() is what reports it. finish()
    // runs before the null check, so that unknown members are reported even when "symbols" is
    // missing or wrong.
    top.require("symbols");
    const ArtJson* symbols = top.object("symbols");
    top.finish();
    if (!symbols) return;
    const std::string fileName = file.filename().string();
    for (const auto& entry : symbols->items()) {
      const std::string& name = entry.key();
      // The name is recorded before its symbol is read, so names() has the broken ones too. For a
      // repeated name emplace changes nothing and `before` is the entry of the earlier file.
      const auto [before, added] = fileOf_.emplace(name, fileName);
      if (!added) {
        problems.add(
            "", "symbol " + inQuotes(name) + " is in both " + before->second + " and " + fileName);
        continue;
      }
      if (auto symbol = readSymbol(name, entry.value(), problems, pictures_))
        read_.push_back(std::move(*symbol));
    }
  }

  // Every symbol that was read without a problem.
  std::vector<ReadSymbol>& symbols() { return read_; }
  // The names of every symbol given, read or not, so that a broken symbol is not also unknown.
  std::set<std::string, std::less<>> names() const {
    std::set<std::string, std::less<>> names;
    for (const auto& entry : fileOf_)
      names.insert(entry.first);
    return names;
  }

 private:
  SvgPictures& pictures_;
  std::vector<std::string>& problems_;
  std::map<std::string, std::string, std::less<>> fileOf_;
  std::vector<ReadSymbol> read_;
};

ArtLoad load(const std::filesystem::path& folder, SvgPictures& pictures, Library& library) {
  ArtLoad result;
  const std::vector<std::filesystem::path> files = jsonFiles(folder, result.problems);
  FolderReader reader(pictures, result.problems);
  for (const std::filesystem::path& file : files)
    reader.read(file);

  std::set<std::string, std::less<>> known = reader.names();
  for (const ReadSymbol& symbol : reader.symbols()) {
    if (library.find(symbol.name)) {
      FileProblems(symbol.file, result.problems)
          .add(symbol.place, "the library has a symbol " + inQuotes(symbol.name) + " already");
    }
  }
  // Symbols already in the library may be shown by the new ones, so their names count as known.
  for (std::string& name : library.names())
    known.insert(std::move(name));
  checkSymbolLinks(reader.symbols(), known, result.problems);
  // The last way out that leaves the library as it was.
  if (!result.problems.empty()) return result;

  // The art is moved out, so the reader's symbols are spent after this loop.
  for (ReadSymbol& symbol : reader.symbols())
    library.add(symbol.name, std::move(symbol.art));
  // The final guard: its sentences name no file, so they are the folder's.
  for (const std::string& problem : library.link())
    result.problems.push_back(folder.string() + ": " + problem);
  result.ok = result.problems.empty();
  return result;
}

}  // namespace

ArtLoad loadArt(const std::filesystem::path& folder, SvgPictures& pictures, Library& library) {
  // An exception from any step becomes a failed load with a single line; the problems gathered
  // until then are lost with the local result of load().
  try {
    return load(folder, pictures, library);
  } catch (const std::exception& error) {
    return {false, {folder.string() + ": cannot load the art: " + error.what()}};
  } catch (...) {
    return {false, {folder.string() + ": cannot load the art"}};
  }
}

}  // namespace rt
