/*
 * Checks what a successful exchange delivers, using a loopback server that can also report the
 * last request it received. A request is started with a callback, and its result comes only once
 * the client is polled, so the tests run that loop through runUntil or the fixture's fetch. Some
 * tests compare the delivered body with what the server is known to send. The form and query tests
 * read the server's record instead, so they cover the client's escaping together with an ordinary
 * server-side decoding.
 */
#include <gtest/gtest.h>

#include <optional>

#include "runtime/debug_log.h"
#include "runtime/web/url.h"
#include "runtime/web/web_client.h"
#include "tests/support/case_name.h"
#include "tests/web/web_fixture.h"

namespace {

using Answers = WebTest;

TEST_F(Answers, GetDeliversTheTextFromInsidePoll) {
  // The capture opens before the request, so the empty check at the end covers the whole exchange:
  // a success logs nothing.
  rt::LogCapture log;
  std::optional<rt::WebResult> result;
  client.get(server.url("/text"), [&](rt::WebResult r) { result = std::move(r); });
  EXPECT_FALSE(result) << "called back from inside get()";
  EXPECT_EQ(client.pending(), 1u);

  ASSERT_TRUE(runUntil(client, [&] { return result.has_value(); }));
  EXPECT_TRUE(result->ok()) << result->failure;
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, LoopbackServer::kText);
  EXPECT_EQ(client.pending(), 0u);
  // The text after << is evaluated only if the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(Answers, PostSendsTheFieldsFormEncoded) {
  const rt::WebFields fields = {{"device id", "a b"},
                                {"q", "x&y=z"},
                                {"name", "Zo\xC3\xAB \xF0\x9F\x8D\xB3"},
                                {"sum", "1+1"},
                                {"empty", ""}};
  std::optional<rt::WebResult> result;
  client.post(server.url("/form"), fields, [&](rt::WebResult r) { result = std::move(r); });
  ASSERT_TRUE(runUntil(client, [&] { return result.has_value(); }));
  ASSERT_TRUE(result->ok()) << result->failure;

  const LoopbackServer::Received received = server.last();
  EXPECT_EQ(received.contentType, "application/x-www-form-urlencoded");
  // UTF-8 is escaped byte by byte, so C3 AB becomes %C3%AB. The plus must be %2B, because a form
  // decoder reads a bare + as a space, and an empty value still keeps its name and equals sign.
  EXPECT_EQ(received.body,
            "device%20id=a%20b&q=x%26y%3Dz&name=Zo%C3%AB%20%F0%9F%8D%B3&sum=1%2B1&empty=");
  // The multimap sorts by name, so this compares content only; the raw body above pins the order
  // of the fields.
  std::multimap<std::string, std::string> expected(fields.begin(), fields.end());
  EXPECT_EQ(received.params, expected);
}

TEST_F(Answers, BinaryBytesArriveUnchanged) {
  std::optional<rt::WebBytesResult> result;
  client.getBytes(server.url("/bytes"), [&](rt::WebBytesResult r) { result = std::move(r); });
  ASSERT_TRUE(runUntil(client, [&] { return result.has_value(); }));
  ASSERT_TRUE(result->ok()) << result->failure;
  const std::string sent = LoopbackServer::allBytes();
  // Where char is signed, bytes from 128 up are negative in the string; converting to uint8_t
  // brings them back, as -1 becomes 255.
  EXPECT_EQ(result->body, std::vector<std::uint8_t>(sent.begin(), sent.end()));
}

TEST_F(Answers, ARedirectToHttpIsFollowed) {
  const rt::WebResult result = fetch(server.url("/redirect?to=/text"));
  EXPECT_TRUE(result.ok()) << result.failure;
  EXPECT_EQ(result.body, LoopbackServer::kText);
}

TEST_F(Answers, TheSchemeMayBeWrittenInCapitals) {
  const rt::WebResult result = fetch("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/text");
  EXPECT_TRUE(result.ok()) << result.failure;
}

TEST_F(Answers, AnAnswerJustAtTheCapIsKept) {
  // Read from the client's own settings, so the test follows the default if it changes. The cap is
  // inclusive.
  const std::size_t cap = client.settings().maxAnswerBytes;
  const rt::WebResult result = fetch(server.url("/sized?n=" + std::to_string(cap)));
  EXPECT_TRUE(result.ok()) << result.failure;
  EXPECT_EQ(result.body.size(), cap);
}

// Query pairs as the server sees them: each name and value arrives exactly as sent, and none
// adds a pair of its own.
struct QueryCase {
  const char* what;
  const char* name;
  const char* value;
};

// WebTest is already a testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class QueryValues : public WebTest, public testing::WithParamInterface<QueryCase> {};

TEST_P(QueryValues, ArriveExactlyAsSent) {
  const QueryCase& c = GetParam();
  // The lang pair follows the tested one to show nothing after it is lost: an unescaped "#top"
  // would start a fragment and drop lang=fr.
  const rt::WebResult result =
      fetch(rt::buildUrl(server.url(), "/echo", {{c.name, c.value}, {"lang", "fr"}}));
  ASSERT_TRUE(result.ok()) << result.failure;
  const std::multimap<std::string, std::string> expected = {{c.name, c.value}, {"lang", "fr"}};
  EXPECT_EQ(server.last().params, expected) << server.last().target;
}

TEST_P(QueryValues, LeaveTheRouteOfAnApiBaseAlone) {
  const QueryCase& c = GetParam();
  // The base already ends inside a query, so the path becomes the value of r and further pairs
  // must join with & rather than a second question mark.
  const rt::WebResult result =
      fetch(rt::buildUrl(server.url("/index.php?r="), "vexo/apps", {{c.name, c.value}}));
  ASSERT_TRUE(result.ok()) << result.failure;
  // A multimap keeps repeated names, so a value such as "x&r=evil" that leaked a second r would
  // fail the comparison instead of being merged away.
  const std::multimap<std::string, std::string> expected = {{"r", "vexo/apps"}, {c.name, c.value}};
  EXPECT_EQ(server.last().params, expected) << server.last().target;
}

INSTANTIATE_TEST_SUITE_P(
    Table, QueryValues,
    testing::Values(QueryCase{"space", "v", "two words"}, QueryCase{"ampersand", "v", "a&b"},
                    QueryCase{"equals", "v", "a=b"}, QueryCase{"question mark", "v", "what?"},
                    QueryCase{"hash", "v", "#top"}, QueryCase{"slash", "v", "a/b"},
                    QueryCase{"commas", "v", "1,2,3"}, QueryCase{"plus", "v", "a+b"},
                    QueryCase{"percent", "v", "100%"},
                    QueryCase{"two-byte letter", "v", "Zo\xC3\xAB"},
                    QueryCase{"four-byte emoji", "v", "\xF0\x9F\x8D\xB3"},
                    QueryCase{"a pair inside", "v", "x&admin=1"},
                    QueryCase{"the route's name inside", "v", "x&r=evil"},
                    QueryCase{"empty", "v", ""}, QueryCase{"name with a pair", "my key&x=1", "v"},
                    QueryCase{"name with equals", "na=me", "v"}),
    rt::test::NameByWhat());

}  // namespace
