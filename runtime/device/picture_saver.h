#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// Hands a finished picture to the player to keep. A save never waits for the player: the
// answer comes later, or never; a cancel or a refusal changes nothing and shows nothing.
class PictureSaver {
 public:
  virtual ~PictureSaver() = default;
  // Offers `bytes` (a whole JPEG file) to be kept, proposing the file name `proposedName`.
  virtual void save(std::vector<std::uint8_t> bytes, const std::string& proposedName) = 0;
  // Where the last picture was written, once it was; nothing before.
  virtual std::optional<std::filesystem::path> lastSaved() const = 0;
};

}  // namespace rt
