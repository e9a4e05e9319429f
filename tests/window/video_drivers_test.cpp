// Which SDL video drivers the window tries: never the ones that show no one, Wayland only where
// a compositor can be reached, and whatever the user chose.
#include "runtime/window/video_drivers.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "tests/storage/map_environment.h"
#include "tests/support/case_name.h"

namespace rt {
namespace {

struct DriversCase {
  const char* what;
  std::map<std::string, std::string, std::less<>> environment;
  std::optional<std::string> drivers;  // none: SDL follows the user's own choice
};

class VideoDriversTest : public testing::TestWithParam<DriversCase> {};

TEST_P(VideoDriversTest, LeaveOutWhatCannotShowTheGame) {
  const DriversCase& c = GetParam();
  EXPECT_EQ(videoDriversToTry(test::MapEnvironment(c.environment)), c.drivers);
}

const std::string withoutWayland = "x11,KMSDRM";
const std::string withWayland = "x11,wayland,KMSDRM";

INSTANTIATE_TEST_SUITE_P(
    Environments, VideoDriversTest,
    testing::Values(
        DriversCase{"nothing set", {}, withoutWayland},
        DriversCase{"an X display", {{"DISPLAY", ":0"}}, withoutWayland},
        DriversCase{"a runtime folder", {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, withWayland},
        DriversCase{"an empty runtime folder", {{"XDG_RUNTIME_DIR", ""}}, withoutWayland},
        DriversCase{
            "a socket name without its folder", {{"WAYLAND_DISPLAY", "wayland-1"}}, withoutWayland},
        DriversCase{"a socket name in its folder",
                    {{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                    withWayland},
        DriversCase{"a socket path", {{"WAYLAND_DISPLAY", "/tmp/wayland-1"}}, withWayland},
        DriversCase{"a socket handed over", {{"WAYLAND_SOCKET", "5"}}, withWayland},
        DriversCase{"the user's choice", {{"SDL_VIDEODRIVER", "offscreen"}}, std::nullopt},
        DriversCase{"an empty choice", {{"SDL_VIDEODRIVER", ""}}, withoutWayland}),
    test::NameByWhat());

}  // namespace
}  // namespace rt
