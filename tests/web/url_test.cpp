/*
 * Checks the helpers that write web addresses. percentEncode handles one piece of text, buildUrl
 * and formEncode join encoded names and values into a query or a form body, and addressForLog
 * shortens an address for logging. Tables drive the parameterized suites, while a few plain tests
 * cover input that does not fit a table.
 */
#include "runtime/web/url.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace {

using rt::test::NameByWhat;

// The text is a C string, so a case with a NUL byte cannot be written here and has a test of its
// own.
struct EncodeCase {
  const char* what;
  const char* text;
  const char* encoded;
};

class PercentEncode : public testing::TestWithParam<EncodeCase> {};

TEST_P(PercentEncode, KeepsOnlyUnreservedBytes) {
  EXPECT_EQ(rt::percentEncode(GetParam().text), GetParam().encoded);
}

// Letters, digits and "-", ".", "_", "~" stay. Any other byte becomes "%" and two uppercase hex
// digits, byte by byte, so the two-byte letter C3 AB turns into %C3%AB. A space becomes %20 and
// not "+".
INSTANTIATE_TEST_SUITE_P(
    Values, PercentEncode,
    testing::Values(EncodeCase{"unreserved", "AZaz09-._~", "AZaz09-._~"},
                    EncodeCase{"space", "two words", "two%20words"},
                    EncodeCase{"ampersand", "a&b", "a%26b"}, EncodeCase{"equals", "a=b", "a%3Db"},
                    EncodeCase{"question mark", "what?", "what%3F"},
                    EncodeCase{"hash", "#top", "%23top"}, EncodeCase{"slash", "a/b", "a%2Fb"},
                    EncodeCase{"comma", "1,2", "1%2C2"}, EncodeCase{"plus", "a+b", "a%2Bb"},
                    EncodeCase{"percent", "100%", "100%25"},
                    EncodeCase{"two-byte letter", "Zo\xC3\xAB", "Zo%C3%AB"},
                    EncodeCase{"four-byte emoji", "\xF0\x9F\x8D\xB3", "%F0%9F%8D%B3"},
                    EncodeCase{"line break", "line\nbreak", "line%0Abreak"},
                    EncodeCase{"empty", "", ""}),
    NameByWhat());

// Can share its name with the fixture above because the parameterized suite is registered as
// Values/PercentEncode.
TEST(PercentEncode, WritesANulByteInsteadOfEndingThere) {
  EXPECT_EQ(rt::percentEncode(std::string("a\0b", 3)), "a%00b");
}

// The base goes into the address as it stands, while the route and the query pairs are encoded.
struct BuildCase {
  const char* what;
  const char* base;
  const char* route;
  rt::WebFields query;
  const char* url;
};

class BuildUrl : public testing::TestWithParam<BuildCase> {};

TEST_P(BuildUrl, JoinsBaseRouteAndEncodedPairs) {
  const BuildCase& c = GetParam();
  EXPECT_EQ(rt::buildUrl(c.base, c.route, c.query), c.url);
}

// The first pair follows "?" unless the base already holds one, and then it follows "&": a base
// ending in "?r=" plus the route "vexo/apps" goes on with "&lang=fr". A route keeps its slashes,
// unlike text given to percentEncode, but its "?", "&", "=" and "#" are encoded.
INSTANTIATE_TEST_SUITE_P(
    Addresses, BuildUrl,
    testing::Values(
        BuildCase{"no query", "https://host", "/apps", {}, "https://host/apps"},
        BuildCase{
            "one pair", "https://host", "/apps", {{"lang", "fr"}}, "https://host/apps?lang=fr"},
        BuildCase{"two pairs in order",
                  "https://host",
                  "/apps",
                  {{"lang", "fr"}, {"os", "linux"}},
                  "https://host/apps?lang=fr&os=linux"},
        // An API base that already carries the route's own query pair.
        BuildCase{"api base and a pair",
                  "https://host/index.php?r=",
                  "vexo/apps",
                  {{"lang", "fr"}},
                  "https://host/index.php?r=vexo/apps&lang=fr"},
        BuildCase{"api base alone",
                  "https://host/index.php?r=",
                  "vexo/apps",
                  {},
                  "https://host/index.php?r=vexo/apps"},
        // Names are encoded like values; an empty value stays a pair.
        BuildCase{"encoded name and empty value",
                  "https://host",
                  "/a",
                  {{"my key", ""}},
                  "https://host/a?my%20key="},
        // A value from a server can neither add a pair, nor end the query, nor start a fragment.
        BuildCase{"value cannot add a pair",
                  "https://host",
                  "/a",
                  {{"id", "x&admin=1"}},
                  "https://host/a?id=x%26admin%3D1"},
        BuildCase{"value cannot start a fragment",
                  "https://host",
                  "/a",
                  {{"id", "x#frag?y"}},
                  "https://host/a?id=x%23frag%3Fy"},
        // Nor can a route reach past itself into the query.
        BuildCase{"route cannot reach the query",
                  "https://host/index.php?r=",
                  "apps&admin=1#x",
                  {},
                  "https://host/index.php?r=apps%26admin%3D1%23x"},
        BuildCase{"route with space and question mark",
                  "https://host",
                  "/a b/c?d",
                  {},
                  "https://host/a%20b/c%3Fd"}),
    NameByWhat());

TEST(FormEncode, EncodesEachNameAndValue) {
  // The pairs keep their order and are joined by "&" with no leading "?". Names are encoded as
  // well as values, so the "&" and "=" inside "x&y=z" cannot split the pair.
  EXPECT_EQ(rt::formEncode({{"device id", "a b"}, {"q", "x&y=z"}, {"name", "Zo\xC3\xAB"}}),
            "device%20id=a%20b&q=x%26y%3Dz&name=Zo%C3%AB");
  // No pairs give an empty body.
  EXPECT_EQ(rt::formEncode({}), "");
}

struct LogCase {
  const char* what;
  const char* url;
  const char* shown;
};

class AddressForLog : public testing::TestWithParam<LogCase> {};

TEST_P(AddressForLog, DropsQueryAndFragmentAndControlCharacters) {
  EXPECT_EQ(rt::addressForLog(GetParam().url), GetParam().shown);
}

// The address is cut at the first "?" or "#", so the device value does not reach the log. In the
// line break case the "?" in the result is the replacement for the newline, which keeps the entry
// on one line.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressForLog,
    testing::Values(
        LogCase{"query", "https://host/apps?device=SECRET", "https://host/apps"},
        LogCase{"api route and query", "https://host/index.php?r=vexo/apps&device=SECRET",
                "https://host/index.php"},
        LogCase{"fragment", "https://host/page#device=SECRET", "https://host/page"},
        LogCase{"line break", "https://host/a\nfake log line", "https://host/a?fake log line"},
        LogCase{"plain", "https://host/plain", "https://host/plain"}),
    NameByWhat());

}  // namespace
