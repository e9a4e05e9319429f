/*
 * Pins down when a callback runs and when it must not: after a cancel, beside one that throws,
 * from inside another callback, or once the client is gone. Callbacks run from within poll, so
 * they may start, cancel or poll again while the client is still handing out answers. The tests
 * count calls or store results in locals captured by reference, then drive the client until it is
 * done. Two of the checks that a callback stays away first carry a later request to its end, since
 * silence straight after a cancel proves little.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "runtime/debug_log.h"
#include "runtime/web/web_client.h"
#include "tests/web/web_fixture.h"

namespace {

using Callbacks = WebTest;

TEST_F(Callbacks, ACallbackMayStartTheNextRequest) {
  std::optional<rt::WebResult> first;
  std::optional<rt::WebResult> second;
  client.get(server.url("/text"), [&](rt::WebResult r) {
    first = std::move(r);
    client.get(server.url("/echo?step=2"), [&](rt::WebResult next) { second = std::move(next); });
    // The request being answered no longer counts as pending while its own callback runs, so the 1
    // is the new request alone.
    EXPECT_EQ(client.pending(), 1u);
  });
  ASSERT_TRUE(runUntil(client, [&] { return second.has_value(); }));
  EXPECT_TRUE(first->ok()) << first->failure;
  EXPECT_TRUE(second->ok()) << second->failure;
  EXPECT_EQ(server.last().target, "/echo?step=2");
}

TEST_F(Callbacks, ACancelledRequestNeverCallsBack) {
  int calls = 0;
  rt::WebRequest request = client.get(server.url("/text"), [&](rt::WebResult) { ++calls; });
  EXPECT_TRUE(request.pending());
  request.cancel();
  EXPECT_FALSE(request.pending());
  EXPECT_EQ(client.pending(), 0u);

  // A later request's answer shows the loop has run long past the cancelled one's.
  std::optional<rt::WebResult> later;
  client.get(server.url("/text"), [&](rt::WebResult r) { later = std::move(r); });
  ASSERT_TRUE(runUntil(client, [&] { return later.has_value(); }));
  EXPECT_EQ(calls, 0);
  request.cancel();  // again, harmlessly
}

TEST_F(Callbacks, ARequestRefusedAtOnceCanStillBeCancelled) {
  int calls = 0;
  // The refusal is not reported from inside get() but held for the next poll, which leaves the
  // caller time to cancel it.
  rt::WebRequest request = client.get("ftp://127.0.0.1/", [&](rt::WebResult) { ++calls; });
  request.cancel();
  // Opened after get(), so it watches the poll, where a refusal would otherwise be logged.
  rt::LogCapture log;
  EXPECT_EQ(client.poll(), 0u);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.lines().empty()) << "a cancelled request logged";
}

TEST_F(Callbacks, ACallbackMayCancelARequestWhoseAnswerIsAlreadyIn) {
  // Each cancels the other, whether both answers come in one poll or in two: one callback.
  int calls = 0;
  // Both handles are declared before either callback, since each callback captures the other's by
  // reference. Both are assigned before the first poll can run a callback.
  rt::WebRequest first;
  rt::WebRequest second;
  first = client.get(server.url("/text"), [&](rt::WebResult) {
    ++calls;
    second.cancel();
  });
  second = client.get(server.url("/text"), [&](rt::WebResult) {
    ++calls;
    first.cancel();
  });
  ASSERT_TRUE(runUntilIdle(client));
  std::optional<rt::WebResult> later;
  client.get(server.url("/text"), [&](rt::WebResult r) { later = std::move(r); });
  ASSERT_TRUE(runUntil(client, [&] { return later.has_value(); }));
  // Whichever answer is handed out first cancels the other, even if that one has already arrived,
  // so the count is 1 and not 2.
  EXPECT_EQ(calls, 1);
}

TEST_F(Callbacks, ALetGoHandleStillCallsBack) {
  std::optional<rt::WebResult> result;
  {
    // The returned handle is destroyed at the end of this statement. Dropping a handle does not
    // cancel its request; only cancel() does.
    client.get(server.url("/text"), [&](rt::WebResult r) { result = std::move(r); });
  }
  client.get(server.url("/text"), nullptr);  // fetched and forgotten
  client.getBytes(server.url("/bytes"), nullptr);
  ASSERT_TRUE(runUntilIdle(client));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->ok()) << result->failure;
}

TEST_F(Callbacks, AThrowingCallbackIsLoggedAndStopsNoOther) {
  rt::LogCapture log;
  int calls = 0;
  client.get(server.url("/text"), [&](rt::WebResult) {
    ++calls;
    // The exception must be caught around each callback: if it escaped poll, it would end the test
    // here and could keep the second callback from running.
    throw std::runtime_error("burnt");
  });
  client.get(server.url("/echo"), [&](rt::WebResult) { ++calls; });
  ASSERT_TRUE(runUntilIdle(client));
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(
      log.contains("[runtime] web: callback of GET " + server.url("/text") + " failed: burnt"));
}

TEST_F(Callbacks, PollFromInsideACallbackDoesNothing) {
  int calls = 0;
  // Starts at a value the nested poll is not expected to return, so the 0 checked below shows that
  // the call was made and delivered nothing.
  std::size_t nested = 99;
  client.get(server.url("/text"), [&](rt::WebResult) {
    ++calls;
    nested = client.poll();
  });
  client.get(server.url("/text"), [&](rt::WebResult) { ++calls; });
  ASSERT_TRUE(runUntilIdle(client));
  EXPECT_EQ(nested, 0u);
  EXPECT_EQ(calls, 2);
}

TEST(WebRequest, AnEmptyHandleRefersToNothing) {
  rt::WebRequest request;
  EXPECT_FALSE(request.pending());
  request.cancel();
}

TEST_F(Callbacks, AGoneClientDropsItsRequestsSilently) {
  int calls = 0;
  // Declared outside the block so the handle outlives its client, and must then report nothing
  // pending and accept a cancel.
  rt::WebRequest request;
  {
    rt::WebClient shortLived;
    request = shortLived.get(server.url("/slow"), [&](rt::WebResult) { ++calls; });
    shortLived.poll();
    // At destruction one request is waiting on the server and one refusal is waiting for a poll;
    // neither may call back.
    shortLived.get("file:///etc/passwd", [&](rt::WebResult) { ++calls; });
    EXPECT_TRUE(request.pending());
  }
  EXPECT_FALSE(request.pending());
  request.cancel();
  EXPECT_EQ(calls, 0);
}

}  // namespace
