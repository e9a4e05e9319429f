#include "runtime/device/route_messages.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>

#include <cstring>

namespace rt {

bool holdsNetworkChange(std::span<const std::byte> datagram) {
  // Headers are copied out, as the datagram need not be aligned for them.
  size_t at = 0;
  while (datagram.size() - at >= sizeof(nlmsghdr)) {
    nlmsghdr header;
    std::memcpy(&header, datagram.data() + at, sizeof header);
    if (header.nlmsg_len < sizeof(nlmsghdr) || header.nlmsg_len > datagram.size() - at) {
      return false;
    }
    switch (header.nlmsg_type) {
      case RTM_NEWLINK:
      case RTM_DELLINK:
      case RTM_NEWADDR:
      case RTM_DELADDR:
        return true;
      default:
        break;
    }
    at += NLMSG_ALIGN(header.nlmsg_len);
    if (at >= datagram.size()) break;
  }
  return false;
}

}  // namespace rt
