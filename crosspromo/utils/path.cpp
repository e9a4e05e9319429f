/*
 * Builds the API and image addresses from compiled-in bases or from a given server.
 */
#include "crosspromo/utils/path.h"

#include "runtime/web/url.h"

namespace com::kalvoran::utils {

Path::Path() : api_(BRISOLDE_CROSSPROMO_API), images_(BRISOLDE_CROSSPROMO_IMAGES) {}

Path Path::underServer(std::string_view server) {
  std::string base(server);
  // An empty server becomes "/", which leaves both addresses without a host.
  if (base.empty() || base.back() != '/') base += '/';
  return Path(base + std::string(apiPath), base + std::string(imagePath));
}

std::string Path::icon(std::string_view name) const {
  return images_ + rt::percentEncode(name);
}

}  // namespace com::kalvoran::utils
