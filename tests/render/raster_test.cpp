/*
 * Pins down how rasters are sized and kept. RasterScale turns a cairo context's matrix into whole
 * steps per axis, RasterSize turns steps and a length into pixels, and RasterCache holds the
 * finished surfaces within a byte budget. The expected numbers follow from eight steps to each
 * doubling, so step s stands for a scale of 2^(s/8).
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "runtime/render/cairo_handles.h"
#include "runtime/render/raster_cache.h"
#include "runtime/render/raster_scale.h"

namespace rt {
namespace {

struct ScaleCase {
  const char* name;
  double scale;
  int step;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
  *out << c.name;
}

class RasterScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// A scale of 1.09 fits under the first step, 2^(1/8) or about 1.0905, while 1.1 needs the second,
// about 1.189.
TEST_P(RasterScaleTest, RoundsTheEffectiveScaleUpToASmallStep) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  ContextPtr context(cairo_create(surface.get()));
  cairo_scale(context.get(), GetParam().scale, GetParam().scale);
  cairo_rotate(context.get(), 1.1);  // rotation does not change it
  const auto scale = RasterScale::of(context.get());
  ASSERT_TRUE(scale);
  EXPECT_EQ(scale->stepX, GetParam().step);
  EXPECT_EQ(scale->stepY, GetParam().step);
  // At the end steps, 1/256 and 256, the scale is clamped, so the bounds below do not hold there.
  if (scale->stepX > -64 && scale->stepX < 64) {  // within the steps it never rounds down
    // The tiny factor allows for rounding error from the rotated matrix.
    EXPECT_GE(scale->x(), GetParam().scale * (1 - 1e-9));
    EXPECT_LT(scale->x(), GetParam().scale * 1.091);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RasterScaleTest,
    ::testing::Values(ScaleCase{"One", 1, 0}, ScaleCase{"Two", 2, 8}, ScaleCase{"Half", 0.5, -8},
                      ScaleCase{"JustOverOne", 1.01, 1}, ScaleCase{"WithinTheFirstStep", 1.09, 1},
                      ScaleCase{"PastTheFirstStep", 1.1, 2}, ScaleCase{"JustUnderOne", 0.99, 0},
                      ScaleCase{"FarBelowTheLowestStep", 1e-5, -64},
                      ScaleCase{"FarAboveTheHighestStep", 1e6, 64}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterScale, MirroredAndStretchedAxesKeepTheirOwnSteps) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  ContextPtr context(cairo_create(surface.get()));
  cairo_scale(context.get(), -2, 0.5);
  // The sign of a mirrored axis is dropped: -2 gives step 8, and 0.5 gives -8.
  EXPECT_EQ(RasterScale::of(context.get()), (RasterScale{8, -8}));
  EXPECT_EQ((RasterScale{8, -8}.uniform()), (RasterScale{8, 8}));
}

TEST(RasterSize, CoversTheLengthAndStaysWithinAFewThousandPixels) {
  // Step 8 doubles 10.2 to 20.4, rounded up to 21 so the last part is not cut; step 0 leaves 7 as
  // it is.
  const RasterSize normal = RasterSize::of(RasterScale{8, 0}, 10.2, 7);
  EXPECT_EQ(normal.width, 21);
  EXPECT_EQ(normal.height, 7);
  EXPECT_DOUBLE_EQ(normal.scaleX, 2);

  // Step 64 would make 256000 pixels of the 1000, so the width is capped at 4096 and the scale
  // becomes 4096 / 1000. A side that shrinks to almost nothing still gets one pixel.
  const RasterSize huge = RasterSize::of(RasterScale{64, 64}, 1000, 0.001);
  EXPECT_EQ(huge.width, 4096);
  EXPECT_DOUBLE_EQ(huge.scaleX, 4.096);
  EXPECT_EQ(huge.height, 1);
  EXPECT_DOUBLE_EQ(huge.scaleY, 4.096);  // shrunk alike, so that its content is not stretched
}

SurfacePtr raster(int width, int height) {
  return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

TEST(RasterCache, LetsTheLeastRecentlyUsedGoFirst) {
  RasterCache<std::string> cache(3 * 400);  // three rasters of 10 × 10 pixels
  cache.insert("a", raster(10, 10));
  cache.insert("b", raster(10, 10));
  cache.insert("c", raster(10, 10));
  EXPECT_TRUE(cache.find("a"));  // now used more recently than b
  // A fourth raster exceeds the budget, so one must go; the lookup above counted as a use of a,
  // which leaves b the oldest.
  cache.insert("d", raster(10, 10));
  EXPECT_TRUE(cache.find("a"));
  EXPECT_FALSE(cache.find("b"));
  EXPECT_TRUE(cache.find("c"));
  EXPECT_TRUE(cache.find("d"));
  EXPECT_EQ(cache.bytes(), 3u * 400);
}

TEST(RasterCache, KeepsTheNewestRasterEvenOverItsBudget) {
  RasterCache<std::string> cache(400);
  cache.insert("small", raster(10, 10));
  // This raster takes 40000 bytes against a budget of 400. Evicting it too would leave the caller
  // with a dangling pointer.
  cairo_surface_t* big = cache.insert("big", raster(100, 100));
  EXPECT_EQ(cache.find("big"), big);
  EXPECT_FALSE(cache.find("small"));
  EXPECT_EQ(cache.size(), 1u);
}

TEST(RasterCache, ReplacesWhatWasKeptForAKey) {
  RasterCache<std::string> cache(1 << 20);
  cache.insert("a", raster(10, 10));
  cairo_surface_t* second = cache.insert("a", raster(20, 20));
  EXPECT_EQ(cache.find("a"), second);
  // The replaced raster's 400 bytes are no longer counted, only the new 1600.
  EXPECT_EQ(cache.bytes(), 20u * 20 * 4);
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace rt
