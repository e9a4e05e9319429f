/*
 * Tests which addresses may be opened and how they reach the program that opens them. The table
 * runs through RecordingUrlOpener, which starts nothing and keeps what it accepted, so the check
 * is seen by itself. The SystemUrlOpener tests start a real child process: a shell script that
 * leaves its arguments in files of a temporary folder. Those tests have to reap the child before
 * they read its files or look for its exit status in the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "runtime/debug_log.h"
#include "runtime/device/openable_address.h"
#include "runtime/device/recording_url_opener.h"
#include "runtime/device/system_url_opener.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace rt {
namespace {

struct AddressCase {
  const char* what;
  // A std::string and not a C string, since one row holds a NUL in its middle.
  std::string url;
  bool accepted;

  friend void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.what; }
};

class AddressCheckTest : public testing::TestWithParam<AddressCase> {};

TEST_P(AddressCheckTest, AcceptsOnlyStoreAndWebPages) {
  const AddressCase& c = GetParam();
  RecordingUrlOpener opener;
  // In place before open(), so that a refusal's line lands here.
  LogCapture log;
  EXPECT_EQ(opener.open(c.url), c.accepted) << c.what;
  if (c.accepted) {
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(opener.opened().size(), 1u) << c.what;
    EXPECT_EQ(opener.opened().front(), c.url);
    EXPECT_TRUE(log.lines().empty()) << c.what;
  } else {
    EXPECT_TRUE(opener.opened().empty()) << c.what;
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    // rfind with position 0 can match at the start alone, so this reads as "starts with".
    EXPECT_EQ(log.lines().front().rfind("[runtime] device: refused to open ", 0), 0u)
        << log.lines().front();
    // A hostile address must not split the log line.
    EXPECT_EQ(log.lines().front().find('\n'), std::string::npos) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressCheckTest,
    testing::Values(AddressCase{"http", "http://example.com/", true},
                    AddressCase{"https", "https://example.com/path?q=1&r=2#top", true},
                    AddressCase{"scheme in capitals", "HTTPS://EXAMPLE.COM", true},
                    AddressCase{"scheme in mixed case", "Http://example.com", true},
                    AddressCase{"play store", "market://details?id=x", true},
                    AddressCase{"app store", "itms-apps://itunes.apple.com/app/id123456", true},
                    AddressCase{"shell characters are only characters",
                                "https://example.com/?a=;b&c=$(x)", true},
                    AddressCase{"local file", "file:///etc/passwd", false},
                    AddressCase{"script", "javascript:alert(1)", false},
                    AddressCase{"option", "-x", false},
                    AddressCase{"option before an address", "--help=http://example.com", false},
                    AddressCase{"empty", "", false}, AddressCase{"space", "http://a b", false},
                    AddressCase{"newline", "http://a\nb", false},
                    AddressCase{"tab", "http://a\tb", false},
                    AddressCase{"nul", std::string("http://a\0b", 10), false},
                    AddressCase{"delete", "http://a\x7f", false},
                    AddressCase{"ftp", "ftp://example.com", false},
                    AddressCase{"scheme alone", "https:", false},
                    AddressCase{"no scheme", "example.com", false},
                    AddressCase{"empty scheme", "://example.com", false},
                    AddressCase{"scheme with a prefix", "xhttp://example.com", false},
                    AddressCase{"scheme with a suffix", "https2://example.com", false},
                    AddressCase{"data", "data:text/html,<script>", false}),
    test::NameByWhat());

// The address holds a real newline and one backslash; the log shows backslash-n and two
// backslashes. Doubling the backslash keeps an escaped newline apart from a backslash and an n
// that were in the address.
TEST(AddressCheck, LogsAControlCharacterAsAnEscape) {
  LogCapture log;
  EXPECT_FALSE(acceptAddress("http://a\nb\\"));
  EXPECT_TRUE(log.contains("refused to open http://a\\nb\\\\")) << log.lines().front();
}

// SystemUrlOpener with a stand-in for xdg-open that writes down what it was given.
class SystemUrlOpenerTest : public testing::Test {
 protected:
  SystemUrlOpenerTest() {
    // The script writes its argument count to "count" and its first argument to "argument", with
    // printf '%s' so that no newline is added. It exits with OPENER_STATUS, or 0 when that is
    // unset or empty.
    program_ = folder_.write("opener",
                             "#!/bin/sh\n"
                             "printf '%s' \"$#\" > \"" +
                                 (folder_.path() / "count").string() +
                                 "\"\n"
                                 "printf '%s' \"$1\" > \"" +
                                 (folder_.path() / "argument").string() +
                                 "\"\n"
                                 "exit \"${OPENER_STATUS:-0}\"\n");
    ::chmod(program_.c_str(), 0700);
  }

  // Reaps until every opener is done; a generous limit keeps a stuck one from hanging the run.
  static void waitForOpeners(SystemUrlOpener& opener) {
    // 3000 rounds of 10 ms make about 30 seconds.
    for (int tries = 0; opener.running() > 0 && tries < 3000; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      opener.reapFinished();
    }
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(opener.running(), 0u) << "the opener did not finish";
  }

  std::string read(const char* name) const {
    std::ifstream in(folder_.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The script writes "count" before anything else, so the file's presence shows that it ran.
  bool ran() const { return std::filesystem::exists(folder_.path() / "count"); }

  test::TempFolder folder_;
  std::filesystem::path program_;
};

// The address tries to run touch in three ways: after a semicolon, in $(...) and in backticks.
// ${IFS} takes the place of the spaces, since an address with a space is refused before any
// program starts. If a shell read the address, the marker file would appear; one argument equal to
// the address shows that it was neither split nor expanded.
TEST_F(SystemUrlOpenerTest, HandsTheAddressOverAsOneArgumentUnchanged) {
  const std::string marker = (folder_.path() / "shell-ran").string();
  const std::string url = "https://example.com/a;touch${IFS}" + marker + "?q=$(touch${IFS}" +
                          marker + ")&r=`touch${IFS}" + marker + "`|x>y'\"";
  SystemUrlOpener opener(program_.string());
  ASSERT_TRUE(opener.open(url));
  waitForOpeners(opener);
  EXPECT_EQ(read("count"), "1");
  EXPECT_EQ(read("argument"), url);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(SystemUrlOpenerTest, RefusesWithoutStartingTheProgram) {
  SystemUrlOpener opener(program_.string());
  LogCapture log;
  for (const char* url : {"-x", "file:///etc/passwd", "javascript:alert(1)", ""}) {
    EXPECT_FALSE(opener.open(url)) << url;
  }
  EXPECT_EQ(opener.running(), 0u);
  // One line for each of the four addresses, the empty one included.
  EXPECT_EQ(log.lines().size(), 4u);
  EXPECT_TRUE(log.contains("[runtime] device: refused to open -x"));
  EXPECT_FALSE(ran());
}

// The path lies in the test's own folder, where nothing made such a file. The failed start must
// also leave no child counted as running, or a later wait would not end.
TEST_F(SystemUrlOpenerTest, LogsAProgramThatCannotStart) {
  SystemUrlOpener opener((folder_.path() / "no-such-opener").string());
  LogCapture log;
  EXPECT_FALSE(opener.open("https://example.com"));
  EXPECT_EQ(opener.running(), 0u);
  EXPECT_TRUE(log.contains("[runtime] device: could not start")) << log.lines().size();
}

TEST_F(SystemUrlOpenerTest, LogsAnOpenerThatFails) {
  ::setenv("OPENER_STATUS", "3", 1);
  // The script takes OPENER_STATUS from the environment it inherits, so the variable is set before
  // open() and can be cleared once the child has started.
  SystemUrlOpener opener(program_.string());
  LogCapture log;
  const bool started = opener.open("https://example.com");
  ::unsetenv("OPENER_STATUS");
  // Checked after the variable is cleared: a failing ASSERT leaves the test at once and would let
  // the status reach later tests in this process.
  ASSERT_TRUE(started);
  // The exit status is known once the child is reaped, so the log is read after the wait.
  waitForOpeners(opener);
  EXPECT_TRUE(log.contains("failed with status 3")) << log.lines().size();
}

TEST_F(SystemUrlOpenerTest, ReapsEveryOpener) {
  SystemUrlOpener opener(program_.string());
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(opener.open("https://example.com/" + std::to_string(i)));
  // An upper bound and not an exact count, which leaves room for openers that are already reaped.
  EXPECT_LE(opener.running(), 5u);
  waitForOpeners(opener);
}

}  // namespace
}  // namespace rt
