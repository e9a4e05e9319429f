#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/device/device_id.h"

namespace com::kalvoran::extension {

// What the device-identity facility answers when it cannot: no id on this device, or an id type
// it does not know.
class ExtensionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The device-identity extension: the platform's vendor-scoped device id (the runtime's DeviceId,
// the same for every game of the maker on this device and never the raw machine id), reached
// through the calls the client makes of it.
class Kalvoran {
 public:
  static constexpr std::string_view EXTENSION_ID = "com.kalvoran.Plugin";
  static constexpr std::string_view VERSION = "1";
  static constexpr std::string_view VERSION_DEFAULT = "0";
  static constexpr std::string_view IMPLEMENTATION_DEFAULT = "unknown";
  static constexpr std::string_view VENDOR = "vendor";

  // Opens the facility on `device`, which must outlive it.
  explicit Kalvoran(const rt::DeviceId& device) : device_(device) {}

  // Whether this device has an id to give.
  bool isSupported() const { return device_.value().has_value(); }
  // "1." + the facility's implementation + "." + its version.
  std::string version() const;
  // The id of `type` (only "vendor" is known): the same text on every call. Throws
  // ExtensionError when the device has none or the type is unknown.
  std::string uniqueId(std::string_view type = VENDOR) const;

 private:
  const rt::DeviceId& device_;
};

}  // namespace com::kalvoran::extension
