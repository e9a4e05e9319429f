#pragma once

#include "runtime/device/network_changes.h"

namespace rt {

// Watches the device's network through the kernel's route messages (a netlink route socket
// listening for links and IPv4 and IPv6 addresses). Reads only what is already there, so a
// poll in each frame costs next to nothing. A socket that cannot be opened or fails later is
// logged once, and the watch stays quiet from then on.
class NetworkWatch final : public NetworkChanges {
 public:
  // Opens the route socket.
  NetworkWatch();
  // Takes over `socket`, an open datagram socket that delivers route messages (tests hand one
  // end of a socket pair); -1 gives a quiet watch.
  explicit NetworkWatch(int socket);
  ~NetworkWatch() override;
  NetworkWatch(const NetworkWatch&) = delete;
  NetworkWatch& operator=(const NetworkWatch&) = delete;

  bool poll() override;

  // Whether the socket is open; false once it failed.
  bool watching() const { return socket_ >= 0; }

 private:
  void fail(const char* what, int error);

  int socket_ = -1;
};

}  // namespace rt
