/*
 * Checks that DeviceId turns the first usable machine id in a list of files into a stable id in
 * UUID form that does not show the machine id itself. The tests write small files into a temporary
 * folder and mostly compare ids with each other; one fixed expected value pins the derivation.
 * Failures are checked both by the empty value and by the log line they leave.
 */
#include "runtime/device/device_id.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "runtime/debug_log.h"
#include "tests/support/temp_folder.h"

namespace rt {
namespace {

constexpr const char* machineId = "0123456789abcdef0123456789abcdef";
constexpr const char* otherMachineId = "fedcba9876543210fedcba9876543210";

// The UUID form of `text`'s plain SHA-256, as a careless id would be made.
std::string unsaltedUuid(const std::string& text) {
  // GLib allocates the hex text, so g_free has to release it; the length of -1 makes it hash up to
  // the terminating NUL.
  const std::unique_ptr<gchar, decltype(&g_free)> hex(
      g_compute_checksum_for_string(G_CHECKSUM_SHA256, text.c_str(), -1), &g_free);
  const std::string digest(hex.get());
  // Uses the first 32 of the digest's 64 hex digits, in groups of 8, 4, 4, 4 and 12.
  return digest.substr(0, 8) + "-" + digest.substr(8, 4) + "-" + digest.substr(12, 4) + "-" +
         digest.substr(16, 4) + "-" + digest.substr(20, 12);
}

class DeviceIdTest : public testing::Test {
 protected:
  std::optional<std::string> idOf(const std::string& contents) {
    return DeviceId({folder.write("machine-id", contents)}).value();
  }

  // GoogleTest builds a new fixture for each test, so no test sees the files of another.
  test::TempFolder folder;
};

TEST_F(DeviceIdTest, IsStableAndShapedLikeAUuid) {
  const auto file = folder.write("machine-id", std::string(machineId) + "\n");
  const DeviceId first({file});
  const DeviceId second({file});
  ASSERT_TRUE(first.value().has_value());
  EXPECT_EQ(first.value(), second.value());
  EXPECT_EQ(first.value(), first.value());
  EXPECT_TRUE(std::regex_match(
      *first.value(), std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
      << *first.value();
}

// Every game of the maker must derive the same id: the derivation may never change.
TEST_F(DeviceIdTest, IsTheSaltedHashOfTheMachineId) {
  // Both inputs are spelled out, so the expected id does not depend on the default second
  // argument.
  const DeviceId id({folder.write("machine-id", std::string(machineId) + "\n")},
                    "kalvoran-games-vendor-id-v1");
  EXPECT_EQ(id.value(), "b0f54328-16b2-a163-a1a2-87f3c1176162");
}

TEST_F(DeviceIdTest, HidesTheMachineId) {
  const std::optional<std::string> id = idOf(machineId);
  ASSERT_TRUE(id.has_value());
  std::string compact = *id;
  // Without the hyphens a run of eight digits cannot be split across two groups and escape the
  // search below.
  std::erase(compact, '-');
  EXPECT_EQ(compact.find(std::string(machineId).substr(0, 8)), std::string::npos) << *id;
  EXPECT_NE(*id, unsaltedUuid(machineId));
  EXPECT_NE(*id, unsaltedUuid(std::string(machineId) + "\n"));
}

TEST_F(DeviceIdTest, DiffersForOtherMachinesAndOtherMakers) {
  const std::optional<std::string> id = idOf(machineId);
  EXPECT_NE(id, idOf(otherMachineId));
  EXPECT_NE(id, DeviceId({folder.write("machine-id", machineId)}, "another-maker").value());
}

TEST_F(DeviceIdTest, IgnoresTheCaseAndNewlineOfTheFile) {
  EXPECT_EQ(idOf("0123456789ABCDEF0123456789ABCDEF\r\n"), idOf(machineId));
}

TEST_F(DeviceIdTest, FallsBackToTheNextFile) {
  const auto missing = folder.path() / "missing";
  // This file exists but holds no id, while the one before it does not exist; both must lead on to
  // the third.
  const auto early = folder.write("etc-machine-id", "uninitialized\n");
  const auto dbus = folder.write("dbus-machine-id", machineId);
  EXPECT_EQ(DeviceId({missing, early, dbus}).value(), idOf(machineId));
}

TEST_F(DeviceIdTest, NoMachineIdGivesNoIdAndOneLogLine) {
  LogCapture log;
  const DeviceId id({folder.path() / "missing", folder.write("empty", "")});
  EXPECT_FALSE(id.value().has_value());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("[runtime] device: no device id"));
  EXPECT_TRUE(log.contains("missing cannot be read"));
  EXPECT_TRUE(log.contains("empty holds no machine id"));
}

TEST_F(DeviceIdTest, RefusesFilesThatHoldNoMachineId) {
  // After the empty, newline and word cases come 31 digits, 33 digits, a g in the last place, a
  // space between the halves, and a valid id followed by a second line.
  for (const std::string contents :
       {"", "\n", "uninitialized\n", "0123456789abcdef0123456789abcde",
        "0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcdeg",
        "0123456789abcdef 0123456789abcdef", "0123456789abcdef0123456789abcdef\nextra"}) {
    LogCapture log;
    EXPECT_FALSE(idOf(contents).has_value()) << contents;
    EXPECT_TRUE(log.contains("holds no machine id")) << contents;
  }
}

TEST(DeviceId, ReadsThisMachine) {
  const DeviceId id;
  if (!id.value()) GTEST_SKIP() << "this machine has no machine id";
  // 32 hex digits and 4 hyphens.
  EXPECT_EQ(id.value()->size(), 36u);
}

}  // namespace
}  // namespace rt
