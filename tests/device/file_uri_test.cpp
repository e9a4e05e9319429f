/*
 * Checks which URIs localFileOfUri accepts as a local file and which path it then gives. All cases
 * sit in one table: a row with a path must give exactly that path, and a row without one must be
 * refused. The accepted rows cover escapes, letter case and the ways to name this machine; the
 * refused ones cover other hosts, folders, dot steps, broken escapes and raw characters that a URI
 * may not hold.
 */
#include "runtime/device/file_uri.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/case_name.h"

namespace rt {
namespace {

struct UriCase {
  const char* what;
  std::string uri;
  std::optional<std::string> file;  // none: refused

  // Keeps GoogleTest's output to the description instead of the struct's bytes.
  friend void PrintTo(const UriCase& c, std::ostream* out) { *out << c.what; }
};

// Each row runs as a test of its own, so one failing address does not hide the others.
class FileUriTest : public testing::TestWithParam<UriCase> {};

TEST_P(FileUriTest, NamesOnlyALocalFile) {
  const std::optional<std::filesystem::path> file = localFileOfUri(GetParam().uri);
  if (GetParam().file) {
    // Has to stop the test on failure, since the next check dereferences the optional.
    ASSERT_TRUE(file.has_value()) << GetParam().uri << " was refused";
    // Compared as text, because std::filesystem compares paths element by element and would take
    // /tmp//a and /tmp/a for equal.
    EXPECT_EQ(file->string(), *GetParam().file);
  } else {
    // The message is built only when the check fails, and then the optional does hold a path.
    EXPECT_FALSE(file.has_value()) << GetParam().uri << " gave " << file->string();
  }
}

// Escapes are decoded once: %25 gives a percent sign, so 100%2541.jpg ends as 100%41.jpg and not
// as 100A.jpg. Dot steps are judged after decoding, so %2E%2E is refused like a plain step up,
// while ...jpg is an ordinary name. An escaped slash is refused, as decoding it would add a step
// that the raw path does not show. A raw ? or # starts a query or fragment and is refused, but %3F
// and %23 belong to the name.
INSTANTIATE_TEST_SUITE_P(
    Addresses, FileUriTest,
    testing::Values(
        UriCase{"a plain file", "file:///home/kid/Pictures/Brisolde.jpg",
                "/home/kid/Pictures/Brisolde.jpg"},
        UriCase{"an escaped space", "file:///home/kid/My%20Dish.jpg", "/home/kid/My Dish.jpg"},
        UriCase{"escapes in either case", "file:///tmp/a%3ab%3Ac.jpg", "/tmp/a:b:c.jpg"},
        UriCase{"escaped UTF-8", "file:///home/kid/%C3%A9t%C3%A9.jpg", "/home/kid/été.jpg"},
        UriCase{"an escaped percent is not decoded twice", "file:///tmp/100%2541.jpg",
                "/tmp/100%41.jpg"},
        UriCase{"characters a path may hold as they are", "file:///tmp/a-b_c~d!$&'()*+,;=:@.jpg",
                "/tmp/a-b_c~d!$&'()*+,;=:@.jpg"},
        UriCase{"an escaped question mark and hash", "file:///tmp/why%3F%23.jpg", "/tmp/why?#.jpg"},
        UriCase{"localhost", "file://localhost/tmp/Brisolde.jpg", "/tmp/Brisolde.jpg"},
        UriCase{"localhost in capitals", "file://LOCALHOST/tmp/Brisolde.jpg", "/tmp/Brisolde.jpg"},
        UriCase{"the scheme in capitals", "FILE:///tmp/Brisolde.jpg", "/tmp/Brisolde.jpg"},
        UriCase{"no authority at all", "file:/tmp/Brisolde.jpg", "/tmp/Brisolde.jpg"},
        UriCase{"another host", "file://server/share/Brisolde.jpg", std::nullopt},
        UriCase{"a host and nothing else", "file://server", std::nullopt},
        UriCase{"a web address", "https://example.com/Brisolde.jpg", std::nullopt},
        UriCase{"a document portal address is a path too",
                "file:///run/user/1000/doc/3f2a/Brisolde.jpg",
                "/run/user/1000/doc/3f2a/Brisolde.jpg"},
        UriCase{"a relative path", "file:Brisolde.jpg", std::nullopt},
        UriCase{"no scheme", "/tmp/Brisolde.jpg", std::nullopt}, UriCase{"empty", "", std::nullopt},
        UriCase{"only the scheme", "file://", std::nullopt},
        UriCase{"the root folder", "file:///", std::nullopt},
        UriCase{"a folder", "file:///home/kid/Pictures/", std::nullopt},
        UriCase{"a step up", "file:///home/kid/../root/Brisolde.jpg", std::nullopt},
        UriCase{"an escaped step up", "file:///home/kid/%2E%2E/Brisolde.jpg", std::nullopt},
        UriCase{"a step in place", "file:///home/./Brisolde.jpg", std::nullopt},
        UriCase{"a file named by dots and more is fine", "file:///tmp/...jpg", "/tmp/...jpg"},
        UriCase{"an escaped slash", "file:///home/kid%2F..%2Froot/x.jpg", std::nullopt},
        UriCase{"an escaped NUL", "file:///tmp/a%00.jpg", std::nullopt},
        UriCase{"a cut escape", "file:///tmp/a.jpg%2", std::nullopt},
        UriCase{"an escape at the very end", "file:///tmp/a.jpg%", std::nullopt},
        UriCase{"an escape that is not hex", "file:///tmp/a%zz.jpg", std::nullopt},
        UriCase{"a raw space", "file:///tmp/My Dish.jpg", std::nullopt},
        UriCase{"a raw newline", "file:///tmp/a\n.jpg", std::nullopt},
        UriCase{"a query", "file:///tmp/a.jpg?x=1", std::nullopt},
        UriCase{"a fragment", "file:///tmp/a.jpg#top", std::nullopt},
        UriCase{"raw bytes that are not ASCII", "file:///tmp/\xc3\xa9t\xc3\xa9.jpg", std::nullopt}),
    test::NameByWhat());

}  // namespace
}  // namespace rt
