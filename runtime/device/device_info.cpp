/*
 * Settles the maker and the content file name once, at construction: a non-empty override wins,
 * otherwise "Linux" or the build's content file name is used.
 */
#include "runtime/device/device_info.h"

#include <utility>

#ifndef BRISOLDE_CONTENT_FILE
#error "BRISOLDE_CONTENT_FILE comes from the build (runtime/device/CMakeLists.txt)"
#endif

namespace rt {

DeviceInfo::DeviceInfo(DeviceInfoOverrides overrides)
    : manufacturer_(overrides.manufacturer.empty() ? "Linux" : std::move(overrides.manufacturer)),
      contentFile_(overrides.contentFile.empty() ? BRISOLDE_CONTENT_FILE
                                                 : std::move(overrides.contentFile)) {}

}  // namespace rt
