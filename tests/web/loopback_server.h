#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// A real HTTP server on 127.0.0.1, on a free port it picks itself, serving from a background
// thread of the test. It plays the cross-promotion server and the icon host, and remembers what
// it was sent.
class LoopbackServer {
 public:
  // What the server was sent, as it understood it.
  struct Received {
    std::string target;                              // the raw path and query
    std::multimap<std::string, std::string> params;  // query or form pairs, decoded
    std::string body;                                // the raw POST body
    std::string contentType;
  };

  LoopbackServer() {
    addRoutes();
    server_.set_keep_alive_timeout(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket listens from the bind on; this only makes sure the loop has started.
    for (int i = 0; i < 500 && !server_.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  ~LoopbackServer() {
    releaseSlow_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool running() const { return port_ > 0 && server_.is_running(); }
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // How many requests reached a route.
  int hits() const { return hits_; }
  Received last() const {
    std::lock_guard lock(mutex_);
    return last_;
  }

  static constexpr const char* kText = "hello, kitchen";

  // Every byte value, so a binary answer that is cut at a NUL or re-encoded shows.
  static std::string allBytes() {
    std::string bytes;
    for (int round = 0; round < 4; ++round) {
      for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    }
    return bytes;
  }

 private:
  void record(const httplib::Request& request) {
    std::lock_guard lock(mutex_);
    last_.target = request.target;
    last_.params.clear();
    last_.params.insert(request.params.begin(), request.params.end());
    last_.body = request.body;
    last_.contentType = request.get_header_value("Content-Type");
    ++hits_;
  }

  static std::size_t count(const httplib::Request& request) {
    return std::stoul(request.get_param_value("n"));
  }

  void addRoutes() {
    server_.Get("/text", [this](const httplib::Request& request, httplib::Response& response) {
      record(request);
      response.set_content(kText, "text/plain");
    });
    // Answers with what it was sent; /index.php stands for an API base with "?r=".
    const auto echo = [this](const httplib::Request& request, httplib::Response& response) {
      record(request);
      response.set_content("echo", "text/plain");
    };
    server_.Get("/echo", echo);
    server_.Get("/index.php", echo);
    server_.Post("/form", echo);
    server_.Get("/missing", [this](const httplib::Request& request, httplib::Response& response) {
      record(request);
      response.status = 404;
      response.set_content("no such page", "text/plain");
    });
    server_.Post("/missing", [this](const httplib::Request& request, httplib::Response& response) {
      record(request);
      response.status = 404;
      response.set_content("no such page", "text/plain");
    });
    // Answers only when the test ends (or after 10 s), far past a test's small timeout.
    server_.Get("/slow", [this](const httplib::Request& request, httplib::Response& response) {
      record(request);
      for (int i = 0; i < 1000 && !releaseSlow_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      response.set_content("late", "text/plain");
    });
    // n bytes with their length declared (binary, so never compressed on the way).
    server_.Get("/sized", [this](const httplib::Request& request, httplib::Response& response) {
      record(request);
      response.set_content(std::string(count(request), 'a'), "application/octet-stream");
    });
    // n bytes in chunks, with no length declared up front.
    server_.Get("/streamed", [this](const httplib::Request& request, httplib::Response& response) {
      record(request);
      const std::size_t total = count(request);
      response.set_chunked_content_provider(
          "application/octet-stream", [total](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= total) {
              sink.done();
              return true;
            }
            const std::string chunk(std::min<std::size_t>(total - offset, 700), 'b');
            return sink.write(chunk.data(), chunk.size());
          });
    });
    server_.Get("/bytes", [this](const httplib::Request& request, httplib::Response& response) {
      record(request);
      response.set_content(allBytes(), "image/png");
    });
    server_.Get("/redirect", [this](const httplib::Request& request, httplib::Response& response) {
      record(request);
      response.set_redirect(request.get_param_value("to"));
    });
    server_.Get("/loop", [this](const httplib::Request& request, httplib::Response& response) {
      record(request);
      response.set_redirect("/loop");
    });
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  std::atomic<int> hits_{0};
  std::atomic<bool> releaseSlow_{false};
  mutable std::mutex mutex_;
  Received last_;
};
