#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace com::kalvoran::test {

// How the fake server answers a route's requests.
struct Answer {
  enum class Way {
    Json,     // 200 with `body`
    Error,    // HTTP 500
    Hold,     // no answer until the server stops: the client's timeout ends it
    Trickle,  // 200 with `body`, a byte every 200 ms
  };
  Way way = Way::Json;
  std::string body = R"({"success":true})";
};

// The maker's cross-promotion server, played on 127.0.0.1 from a thread of the test: it
// answers each route ("getAuth/index", ...) as told and keeps every request as it arrived;
// it also serves the images it was given under "images/uploads/".
class FakeCrosspromoServer {
 public:
  struct Request {
    std::string method;
    std::string target;  // the raw path and query, as received
    std::string body;    // the raw POST body
    std::string contentType;
  };

  FakeCrosspromoServer() {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
      serve(request, response);
    };
    server_.Get("/index.php", handle);
    server_.Post("/index.php", handle);
    server_.Get("/images/uploads/(.*)",
                [this](const httplib::Request& request, httplib::Response& response) {
                  serveImage(request, response);
                });
    server_.set_keep_alive_timeout(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~FakeCrosspromoServer() { stop(); }
  FakeCrosspromoServer(const FakeCrosspromoServer&) = delete;
  FakeCrosspromoServer& operator=(const FakeCrosspromoServer&) = delete;

  bool running() const { return port_ > 0 && server_.is_running(); }
  // The server's address, under which the client takes its two paths.
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // From now on the server is gone: a request finds its port closed.
  void stop() {
    released_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  // How `route` is answered from now on (default: {"success":true}).
  void answer(const std::string& route, Answer how) {
    std::lock_guard lock(mutex_);
    answers_[route] = std::move(how);
  }
  // The bytes of the image `name` under the image base from now on; an image never given is
  // not found (HTTP 404).
  void image(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(mutex_);
    images_[name] = std::string(bytes.begin(), bytes.end());
  }
  // Every request to the API so far, in the order they arrived.
  std::vector<Request> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // The targets of the requests so far.
  std::vector<std::string> targets() const {
    std::vector<std::string> all;
    for (const auto& request : requests())
      all.push_back(request.target);
    return all;
  }

 private:
  void serve(const httplib::Request& request, httplib::Response& response) {
    Answer how;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(
          {request.method, request.target, request.body, request.get_header_value("Content-Type")});
      const std::string route = routeOf(request.target);
      if (const auto found = answers_.find(route); found != answers_.end()) how = found->second;
    }
    switch (how.way) {
      case Answer::Way::Json:
        response.set_content(how.body, "application/json");
        return;
      case Answer::Way::Error:
        response.status = 500;
        response.set_content("the server fell over", "text/plain");
        return;
      case Answer::Way::Hold:
        for (int i = 0; i < 1000 && !released_; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        response.set_content(how.body, "application/json");
        return;
      case Answer::Way::Trickle:
        response.set_chunked_content_provider(
            "application/json",
            [this, body = how.body](std::size_t offset, httplib::DataSink& sink) {
              if (offset >= body.size() || released_) {
                sink.done();
                return true;
              }
              std::this_thread::sleep_for(std::chrono::milliseconds(200));
              sink.write(body.data() + offset, 1);
              return true;
            });
        return;
    }
  }

  void serveImage(const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    const auto found = images_.find(request.matches[1].str());
    if (found == images_.end()) {
      response.status = 404;
      response.set_content("no such image", "text/plain");
      return;
    }
    response.set_content(found->second, "image/png");
  }

  // "getAuth/index" of "/index.php?r=getAuth/index&key=...".
  static std::string routeOf(const std::string& target) {
    const auto r = target.find("?r=");
    if (r == std::string::npos) return {};
    const auto end = target.find('&', r);
    return target.substr(r + 3, end == std::string::npos ? std::string::npos : end - r - 3);
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> released_ = false;
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, std::string> images_;
  std::vector<Request> requests_;
};

}  // namespace com::kalvoran::test
