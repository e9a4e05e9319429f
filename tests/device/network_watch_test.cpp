/*
 * Checks when route netlink traffic counts as a network change. Three builders make raw datagrams;
 * the parameterized cases hand them straight to holdsNetworkChange, while AdoptedSocketTest sends
 * them through a socket pair to a NetworkWatch and looks at what poll tells. Further tests give
 * the watch a descriptor that cannot work, none at all, or the kernel's own socket, and drive
 * ManualNetworkWatch by hand through the NetworkChanges interface. A change is told by one poll
 * and gone at the next, however many messages made it.
 */
#include "runtime/device/network_watch.h"

#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "runtime/debug_log.h"
#include "runtime/device/manual_network_watch.h"
#include "runtime/device/route_messages.h"
#include "tests/support/case_name.h"

namespace rt {
namespace {

// One route message of `type` with `payload` bytes after its header, padded as the kernel pads.
std::vector<std::byte> message(std::uint16_t type, size_t payload = 16) {
  nlmsghdr header{};
  // The length field leaves out the padding that the buffer includes: a payload of 3 gives length
  // 19 in 20 bytes. Messages put together by joined rely on this, since the next header must start
  // on a 4-byte boundary.
  header.nlmsg_len = static_cast<std::uint32_t>(NLMSG_LENGTH(payload));
  header.nlmsg_type = type;
  std::vector<std::byte> bytes(NLMSG_SPACE(payload));
  std::memcpy(bytes.data(), &header, sizeof header);
  return bytes;
}

std::vector<std::byte> joined(std::vector<std::vector<std::byte>> parts) {
  std::vector<std::byte> all;
  for (const auto& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Overwrites nlmsg_len, the first field of the first header, in its own copy of the bytes; `bytes`
// must hold at least four.
std::vector<std::byte> withLength(std::vector<std::byte> bytes, std::uint32_t length) {
  std::memcpy(bytes.data(), &length, sizeof length);
  return bytes;
}

struct DatagramCase {
  const char* what;
  std::vector<std::byte> datagram;
  bool change;

  friend void PrintTo(const DatagramCase& c, std::ostream* out) { *out << c.what; }
};

class RouteMessagesTest : public testing::TestWithParam<DatagramCase> {};

TEST_P(RouteMessagesTest, TellsChangesApart) {
  EXPECT_EQ(holdsNetworkChange(GetParam().datagram), GetParam().change) << GetParam().what;
}

// The damaged lengths are set on 32-byte messages: 4096 runs past the buffer, and 4 is less than
// the 16-byte header. A bad length also ends the walk, so the address message behind the length of
// 2 is not reached and the answer stays false.
INSTANTIATE_TEST_SUITE_P(
    Datagrams, RouteMessagesTest,
    testing::Values(
        DatagramCase{"new link", message(RTM_NEWLINK), true},
        DatagramCase{"link gone", message(RTM_DELLINK), true},
        DatagramCase{"new address", message(RTM_NEWADDR), true},
        DatagramCase{"address gone", message(RTM_DELADDR), true},
        DatagramCase{"a route is no change", message(RTM_NEWROUTE), false},
        DatagramCase{"end of a dump", message(NLMSG_DONE, 4), false},
        DatagramCase{"change after other messages",
                     joined({message(NLMSG_NOOP, 3), message(RTM_NEWROUTE), message(RTM_NEWADDR)}),
                     true},
        DatagramCase{"empty", {}, false},
        DatagramCase{"shorter than a header", std::vector<std::byte>(8), false},
        DatagramCase{"length past the end", withLength(message(RTM_NEWLINK), 4096), false},
        DatagramCase{"length inside the header", withLength(message(RTM_NEWLINK), 4), false},
        DatagramCase{"broken message before a change",
                     joined({withLength(message(NLMSG_NOOP), 2), message(RTM_NEWADDR)}), false}),
    test::NameByWhat());

// A NetworkWatch over one end of a socket pair, the other end standing in for the kernel.
class AdoptedSocketTest : public testing::Test {
 protected:
  AdoptedSocketTest() {
    // A blocking socket: the watch must not wait on it all the same. Should it wait, the alarm
    // ends the run rather than let it hang.
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_DGRAM, 0, ends_), 0);
    alarm(60);
  }
  // Closes only the sending end, since each test of this fixture hands ends_[0] to its
  // NetworkWatch.
  ~AdoptedSocketTest() override {
    alarm(0);
    close(ends_[1]);
  }

  void send(const std::vector<std::byte>& datagram) {
    ASSERT_EQ(::send(ends_[1], datagram.data(), datagram.size(), 0),
              static_cast<ssize_t>(datagram.size()));
  }

  int ends_[2] = {-1, -1};
};

TEST_F(AdoptedSocketTest, ManyMessagesMakeOneChange) {
  NetworkWatch watch(ends_[0]);
  EXPECT_FALSE(watch.poll());
  send(message(RTM_NEWLINK));
  send(message(RTM_NEWADDR));
  send(message(RTM_DELADDR));
  EXPECT_TRUE(watch.poll());
  EXPECT_FALSE(watch.poll());
  EXPECT_TRUE(watch.watching());
}

TEST_F(AdoptedSocketTest, OtherMessagesMakeNoChange) {
  NetworkWatch watch(ends_[0]);
  send(message(RTM_NEWROUTE));
  send(message(NLMSG_DONE, 4));
  send(std::vector<std::byte>(3));
  EXPECT_FALSE(watch.poll());
}

TEST_F(AdoptedSocketTest, ADatagramTooLargeToReadCountsAsAChange) {
  NetworkWatch watch(ends_[0]);
  // Messages of 16016 and 32 bytes make a datagram of 16048. Both are plain routes, so a true
  // answer can come only from the size.
  send(joined({message(RTM_NEWROUTE, 16000), message(RTM_NEWROUTE)}));
  EXPECT_TRUE(watch.poll());
  EXPECT_FALSE(watch.poll());
}

TEST(NetworkWatch, AFailingSocketIsLoggedOnceAndGoesQuiet) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  // With a byte waiting in the pipe, the failure comes from the kind of descriptor and not from
  // there being nothing to read.
  ASSERT_EQ(write(pipeEnds[1], "x", 1), 1);
  NetworkWatch watch(pipeEnds[0]);  // not a socket: reading it fails
  LogCapture log;
  EXPECT_FALSE(watch.poll());
  EXPECT_FALSE(watch.poll());
  EXPECT_FALSE(watch.watching());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("[runtime] device: the route socket failed"));
  close(pipeEnds[1]);
}

