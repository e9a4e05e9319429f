/*
 * Settles which file of a folder stands for each asset name. findSoundFiles collects the
 * candidates, sorts them with preferred and inserts them in that order, so the first file for a
 * name takes it and later ones only cause a log line.
 */
#include "runtime/sound/sound_files.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "runtime/ascii.h"
#include "runtime/debug_log.h"

namespace rt {

namespace {

bool isSoundFile(const std::filesystem::path& path) {
  const std::string extension = asciiLowered(path.extension().string());
  return extension == ".ogg" || extension == ".wav";
}

// Which of two files for the same asset is used: Ogg before WAV, then the first by name, so
// that the choice never depends on the order the folder lists them in.
bool preferred(const std::filesystem::path& a, const std::filesystem::path& b) {
  const bool aOgg = asciiLowered(a.extension().string()) == ".ogg";
  const bool bOgg = asciiLowered(b.extension().string()) == ".ogg";
  if (aOgg != bOgg) return aOgg;
  return a.filename() < b.filename();
}

}  // namespace

SoundFiles findSoundFiles(const std::filesystem::path& folder) {
  SoundFiles files;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) {
    debugLog("[runtime] sound: cannot read the folder " + folder.string() + ": " + error.message());
    return files;
  }
  std::vector<std::filesystem::path> found;
  for (const std::filesystem::directory_iterator end; entries != end; entries.increment(error)) {
    if (error) break;
    // Kept apart from `error`, so that one entry whose type cannot be read is passed over without
    // ending the listing.
    std::error_code typeError;
    if (entries->is_regular_file(typeError) && isSoundFile(entries->path()))
      found.push_back(entries->path());
  }
  // A failed increment also makes the iterator equal to the end, so only the error code tells a
  // broken listing from a finished one. Files found before it are still used.
  if (error)
    debugLog("[runtime] sound: stopped reading the folder " + folder.string() + ": " +
             error.message());

  std::sort(found.begin(), found.end(), preferred);
  for (const std::filesystem::path& path : found) {
    const std::string name = path.stem().string();
    // emplace leaves an existing entry as it is: of tap.ogg and tap.wav, the Ogg file comes first
    // and stays.
    const auto [kept, added] = files.emplace(name, path);
    if (!added)
      debugLog("[runtime] sound: both " + kept->second.filename().string() + " and " +
               path.filename().string() + " are the asset " + name + "; using " +
               kept->second.filename().string());
  }
  return files;
}

}  // namespace rt
