/*
 * Checks how requests fail: the words in the failure, the status and body that come with it, and
 * the line that is logged. The failures come from an HTTP error, a refused connection, the
 * client's bounds on time, size and redirects, and addresses turned down before any connection is
 * made. Small fixtures derived from WebTest tighten one bound each, so that it is reached quickly.
 * As with a success, the result arrives through the callback during a poll.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>

#include "runtime/debug_log.h"
#include "runtime/web/web_client.h"
#include "tests/support/case_name.h"
#include "tests/web/web_fixture.h"

namespace {

using Failures = WebTest;

TEST_F(Failures, AnHttpErrorFailsWithItsStatusAndKeepsTheBody) {
  rt::LogCapture log;
  const rt::WebResult result = fetch(server.url("/missing?device=SECRET42"));
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.status, 404);
  EXPECT_EQ(result.failure, "HTTP 404");
  EXPECT_EQ(result.body, "no such page");
  ASSERT_EQ(log.lines().size(), 1u);
  // The whole line is compared, and it is the only one: the address is logged without its query,
  // so the device value stays out of the log.
  EXPECT_EQ(log.lines()[0], "[runtime] web: GET " + server.url("/missing") + " failed: HTTP 404");
}

TEST_F(Failures, TheLogNeverShowsAPostBody) {
  rt::LogCapture log;
  std::optional<rt::WebResult> result;
  // The value travels in the body, which the exact comparison below shows is left out of the log
  // line.
  client.post(server.url("/missing"), {{"device", "SECRET42"}},
              [&](rt::WebResult r) { result = std::move(r); });
  ASSERT_TRUE(runUntil(client, [&] { return result.has_value(); }));
  EXPECT_EQ(result->failure, "HTTP 404");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "[runtime] web: POST " + server.url("/missing") + " failed: HTTP 404");
}

// A port on loopback that is taken but not listening, so a connection there is refused.
class DeafPort {
 public:
  // The port is left at 0, so the system picks a free one and getsockname reads it back. Since
  // listen() is never called, connections to it are refused. If either call fails, port_ stays 0,
  // which the test checks before using it.
  DeafPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
  }
  ~DeafPort() { ::close(socket_); }
  // The destructor closes the socket, so a copy would close the same descriptor twice.
  DeafPort(const DeafPort&) = delete;
  DeafPort& operator=(const DeafPort&) = delete;

  int port() const { return port_; }

 private:
  int socket_;
  int port_ = 0;
};

TEST_F(Failures, ARefusedConnectionFails) {
  // Must live until the fetch is over: it holds the port, so no other program can start listening
  // there meanwhile.
  const DeafPort deaf;
  ASSERT_NE(deaf.port(), 0);
  rt::LogCapture log;
  const std::string url = "http://127.0.0.1:" + std::to_string(deaf.port()) + "/text";
  const rt::WebResult result = fetch(url);
  EXPECT_EQ(result.failure, "refused");
  // No HTTP answer came at all, so there is no status to report.
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(log.contains("[runtime] web: GET " + url + " failed: refused"));
}

class SlowServer : public WebTest {
 protected:
  // Bounds not named here keep their defaults. 300 ms leaves room for a few immediate polls before
  // the timeout, yet keeps the test short.
  SlowServer() : WebTest({.totalTimeoutMs = 300}) {}
};

TEST_F(SlowServer, TimesOutWithoutHoldingTheLoop) {
  rt::LogCapture log;
  std::optional<rt::WebResult> result;
  client.get(server.url("/slow"), [&](rt::WebResult r) { result = std::move(r); });
  // The server is still sitting on the request: each poll comes back without an answer.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(client.poll(), 0u);
    EXPECT_FALSE(result);
    EXPECT_EQ(client.pending(), 1u);
  }
  ASSERT_TRUE(runUntil(client, [&] { return result.has_value(); }));
  EXPECT_EQ(result->failure, "timed out");
  EXPECT_TRUE(result->body.empty());
  EXPECT_TRUE(log.contains("[runtime] web: GET " + server.url("/slow") + " failed: timed out"));
}

class SmallCap : public WebTest {
 protected:
  SmallCap() : WebTest({.maxAnswerBytes = 1000}) {}
};

// One answer size and whether it fits under the cap of 1000 bytes.
struct SizeCase {
  const char* path;  // "/sized" declares its length; "/streamed" does not
  std::size_t bytes;
  bool ok;
};

class AnswerSize : public SmallCap, public testing::WithParamInterface<SizeCase> {};

TEST_P(AnswerSize, PassingTheCapFails) {
  const SizeCase& c = GetParam();
  const rt::WebResult result =
      fetch(server.url(std::string(c.path) + "?n=" + std::to_string(c.bytes)));
  if (c.ok) {
    EXPECT_TRUE(result.ok()) << result.failure;
    EXPECT_EQ(result.body.size(), c.bytes);
  } else {
    // The message names the cap, not the size of the answer. What had arrived is dropped, so a
    // caller cannot take a cut body for a whole one.
    EXPECT_EQ(result.failure, "answer over 1000 bytes");
    EXPECT_TRUE(result.body.empty()) << "kept " << result.body.size() << " bytes";
  }
}

// 1000 and 1001 sit on either side of the cap for both paths. An undeclared length can only be
// caught by counting bytes as they arrive, so both ways need their own cases.
INSTANTIATE_TEST_SUITE_P(
    Table, AnswerSize,
    testing::Values(SizeCase{"/sized", 1000, true}, SizeCase{"/sized", 1001, false},
                    SizeCase{"/sized", 5'000'000, false}, SizeCase{"/streamed", 1000, true},
                    SizeCase{"/streamed", 1001, false}, SizeCase{"/streamed", 50'000'000, false}),
    [](const testing::TestParamInfo<SizeCase>& info) {
      // Test names may hold only letters, digits and underscores, so the leading slash is skipped:
      // "/sized" with 1001 becomes sized_1001_bytes.
      return std::string(info.param.path + 1) + "_" + std::to_string(info.param.bytes) + "_bytes";
    });

// Addresses refused before anything touches the disk or the network.
struct AddressCase {
  std::string url;  // "PORT" stands for the loopback server's port
  const char* failure;

  // Lets the test library print a failing case as its address.
  friend std::ostream& operator<<(std::ostream& out, const AddressCase& c) { return out << c.url; }
};

class RefusedAddress : public WebTest, public testing::WithParamInterface<AddressCase> {};

TEST_P(RefusedAddress, FailsFromPollWithoutARequest) {
  std::string url = GetParam().url;
  // The real port goes in so that a request sent by mistake would reach the server and show up in
  // its hits. Addresses without the marker are used as they are.
  if (const auto at = url.find("PORT"); at != std::string::npos) {
    url.replace(at, 4, std::to_string(server.port()));
  }
  rt::LogCapture log;
  std::optional<rt::WebResult> result;
  client.get(url, [&](rt::WebResult r) { result = std::move(r); });
  EXPECT_FALSE(result) << "called back from inside get()";
  EXPECT_EQ(client.pending(), 1u);
  client.wait(5000);  // returns at once: the answer is already there
  // The refusal is one callback, so poll returns 1.
  EXPECT_EQ(client.poll(), 1u);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->failure, GetParam().failure);
  EXPECT_EQ(result->status, 0);
  EXPECT_EQ(server.hits(), 0);
  EXPECT_TRUE(log.contains("[runtime] web: GET ")) << (log.lines().empty() ? "" : log.lines()[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedAddress,
    testing::Values(AddressCase{"file:///etc/passwd", "unsupported address"},
                    AddressCase{"ftp://127.0.0.1:PORT/text", "unsupported address"},
                    AddressCase{"FILE:///etc/hostname", "unsupported address"},
                    AddressCase{"gopher://127.0.0.1:PORT/text", "unsupported address"},
                    AddressCase{"javascript:alert(1)", "unsupported address"},
                    AddressCase{"localhost:PORT/text", "unsupported address"},
                    AddressCase{"127.0.0.1:PORT/text", "malformed address"},
                    AddressCase{"//127.0.0.1:PORT/text", "malformed address"},
                    AddressCase{"http://", "malformed address"},
                    AddressCase{"http://127.0.0.1:PORT/a b", "malformed address"},
                    AddressCase{"", "malformed address"},
                    AddressCase{std::string("http://127.0.0.1:PORT/text\0x", 28),
                                "malformed address"}),
    [](const testing::TestParamInfo<AddressCase>& info) {
      return rt::test::caseName(info.index, info.param.url);
    });

class Redirects : public WebTest {
 protected:
  Redirects() : WebTest({.maxRedirects = 3}) {}
};

// The scheme rule holds for the target of a redirect as well as for the address first asked for,
// and gives the same failure text.
TEST_F(Redirects, OnlyToHttpAndOnlyAFew) {
  const struct {
    std::string path;
    const char* failure;
  } cases[] = {
      {"/redirect?to=file:///etc/passwd", "unsupported address"},
      {"/redirect?to=ftp://127.0.0.1:" + std::to_string(server.port()) + "/text",
       "unsupported address"},
      {"/loop", "too many redirects"},
  };
  for (const auto& c : cases) {
    const rt::WebResult result = fetch(server.url(c.path));
    EXPECT_EQ(result.failure, c.failure) << c.path;
  }
}

}  // namespace
