// The image decoders (PNG and JPEG, by their signature): icons come from a server and from the
// device's cache. A picture that decodes encodes as PNG and decodes back to the same words.
#include "runtime/image/image_codec.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto image = rt::decodeImage({data, size});
  if (!image) return 0;
  if (image->empty() || image->pixels.size() != std::size_t(image->width) * image->height)
    fuzz::broken("a decoded picture whose pixels do not match its size");
  // Encoding is slow beside decoding; an icon's size is enough to try the round trip.
  if (image->pixels.size() > 128 * 128) return 0;
  const auto png = rt::encodePng(*image);
  const auto again = rt::decodeImage(png);
  if (!again || again->width != image->width || again->height != image->height ||
      again->pixels != image->pixels)
    fuzz::broken("a decoded picture does not come back from its PNG");
  return 0;
}
