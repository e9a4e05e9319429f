// A headless game keeps the player's pictures in the pictures folder under its data dir, and its
// driver tells where the last one went.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/headless_game.h"
#include "runtime/image/image_codec.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(HeadlessPicturesTest, APictureGoesIntoTheDataDirsPicturesAndTheDriverSaysWhere) {
  const rt::test::TempFolder data;
  Options options;
  options.headless = true;
  options.dataDir = data.path().string();
  options.seed = 1;
  HeadlessGame game(options);
  ASSERT_TRUE(game.started());
  auto saved = [&] { return nlohmann::json::parse(game.driver()->answer(R"({"cmd":"saved"})")); };
  EXPECT_EQ(saved(), nlohmann::json::parse(R"({"ok":true,"file":null})"));

  // A dish picture as the final screen makes it: 1280 × 720, JPEG at quality 100.
  const std::vector<std::uint8_t> jpeg = rt::encodeJpeg(rt::Image(1280, 720, 0xFF336699u), 100);
  ASSERT_FALSE(jpeg.empty());
  game.platform().pictureSaver().save(jpeg, "Brisolde.jpg");
  game.platform().pictureSaver().save(jpeg, "Brisolde.jpg");

  const fs::path pictures = data.path() / "pictures";
  EXPECT_EQ(saved()["file"], (pictures / "Brisolde-2.jpg").string());
  EXPECT_EQ(contentOf(pictures / "Brisolde.jpg"), jpeg);
  const auto decoded = rt::decodeImage(contentOf(pictures / "Brisolde-2.jpg"));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 1280);
  EXPECT_EQ(decoded->height, 720);
}

}  // namespace
}  // namespace app
