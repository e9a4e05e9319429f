/*
 * Checks Canvas as a pixel buffer: what clear and the cairo context put into it must come back
 * through toImage and through the raw rows. The last test makes canvases that cannot exist and
 * expects them to stay usable as empty ones.
 */
#include "runtime/render/canvas.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/debug_log.h"

namespace rt {
namespace {

TEST(Canvas, ClearsToAnOpaqueColourInCairosPixelFormat) {
  Canvas canvas(3, 2);
  canvas.clear(0x336699);
  const Image image = canvas.toImage();
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  for (std::uint32_t pixel : image.pixels)
    EXPECT_EQ(pixel, 0xFF336699u);
  std::uint32_t word = 0;
  // Rows lie stride bytes apart, which may be more than the 12 that three pixels need.
  std::memcpy(&word, canvas.data() + canvas.stride(), sizeof word);  // the second row
  EXPECT_EQ(word, 0xFF336699u);
  EXPECT_GE(canvas.stride(), 3 * 4);
}

TEST(Canvas, CopiesWhatTheContextDrew) {
  Canvas canvas(4, 4);
  canvas.clear(0x000000);
  cairo_set_source_rgb(canvas.context(), 1, 0, 0);
  cairo_rectangle(canvas.context(), 2, 0, 2, 4);
  cairo_fill(canvas.context());
  const Image image = canvas.toImage();
  EXPECT_EQ(image.at(1, 3), 0xFF000000u);
  EXPECT_EQ(image.at(2, 3), 0xFFFF0000u);
}

TEST(Canvas, AnUnusableSizeIsLoggedAndGivesAnEmptyCanvas) {
  // One negative side, and one past the 32767 pixels cairo allows an image surface.
  for (auto [width, height] : {std::pair{-1, 10}, {10, 40000}}) {
    LogCapture log;
    Canvas canvas(width, height);
    EXPECT_TRUE(log.contains("[runtime] canvas"));
    EXPECT_EQ(canvas.width(), 0);
    EXPECT_EQ(canvas.data(), nullptr);
    canvas.clear(0xFFFFFF);  // harmless
    EXPECT_TRUE(canvas.toImage().empty());
  }
}

}  // namespace
}  // namespace rt
