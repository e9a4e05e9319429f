/*
 * Checks how sessionBusAddress picks the address of the desktop's D-Bus session bus from
 * environment variables and a file lookup. The rows give an environment, perhaps one file to put
 * on the disk, and the address expected back. The test body builds both fakes afresh for a row, so
 * rows share no state and may run in any order.
 */
#include "runtime/device/session_bus_address.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "tests/storage/fault_file_io.h"
#include "tests/storage/map_environment.h"
#include "tests/support/case_name.h"

namespace rt {
namespace {

struct BusCase {
  const char* what;
  std::map<std::string, std::string, std::less<>> environment;
  const char* socket;  // a file on the device, or null
  // Empty when the environment leads to no bus.
  std::optional<std::string> address;

  // GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its
  // raw bytes.
  friend void PrintTo(const BusCase& c, std::ostream* out) { *out << c.what; }
};

class SessionBusAddressTest : public testing::TestWithParam<BusCase> {};

TEST_P(SessionBusAddressTest, IsTheOneTheDesktopAnnounces) {
  test::FaultFileIo disk;
  // The file is empty, so the expected address rests on its path and not on any content.
  if (GetParam().socket) disk.putFile(GetParam().socket, "");
  EXPECT_EQ(sessionBusAddress(test::MapEnvironment(GetParam().environment), disk),
            GetParam().address);
}

// In the escaped row the space (byte 0x20) becomes %20 and the comma (0x2c) becomes %2c, while
// slashes stay; a bare comma would end the path in a D-Bus address. The relative row puts a file
// at exactly that relative path, so its empty result comes from the path's form and not from a
// missing file.
INSTANTIATE_TEST_SUITE_P(
    Environments, SessionBusAddressTest,
    testing::Values(BusCase{"announced",
                            {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus,guid=1f"}},
                            nullptr,
                            "unix:path=/run/user/1000/bus,guid=1f"},
                    BusCase{"announced wins over the runtime folder",
                            {{"DBUS_SESSION_BUS_ADDRESS", "unix:abstract=/tmp/dbus-x"},
                             {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                            "/run/user/1000/bus",
                            "unix:abstract=/tmp/dbus-x"},
                    BusCase{"the socket in the runtime folder",
                            {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
                            "/run/user/1000/bus",
                            "unix:path=/run/user/1000/bus"},
                    BusCase{"a runtime folder whose name needs escapes",
                            {{"XDG_RUNTIME_DIR", "/run/my user,1"}},
                            "/run/my user,1/bus",
                            "unix:path=/run/my%20user%2c1/bus"},
                    BusCase{
                        "an empty announcement is none",
                        {{"DBUS_SESSION_BUS_ADDRESS", ""}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                        "/run/user/1000/bus",
                        "unix:path=/run/user/1000/bus"},
                    BusCase{"a runtime folder without a bus",
                            {{"XDG_RUNTIME_DIR", "/run/user/1000"}},
                            nullptr,
                            std::nullopt},
                    BusCase{"a relative runtime folder is ignored",
                            {{"XDG_RUNTIME_DIR", "run/user/1000"}},
                            "run/user/1000/bus",
                            std::nullopt},
                    BusCase{"nothing at all", {}, nullptr, std::nullopt}),
    test::NameByWhat());

}  // namespace
}  // namespace rt
