#pragma once

#include <string>

namespace rt {

// What the game may set in place of this platform's answers (--manufacturer, and tests); empty
// keeps the platform's.
struct DeviceInfoOverrides {
  std::string manufacturer;
  std::string contentFile;
};

// Facts about the device and the install that the game asks for once.
class DeviceInfo {
 public:
  explicit DeviceInfo(DeviceInfoOverrides overrides = {});

  // The device's maker as the device names it; "Linux" here.
  const std::string& manufacturer() const { return manufacturer_; }
  // Whether the device is a tablet; never on the desktop.
  bool isTablet() const { return false; }
  // The main content file named by the install descriptor: the build setting
  // BRISOLDE_CONTENT_FILE, "Brisolde.pak" by default. The store builds are told apart by it.
  const std::string& contentFile() const { return contentFile_; }

 private:
  std::string manufacturer_;
  std::string contentFile_;
};

}  // namespace rt
