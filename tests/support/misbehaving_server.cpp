/*
 * Accepts loopback connections on one thread and gives each its own thread, which reads a single
 * request head, fetches the good answer for its target and sends that answer whole or spoiled in
 * the chosen way. The mutex guards the chosen way, its path prefix, the recorded targets and the
 * list of connection threads. Blocking calls are cut into short slices so that each loop soon
 * notices the stopping flag. The destructor relies on that when it joins the threads.
 */
#include "tests/support/misbehaving_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace rt::test {
namespace {

using namespace std::chrono_literals;

// Divides the 4 GiB below exactly (65536 blocks), so the declared stream ends on the very byte its
// Content-Length promised. A size that does not divide it would overrun the declared length.
constexpr std::size_t kStreamBlock = 64 * 1024;
constexpr std::uint64_t kGigabytes = 4ULL << 30;
// However long a client keeps reading, an endless stream ends here.
constexpr std::uint64_t kMostStreamed = 8ULL << 30;
// Tested before each read, so a head may pass this by up to one 4096-byte buffer before it is
// given up.
constexpr std::size_t kLongestHead = 64 * 1024;
constexpr std::size_t kBloatedBytes = 1024 * 1024;

std::string reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// `length` is a whole header line, or several joined by CRLF, and not a number: it may be a
// Content-Length, a Transfer-Encoding, or a Location followed by a Content-Length. It must not end
// in CRLF itself, since that would close the head before the Connection header. An empty content
// type leaves its header out.
std::string head(int status, std::string_view contentType, std::string_view length) {
  std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
  if (!contentType.empty()) text += "Content-Type: " + std::string(contentType) + "\r\n";
  text += std::string(length) + "\r\nConnection: close\r\n\r\n";
  return text;
}

std::string lengthHeader(std::uint64_t bytes) {
  return "Content-Length: " + std::to_string(bytes);
}

// Bytes that no HTTP client can take for an answer: no status line, NULs, high bytes.
std::string garbage() {
  std::string bytes;
  // A fixed start makes the bytes the same on every call, so a failing test can be repeated. The
  // unsigned state wraps by design, and the top byte is taken because the low bits of such a
  // generator repeat after short cycles.
  std::uint32_t state = 0x2545F491;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1664525 + 1013904223;
    bytes += static_cast<char>(state >> 24);
  }
  // Guarantees that the answer cannot begin with "HTTP/", whatever the generator yields.
  bytes[0] = '\x00';
  return bytes;
}

// Owns one accepted socket: every way out of serve() closes it through the destructor. It keeps a
// reference to the server's stopping flag, so the server must outlive it, which it does by joining
// its connection threads before it goes.
class Connection {
 public:
  Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {
    // 100 ms for each blocking send and receive. Without it a silent client would hold the thread
    // inside the call, and the stopping flag would never be looked at.
    timeval slice{.tv_sec = 0, .tv_usec = 100'000};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &slice, sizeof slice);
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &slice, sizeof slice);
  }
  ~Connection() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int fd() const { return fd_; }

  // The request's head (up to the blank line); empty when the client went or never finished.
  std::string readHead() {
    std::string text;
    char buffer[4096];
    // An overall limit, because a client sending a byte now and then would never run into the
    // receive timeout.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (text.find("\r\n\r\n") == std::string::npos) {
      if (stopping_ || text.size() > kLongestHead || std::chrono::steady_clock::now() > giveUp)
        return {};
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got == 0) return {};
      if (got < 0) {
        // A slice that ran out or a signal is no failure: go round again and look at the flag and
        // the deadline.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        return {};
      }
      text.append(buffer, static_cast<std::size_t>(got));
    }
    // May hold bytes after the blank line too; serve() reads only the first line.
    return text;
  }

  // Sends all of `bytes`; false once the client is gone or the server stops.
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      if (stopping_) return false;
      // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could
      // end the whole test process.
      const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        return false;
      }
      // The socket may take only a part: if 20000 of 65536 bytes went, the next turn offers the
      // remaining 45536.
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // Waits `span` unless the client closes first; whether it is still there.
  bool waitFor(std::chrono::milliseconds span) {
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
      if (stopping_) return false;
      pollfd one{.fd = fd_, .events = POLLIN, .revents = 0};
      if (::poll(&one, 1, 50) > 0) {
        char buffer[512];
        // Whatever the client sends now is thrown away; the read is there to find the end of the
        // stream, where it returns 0.
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got == 0) return false;
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
      }
    }
    return true;
  }

 private:
  int fd_;
  const std::atomic<bool>& stopping_;
};

}  // namespace

