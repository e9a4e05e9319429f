/*
 * Covers three small device helpers: the screen diagonal in inches worked out from pixels and dpi,
 * the platform's answers about itself with their overrides, and an exit request that keeps its
 * first code. The diagonal is checked row by row from a table, the other two directly on fresh
 * objects.
 */
#include "runtime/device/device_info.h"

#include <gtest/gtest.h>

#include <limits>

#include "runtime/device/exit_request.h"
#include "runtime/device/screen_diagonal.h"
#include "tests/support/case_name.h"

namespace rt {
namespace {

// Sizes are in pixels. The expected diagonal is 0 as soon as one side is zero or negative.
struct ScreenCase {
  const char* what;
  int width;
  int height;
  double dpi;
  double inches;

  // GoogleTest finds this through argument-dependent lookup and prints the description instead of
  // the struct's bytes.
  friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.what; }
};

class ScreenDiagonalTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenDiagonalTest, MeasuresInInches) {
  const ScreenCase& c = GetParam();
  // The tolerance covers expectations rounded to two decimals: 1920 x 1080 is 2202.9 pixels
  // across, which at 96 dpi is 22.947 in.
  EXPECT_NEAR(screenDiagonalInches(c.width, c.height, c.dpi), c.inches, 0.01) << c.what;
}

// 1280 x 720 is 1468.6 pixels across: 15.30 in at the fallback 96 dpi.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenDiagonalTest,
    testing::Values(
        ScreenCase{"desktop monitor", 1920, 1080, 96, 22.95},
        ScreenCase{"tablet", 2560, 1600, 320, 9.43},
        ScreenCase{"phone upright", 1080, 2400, 400, 6.58},
        ScreenCase{"unknown dpi", 1280, 720, 0, 15.30},
        ScreenCase{"negative dpi", 1280, 720, -160, 15.30},
        ScreenCase{"absurd dpi", 1280, 720, 5000, 15.30},
        ScreenCase{"dpi not a number", 1280, 720, std::numeric_limits<double>::quiet_NaN(), 15.30},
        ScreenCase{"infinite dpi", 1280, 720, std::numeric_limits<double>::infinity(), 15.30},
        ScreenCase{"highest sensible dpi", 1000, 0, 1000, 0}, ScreenCase{"no width", 0, 720, 96, 0},
        ScreenCase{"negative height", 1280, -720, 96, 0}),
    test::NameByWhat());

TEST(DeviceInfo, AnswersForThisPlatform) {
  const DeviceInfo info;
  EXPECT_EQ(info.manufacturer(), "Linux");
  EXPECT_FALSE(info.isTablet());
  EXPECT_EQ(info.contentFile(), BRISOLDE_CONTENT_FILE);
}

TEST(DeviceInfo, OverridesReplaceTheAnswers) {
  const DeviceInfo info({.manufacturer = "samsung", .contentFile = "BrisoldeAmazon.pak"});
  EXPECT_EQ(info.manufacturer(), "samsung");
  EXPECT_EQ(info.contentFile(), "BrisoldeAmazon.pak");

  // A field left out of the overrides keeps the platform's answer.
  const DeviceInfo onlyMaker({.manufacturer = "Amazon"});
  EXPECT_EQ(onlyMaker.manufacturer(), "Amazon");
  EXPECT_EQ(onlyMaker.contentFile(), BRISOLDE_CONTENT_FILE);
}

TEST(ExitRequest, KeepsTheFirstCode) {
  ExitRequest exit;
  EXPECT_FALSE(exit.requested());
  EXPECT_EQ(exit.code(), 0);

  exit.request(3);
  // The later code is dropped: 3 stays.
  exit.request(7);
  EXPECT_TRUE(exit.requested());
  EXPECT_EQ(exit.code(), 3);
}

}  // namespace
}  // namespace rt
