// The web client against a server that fails it in every way a network can: each fault ends
// the request with its own plain reason, within the client's bounds, and keeps no cut answer.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/debug_log.h"
#include "runtime/web/web_client.h"
#include "tests/support/misbehaving_server.h"
#include "tests/web/web_loop.h"

namespace {

using rt::test::MisbehavingServer;
using rt::test::Misbehaviour;

// One way for the server to fail, and the failure text the client must report for it.
struct FaultCase {
  Misbehaviour fault;
  const char* failure;  // empty: the good answer
};

class WebFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(WebFaults, EndTheRequestWithTheirReasonAndKeepNoCutAnswer) {
  const auto [fault, failure] = GetParam();
  const std::string good = "the good answer, of a few dozen bytes";
  // The handler captures the answer text by reference, so that string is declared before the
  // server and outlives it.
  MisbehavingServer server(
      [&](const std::string&) { return MisbehavingServer::Answer{.body = good}; });
  ASSERT_TRUE(server.running());
  server.misbehave(fault);
  // Declared after the server, so it is destroyed first and closes its connections while the
  // server still exists. The total of 1500 ms ends the stalled and trickling cases long before
  // runUntil gives up at 20 seconds, and the byte cap is the number that appears in the expected
  // failure texts.
  rt::WebClient client({.connectTimeoutMs = 500,
                        .totalTimeoutMs = 1500,
                        .maxAnswerBytes = 100'000,
                        .maxRedirects = 3});
  const rt::LogCapture log;
  std::optional<rt::WebResult> result;
  client.get(server.url("/page?device=SECRET"),
             [&](rt::WebResult answer) { result = std::move(answer); });
  ASSERT_TRUE(runUntil(client, [&] { return result.has_value(); }));

  EXPECT_EQ(result->failure, failure);
  // There are three outcomes: a good answer with its full body, an HTTP error that arrived whole
  // and so keeps its body, and a broken exchange whose partial body is dropped.
  if (result->ok()) {
    EXPECT_EQ(result->body, good);
  } else if (fault == Misbehaviour::ServerError) {
    EXPECT_EQ(result->status, 500);
    EXPECT_EQ(result->body, "the server fell over") << "the server's own message is kept";
  } else {
    EXPECT_TRUE(result->body.empty()) << "kept " << result->body.size() << " bytes of a cut answer";
    // The request carried a device value in its query; the logged address must stop at /page.
    EXPECT_TRUE(log.contains("[runtime] web: GET " + server.url("/page") + " failed: " + failure))
        << (log.lines().empty() ? "(no log line)" : log.lines().back());
  }
  if (fault == Misbehaviour::GigabytesDeclared || fault == Misbehaviour::GigabytesUndeclared) {
    // The cap, and what the sockets' buffers held when the client hung up.
    EXPECT_LT(server.streamedBytes(), std::size_t{32} << 20) << "read on past the size cap";
  }

  // The same client takes the next good answer.
  server.misbehave(Misbehaviour::None);
  std::optional<rt::WebResult> next;
  // Using the same client shows that a failed exchange leaves nothing behind that spoils the next
  // one.
  client.get(server.url("/page"), [&](rt::WebResult answer) { next = std::move(answer); });
  ASSERT_TRUE(runUntil(client, [&] { return next.has_value(); }));
  EXPECT_TRUE(next->ok()) << next->failure;
  EXPECT_EQ(next->body, good);
}

// Different faults may share a reason: both stalls and the trickle run into the total timeout, and
// an oversized answer fails at the cap whether or not its length was declared.
INSTANTIATE_TEST_SUITE_P(
    EveryFault, WebFaults,
    testing::Values(FaultCase{Misbehaviour::None, ""}, FaultCase{Misbehaviour::Refuse, "refused"},
                    FaultCase{Misbehaviour::StallBeforeHeaders, "timed out"},
                    FaultCase{Misbehaviour::StallAfterHeaders, "timed out"},
                    FaultCase{Misbehaviour::Trickle, "timed out"},
                    FaultCase{Misbehaviour::Garbage, "malformed answer"},
                    FaultCase{Misbehaviour::GigabytesDeclared, "answer over 100000 bytes"},
                    FaultCase{Misbehaviour::GigabytesUndeclared, "answer over 100000 bytes"},
                    FaultCase{Misbehaviour::CloseMidBody, "connection lost"},
                    FaultCase{Misbehaviour::Bloated, "answer over 100000 bytes"},
                    FaultCase{Misbehaviour::RedirectLoop, "too many redirects"},
                    FaultCase{Misbehaviour::ServerError, "HTTP 500"}),
    [](const testing::TestParamInfo<FaultCase>& info) {
      // The fault alone names the test, and test names must be unique, so each fault can stand in
      // the table only once.
      return std::string(rt::test::nameOf(info.param.fault));
    });

}  // namespace
