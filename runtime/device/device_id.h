#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// A stable id for this device with the meaning of a vendor id: the same for every game of our
// maker on the device, and for no one else. It is the machine id hashed (SHA-256) with the
// maker's salt, shaped as a UUID ("8-4-4-4-12" lowercase hex), so the machine id itself never
// leaves the device. Read once, when made.
class DeviceId {
 public:
  // The machine id files where systemd and D-Bus keep it, tried in this order.
  static std::vector<std::filesystem::path> systemMachineIdFiles();
  // The maker's salt: the build setting BRISOLDE_VENDOR_SALT.
  static std::string vendorSalt();

  // Reads the first of `machineIdFiles` that holds a machine id (32 hex digits). None holding
  // one is logged once, and the device has no id.
  explicit DeviceId(
      const std::vector<std::filesystem::path>& machineIdFiles = systemMachineIdFiles(),
      const std::string& salt = vendorSalt());

  // The id; none when the device has no machine id.
  const std::optional<std::string>& value() const { return value_; }

 private:
  std::optional<std::string> value_;
};

}  // namespace rt