TEST(NetworkWatch, WithoutASocketStaysQuiet) {
  NetworkWatch watch(-1);
  LogCapture log;
  EXPECT_FALSE(watch.poll());
  EXPECT_TRUE(log.lines().empty());
}

// A real change cannot be made here: the watch opens, and a poll comes back at once.
TEST(NetworkWatch, PollsTheKernelWithoutWaiting) {
  // Capturing starts before the watch opens, so that a line logged by its constructor is seen too.
  LogCapture log;
  NetworkWatch watch;
  if (!watch.watching()) {
    EXPECT_TRUE(log.contains("network changes go unnoticed"));
    GTEST_SKIP() << "no route socket here";
  }
  EXPECT_TRUE(log.lines().empty());
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(watch.poll());
}

TEST(ManualNetworkWatch, TellsAnAnnouncedChangeOnce) {
  ManualNetworkWatch watch;
  NetworkChanges& changes = watch;
  EXPECT_FALSE(changes.poll());
  // Two announcements before a poll merge into one change, as several messages do on a real
  // socket.
  watch.announce();
  watch.announce();
  EXPECT_TRUE(changes.poll());
  EXPECT_FALSE(changes.poll());
  watch.announce();
  EXPECT_TRUE(changes.poll());
}

}  // namespace
}  // namespace rt
