/*
 * Times the JPEG and PNG codecs on a picture computed pixel by pixel. The picture, and for
 * decoding its PNG file as well, is made before the timed loop, so only the codec call and its
 * result's allocation are measured. File sizes are reported where a counter is set.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "runtime/image/image_codec.h"
#include "runtime/image/pixel_format.h"

namespace {

// A picture with what a decorated dish has: soft gradients, hard-edged shapes and some
// translucent decorations, so the encoder meets detail rather than a flat colour.
rt::Image dishPicture(int width, int height, bool transparentCorners) {
  rt::Image image(width, height);
  const double cx = width / 2.0, cy = height / 2.0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Blue swings between 1 and 255, so the cast to unsigned never meets a negative value.
      std::uint32_t r = std::uint32_t(255 * x / width), g = std::uint32_t(200 * y / height),
                    b = std::uint32_t(128 + 127 * std::sin((x + y) * 0.02));
      std::uint32_t a = 255;
      const double dx = (x - cx) / cx, dy = (y - cy) / cy;
      // Zero at the centre, 1 at the middle of an edge and 2 at the corner pixel (0, 0).
      const double plate = dx * dx + dy * dy;
      if (plate < 0.6) r = g = b = 240;                                        // the plate
      // Integer division cuts the picture into cells of 37 × 29 pixels and colours every seventh
      // diagonal: cell (3, 4) sums to 7 and is red. It must follow the plate, which would paint
      // over it.
      if (((x / 37) + (y / 29)) % 7 == 0 && plate < 0.5) r = 200, g = b = 30;  // sprinkles
      if (std::abs(x - y) < 6) r = 30, g = 160, b = 60;                        // a chive
      // Alpha falls from 255 to about 102 just past 1.6, then fades to 0 at the corner.
      if (transparentCorners && plate > 1.6) a = std::uint32_t(std::max(0.0, 255 * (2.0 - plate)));
      image.at(x, y) = rt::pixel::premultiplied(r, g, b, a);
    }
  }
  return image;
}

void BM_EncodeDishJpeg(benchmark::State& state) {
  const rt::Image dish = dishPicture(1280, 720, state.range(0) != 0);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> file = rt::encodeJpeg(dish, 100);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["file_bytes"] = double(bytes);
}
// 0: an opaque dish; 1: one with transparent corners, which go over white first.
BENCHMARK(BM_EncodeDishJpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodeIconPng(benchmark::State& state) {
  const std::vector<std::uint8_t> file = rt::encodePng(dishPicture(128, 128, true));
  for (auto _ : state) {
    std::optional<rt::Image> icon = rt::decodeImage(file);
    benchmark::DoNotOptimize(icon->pixels.data());
  }
  state.counters["file_bytes"] = double(file.size());
}
BENCHMARK(BM_DecodeIconPng)->Unit(benchmark::kMicrosecond);

void BM_EncodeIconPng(benchmark::State& state) {
  const rt::Image icon = dishPicture(128, 128, true);
  for (auto _ : state) {
    std::vector<std::uint8_t> file = rt::encodePng(icon);
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(BM_EncodeIconPng)->Unit(benchmark::kMicrosecond);

}  // namespace
