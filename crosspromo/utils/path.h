#pragma once

#include <string>
#include <string_view>

namespace com::kalvoran::utils {

// The two addresses of the cross-promotion server: the API base, ending in "index.php?r=", and
// the image base, ending in "images/uploads/". They are build settings; a developer's
// --crosspromo-server names another server, under which both paths are taken.
class Path {
 public:
  static constexpr std::string_view apiPath = "index.php?r=";
  static constexpr std::string_view imagePath = "images/uploads/";

  // The build's addresses (BRISOLDE_CROSSPROMO_API, BRISOLDE_CROSSPROMO_IMAGES).
  Path();
  // Both addresses under `server` ("http://127.0.0.1:8080/"; a missing final "/" is added).
  static Path underServer(std::string_view server);

  // The API base address.
  const std::string& url() const { return api_; }
  // The address of the image `name` under the image base; the name stays one path segment,
  // whatever it holds.
  std::string icon(std::string_view name) const;

 private:
  Path(std::string api, std::string images) : api_(std::move(api)), images_(std::move(images)) {}

  std::string api_;
  std::string images_;
};

}  // namespace com::kalvoran::utils
