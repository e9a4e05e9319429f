#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace rt {

// The sound files of a folder by asset name: NAME.ogg or NAME.wav (any case of the extension)
// is the asset NAME. Not recursive; other files are not sounds. When both NAME.ogg and
// NAME.wav exist, the Ogg file wins and the clash is logged. A folder that cannot be read is
// logged and has no sounds.
using SoundFiles = std::map<std::string, std::filesystem::path, std::less<>>;

SoundFiles findSoundFiles(const std::filesystem::path& folder);

}  // namespace rt
