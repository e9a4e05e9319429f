#include "crosspromo/extension/kalvoran.h"

namespace com::kalvoran::extension {

namespace {

// The facility's own answers: the runtime's device id on the desktop.
constexpr std::string_view implementation = "desktop";
constexpr std::string_view facilityVersion = "1";

}  // namespace

std::string Kalvoran::version() const {
  return std::string(VERSION) + "." + std::string(implementation) + "." +
         std::string(facilityVersion);
}

std::string Kalvoran::uniqueId(std::string_view type) const {
  if (type != VENDOR)
    throw ExtensionError("the device id type \"" + std::string(type) + "\" is not known");
  if (!device_.value()) throw ExtensionError("this device has no id");
  return *device_.value();
}

}  // namespace com::kalvoran::extension
