#include "runtime/device/device_id.h"

#include <fstream>

#include "runtime/debug_log.h"
#include "runtime/device/printable.h"
#include "runtime/device/sha256.h"

#ifndef BRISOLDE_VENDOR_SALT
#error "BRISOLDE_VENDOR_SALT comes from the build (runtime/device/CMakeLists.txt)"
#endif

namespace rt {
namespace {

constexpr size_t machineIdLength = 32;

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The machine id in `file`, lowercased; or why there is none.
std::optional<std::string> readMachineId(const std::filesystem::path& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be read";
    return std::nullopt;
  }
  // A little more than an id and its newline: enough to tell a longer file apart.
  std::string text(machineIdLength + 8, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  // systemd writes "uninitialized" there early in the boot.
  if (text.size() != machineIdLength) {
    why = "holds no machine id";
    return std::nullopt;
  }
  for (char& c : text) {
    if (!isHexDigit(c)) {
      why = "holds no machine id";
      return std::nullopt;
    }
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string uuidForm(const Sha256Digest& digest) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string uuid;
  for (size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) uuid += '-';
    uuid += hex[digest[i] >> 4];
    uuid += hex[digest[i] & 0xf];
  }
  return uuid;
}

}  // namespace

std::vector<std::filesystem::path> DeviceId::systemMachineIdFiles() {
  return {"/etc/machine-id", "/var/lib/dbus/machine-id"};
}

std::string DeviceId::vendorSalt() {
  return BRISOLDE_VENDOR_SALT;
}

DeviceId::DeviceId(const std::vector<std::filesystem::path>& machineIdFiles,
                   const std::string& salt) {
  std::string reasons;
  for (const std::filesystem::path& file : machineIdFiles) {
    std::string why;
    if (std::optional<std::string> machineId = readMachineId(file, why)) {
      // A newline, which no machine id holds, parts the salt from the id.
      value_ = uuidForm(sha256(salt + '\n' + *machineId));
      return;
    }
    if (!reasons.empty()) reasons += ", ";
    reasons += printable(file.string()) + " " + why;
  }
  if (reasons.empty()) reasons = "no machine id file is known";
  debugLog("[runtime] device: no device id: " + reasons);
}

}  // namespace rt
