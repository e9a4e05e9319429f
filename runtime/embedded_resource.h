#pragma once

#include <span>
#include <string_view>

namespace rt {

// A file built into the executable: its name (the file's name without its extension) and its
// bytes, unchanged. The build makes tables of them from files kept as they are in the source
// tree (cmake/embed_files.cmake).
struct EmbeddedResource {
  std::string_view name;
  std::span<const unsigned char> bytes;
};

// The resource of that name in `resources`, or null.
inline const EmbeddedResource* findResource(std::span<const EmbeddedResource> resources,
                                            std::string_view name) {
  for (const auto& resource : resources)
    if (resource.name == name) return &resource;
  return nullptr;
}

}  // namespace rt