std::string_view nameOf(Misbehaviour misbehaviour) {
  switch (misbehaviour) {
    case Misbehaviour::None:
      return "None";
    case Misbehaviour::Refuse:
      return "Refuse";
    case Misbehaviour::StallBeforeHeaders:
      return "StallBeforeHeaders";
    case Misbehaviour::StallAfterHeaders:
      return "StallAfterHeaders";
    case Misbehaviour::Trickle:
      return "Trickle";
    case Misbehaviour::Garbage:
      return "Garbage";
    case Misbehaviour::GigabytesDeclared:
      return "GigabytesDeclared";
    case Misbehaviour::GigabytesUndeclared:
      return "GigabytesUndeclared";
    case Misbehaviour::CloseMidBody:
      return "CloseMidBody";
    case Misbehaviour::Bloated:
      return "Bloated";
    case Misbehaviour::RedirectLoop:
      return "RedirectLoop";
    case Misbehaviour::ServerError:
      return "ServerError";
  }
  // Reached only by a value outside the enum. Having no default above lets the compiler warn about
  // a new enumerator without a name.
  return "?";
}

MisbehavingServer::MisbehavingServer(Answers answers) : answers_(std::move(answers)) {
  // On failure port_ stays 0, running() is false and no thread starts, which is why the destructor
  // asks whether the acceptor is joinable.
  if (!listen()) return;
  acceptor_ = std::thread([this] { acceptLoop(); });
}

MisbehavingServer::~MisbehavingServer() {
  // The order matters: only the acceptor adds to connections_, so once it is joined the list can
  // be walked without the lock. The listener is closed last, when no thread can be polling it.
  stopping_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  for (auto& connection : connections_)
    connection.join();
  closeListener();
}

std::string MisbehavingServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// The first call binds port 0 and the system picks a free one. Later calls bind that same port, so
// addresses already given out by url() work again after Refuse. Callers hold the mutex, except the
// constructor, which runs before there is another thread.
bool MisbehavingServer::listen() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Lets the port be bound again while old connections on it still linger in TIME_WAIT.
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port_));
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 64) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return false;
  }
  port_ = ntohs(address.sin_port);
  listener_ = fd;
  return true;
}

void MisbehavingServer::closeListener() {
  // Swapping in -1 makes a second call do nothing, so a descriptor number that has since been
  // reused is never closed by mistake.
  const int fd = listener_.exchange(-1);
  if (fd >= 0) ::close(fd);
}

void MisbehavingServer::misbehave(Misbehaviour how, std::string under) {
  // The listener is opened and closed here, between polls of the accepting thread, which only
  // ever polls it for a short slice under the same lock.
  std::lock_guard lock(mutex_);
  // Set together under the lock, so serve() cannot pair a new way with an old prefix.
  how_ = how;
  under_ = std::move(under);
  if (how == Misbehaviour::Refuse) {
    closeListener();
  } else if (listener_ < 0) {
    listen();
  }
}

void MisbehavingServer::acceptLoop() {
  while (!stopping_) {
    int accepted = -1;
    {
      // Held through the poll and the accept, so misbehave() cannot close the descriptor in
      // between; it waits for at most about one 20 ms slice.
      std::lock_guard lock(mutex_);
      const int fd = listener_;
      if (fd >= 0) {
        pollfd one{.fd = fd, .events = POLLIN, .revents = 0};
        if (::poll(&one, 1, 20) > 0) accepted = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
      }
      if (accepted >= 0) connections_.emplace_back([this, accepted] { serve(accepted); });
    }
    // Sleeps outside the lock, which gives misbehave(), serve() and the readers a chance to take
    // it, and keeps the loop from spinning while the port is closed.
    if (accepted < 0) std::this_thread::sleep_for(5ms);
  }
}

std::vector<std::string> MisbehavingServer::targets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

std::size_t MisbehavingServer::requests() const {
  std::lock_guard lock(mutex_);
  return targets_.size();
}

