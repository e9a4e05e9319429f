#include "runtime/device/network_watch.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>

#include "runtime/debug_log.h"
#include "runtime/device/route_messages.h"

namespace rt {
namespace {

// Enough for the bursts a change brings; more waits for the next frame.
constexpr int maxDatagramsPerPoll = 256;

}  // namespace

NetworkWatch::NetworkWatch() {
  const int route = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (route < 0) {
    fail("cannot open a route socket", errno);
    return;
  }
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
  if (bind(route, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    const int error = errno;
    close(route);
    fail("cannot listen for route messages", error);
    return;
  }
  socket_ = route;
}

NetworkWatch::NetworkWatch(int socket) : socket_(socket) {}

NetworkWatch::~NetworkWatch() {
  if (socket_ >= 0) close(socket_);
}

bool NetworkWatch::poll() {
  bool changed = false;
  // The kernel sends route messages a page at a time at most.
  std::array<std::byte, 8192> buffer;
  for (int read = 0; socket_ >= 0 && read < maxDatagramsPerPoll; ++read) {
    const ssize_t length = recv(socket_, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC);
    if (length < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      // The kernel dropped messages for want of room: something changed.
      if (errno == ENOBUFS) {
        changed = true;
        continue;
      }
      fail("the route socket failed", errno);
      break;
    }
    if (length == 0) break;
    // A datagram larger than the buffer cannot be read whole; it surely tells of a change.
    if (static_cast<size_t>(length) > buffer.size()) {
      changed = true;
      continue;
    }
    if (holdsNetworkChange(std::span(buffer.data(), static_cast<size_t>(length)))) changed = true;
  }
  return changed;
}

void NetworkWatch::fail(const char* what, int error) {
  debugLog(std::string("[runtime] device: ") + what + " (" + std::strerror(error) +
           "); network changes go unnoticed");
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
}

}  // namespace rt
