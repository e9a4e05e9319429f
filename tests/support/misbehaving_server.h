#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace rt::test {

// The ways a server can fail a client, each as it looks on the wire.
enum class Misbehaviour {
  None,                 // every request gets its good answer
  Refuse,               // nothing listens on the port: a connection is refused
  StallBeforeHeaders,   // reads the request and never answers
  StallAfterHeaders,    // sends the good answer's status and headers, then nothing
  Trickle,              // sends the good answer a byte a second
  Garbage,              // sends bytes that are no HTTP at all, then closes
  GigabytesDeclared,    // declares 4 GiB and streams them
  GigabytesUndeclared,  // streams chunks without end, no length declared
  CloseMidBody,         // sends half the good body of the length it declared, then closes
  Bloated,              // sends the good body over and over, a megabyte of it, length declared
  RedirectLoop,         // answers 301 to the very address asked
  ServerError,          // answers 500
};

std::string_view nameOf(Misbehaviour misbehaviour);

// An HTTP/1.1 server on 127.0.0.1 made of raw sockets, so that it can fail in every way a real
// one can: it stalls, trickles, lies about lengths, streams without end and closes at will, as
// set by misbehave(). It runs on threads of the test (one listening, one per connection) and
// never holds a streamed answer in memory. One request per connection.
class MisbehavingServer {
 public:
  // A good answer.
  struct Answer {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
  };
  // The good answer to a request's target (its path and query).
  using Answers = std::function<Answer(const std::string& target)>;

  explicit MisbehavingServer(Answers answers);
  ~MisbehavingServer();
  MisbehavingServer(const MisbehavingServer&) = delete;
  MisbehavingServer& operator=(const MisbehavingServer&) = delete;

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string url(std::string_view path = "") const;

  // How every request from now on is answered, or only those whose target starts with
  // `under` ("/images/"): the others get their good answers. A connection already answering
  // keeps its way. Refuse closes the port for all, and any other way opens it again.
  void misbehave(Misbehaviour how, std::string under = "/");
  Misbehaviour misbehaviour() const { return how_; }

  // The targets of the requests read so far, in order.
  std::vector<std::string> targets() const;
  std::size_t requests() const;
  // Bytes sent of streamed answers (the gigabytes), to tell that the client stopped them.
  std::size_t streamedBytes() const { return streamed_; }

 private:
  bool listen();
  void closeListener();
  void acceptLoop();
  void serve(int connection);

  Answers answers_;
  int port_ = 0;
  std::atomic<int> listener_{-1};
  std::atomic<Misbehaviour> how_{Misbehaviour::None};
  std::string under_ = "/";  // under the mutex
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> streamed_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
  std::thread acceptor_;
  std::vector<std::thread> connections_;
};

}  // namespace rt::test