void MisbehavingServer::serve(int fd) {
  Connection connection(fd, stopping_);
  const std::string request = connection.readHead();
  if (request.empty()) return;
  const auto firstSpace = request.find(' ');
  const auto secondSpace = request.find(' ', firstSpace + 1);
  if (firstSpace == std::string::npos || secondSpace == std::string::npos) return;
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters from position 4 give "/a".
  const std::string target = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  Misbehaviour how = Misbehaviour::None;
  {
    std::lock_guard lock(mutex_);
    // Recorded before any answer, so requests that stall or fail count too. The way is read here
    // once, so a later misbehave() leaves this connection alone.
    targets_.push_back(target);
    if (target.starts_with(under_)) how = how_;
  }
  // Called without the lock and on the connection's own thread, so the function given must bear
  // several calls at once.
  const Answer good = answers_(target);
  switch (how) {
    case Misbehaviour::None:
    case Misbehaviour::Refuse:  // a connection from before the port closed
      connection.send(head(good.status, good.contentType, lengthHeader(good.body.size())) +
                      good.body);
      return;
    case Misbehaviour::StallBeforeHeaders:
      // The second is only a slice: the stall lasts until the client leaves or the server stops.
      while (connection.waitFor(1s)) {
      }
      return;
    case Misbehaviour::StallAfterHeaders:
      if (!connection.send(head(good.status, good.contentType, lengthHeader(good.body.size()))))
        return;
      while (connection.waitFor(1s)) {
      }
      return;
    case Misbehaviour::Trickle:
      if (!connection.send(head(good.status, good.contentType, lengthHeader(good.body.size()))))
        return;
      for (const char byte : good.body) {
        if (!connection.send(std::string_view(&byte, 1)) || !connection.waitFor(1s)) return;
      }
      return;
    case Misbehaviour::Garbage:
      connection.send(garbage());
      return;
    case Misbehaviour::GigabytesDeclared:
    case Misbehaviour::GigabytesUndeclared: {
      const bool declared = how == Misbehaviour::GigabytesDeclared;
      if (!connection.send(head(
              200, "application/octet-stream",
              declared ? lengthHeader(kGigabytes) : std::string("Transfer-Encoding: chunked"))))
        return;
      const std::string block(kStreamBlock, 'a');
      char size[32];
      // The block's size in hexadecimal, "10000" and CRLF, as chunked coding wants before the
      // data.
      const int sizeLength = std::snprintf(size, sizeof size, "%zx\r\n", kStreamBlock);
      const std::string chunk =
          std::string(size, static_cast<std::size_t>(sizeLength)) + block + "\r\n";
      const std::string& piece = declared ? block : chunk;
      for (std::uint64_t sent = 0; sent < (declared ? kGigabytes : kMostStreamed);
           sent += kStreamBlock) {
        if (!connection.send(piece)) return;
        // Counts whole blocks handed to the socket, without the chunk framing; the client may not
        // have read them yet.
        streamed_ += kStreamBlock;
      }
      return;
    }
    case Misbehaviour::CloseMidBody:
      // A body of 5 bytes declares 5 and sends 2. The good body must not be empty, or nothing
      // would be missing.
      connection.send(head(good.status, good.contentType, lengthHeader(good.body.size())) +
                      good.body.substr(0, good.body.size() / 2));
      return;
    case Misbehaviour::Bloated: {
      // A page of HTML stays one page when repeated, so its reader pays for all of it.
      std::string body;
      // Only whole copies are added, so the size may pass the limit: a body of 300000 bytes is
      // sent four times, 1200000 in all. The "x" lets the loop end when the good body is empty.
      while (body.size() < kBloatedBytes)
        body += good.body.empty() ? std::string("x") : good.body;
      connection.send(head(good.status, good.contentType, lengthHeader(body.size())) + body);
      return;
    }
    case Misbehaviour::RedirectLoop:
      connection.send(head(301, "", "Location: " + target + "\r\n" + lengthHeader(0)));
      return;
    case Misbehaviour::ServerError:
      // The 20 is the length of the text sent after it; change both together.
      connection.send(head(500, "text/plain", lengthHeader(20)) + "the server fell over");
      return;
  }
}

}  // namespace rt::test
