#include "runtime/device/sha256.h"

#include <glib.h>

#include <memory>

namespace rt {
namespace {

struct ChecksumFree {
  void operator()(GChecksum* checksum) const { g_checksum_free(checksum); }
};

}  // namespace

Sha256Digest sha256(std::string_view data) {
  Sha256Digest digest{};
  const std::unique_ptr<GChecksum, ChecksumFree> checksum(g_checksum_new(G_CHECKSUM_SHA256));
  // GLib takes a signed length: feed a huge input in pieces it can take.
  constexpr size_t piece = 1u << 30;
  for (size_t at = 0; at < data.size(); at += piece) {
    const std::string_view part = data.substr(at, piece);
    g_checksum_update(checksum.get(), reinterpret_cast<const guchar*>(part.data()),
                      static_cast<gssize>(part.size()));
  }
  gsize length = digest.size();
  g_checksum_get_digest(checksum.get(), digest.data(), &length);
  return digest;
}

}  // namespace rt
