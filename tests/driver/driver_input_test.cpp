// Bad lines never stop the driver, and the headless loop answers one line per line.
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/driver/driver_fixture.h"

namespace app::test {
namespace {

// `what` also becomes the end of the test's name, through the lambda below, so it has to be unique
// and made of letters, digits or underscores.
struct BadLine {
  const char* what;
  std::string line;
};

// Keeps a failing row from printing its whole line, which can be megabytes long.
void PrintTo(const BadLine& row, std::ostream* out) {
  *out << row.what;
}

// `levels` objects, each the only member of the one around it.
std::string nested(int levels) {
  // nested(2) gives {"a":{"a":1}}: the openings come first, then the innermost value, then as many
  // closing braces.
  std::string text;
  for (int i = 0; i < levels; ++i)
    text += R"({"a":)";
  return text + "1" + std::string(levels, '}');
}

// DriverTest is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second testing::Test.
class DriverBadLineTest : public DriverTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(DriverBadLineTest, IsRefusedWithASentenceAndTheNextLineIsAnswered) {
  const Json reply = send(GetParam().line);
  EXPECT_EQ(reply["ok"], false);
  ASSERT_TRUE(reply.contains("error") && reply["error"].is_string());
  // A rough test that the error is a sentence and not a bare code.
  EXPECT_GT(reply["error"].get<std::string>().size(), 8u) << reply;
  // This good line shows that the refused one left the driver able to answer. It moves no time, so
  // the frame count below still tells whether the bad line did.
  EXPECT_EQ(send(R"({"cmd":"state"})")["ok"], true);
  EXPECT_EQ(runtime.frames(), 0u) << "a refused line does nothing";
  EXPECT_FALSE(runtime.pointer().isDown());
}

// Several rows are valid JSON with one wrong field, so the command itself has to refuse them.
// untilMisspelt has to fail as an unknown property instead of waiting out its timeout. The byte
// 0xFF in notUtf8 occurs nowhere in UTF-8. The deep rows nest at the top, inside a field that
// `until` reads, and inside a field that `state` has no use for; the last is 65 levels, 64 from
// nested() and one for the outer object.
INSTANTIATE_TEST_SUITE_P(
    Lines, DriverBadLineTest,
    ::testing::Values(
        BadLine{"empty", ""}, BadLine{"notJson", "advance 10"},
        BadLine{"cutShort", R"({"cmd":"advance","ms":10)"}, BadLine{"array", R"([1,2])"},
        BadLine{"string", R"("state")"}, BadLine{"noCmd", R"({"ms":10})"},
        BadLine{"cmdNotText", R"({"cmd":5})"}, BadLine{"unknownCmd", R"({"cmd":"dance"})"},
        BadLine{"msText", R"({"cmd":"advance","ms":"10"})"},
        BadLine{"msNegative", R"({"cmd":"advance","ms":-1})"},
        BadLine{"msMissing", R"({"cmd":"advance"})"},
        BadLine{"msHuge", R"({"cmd":"advance","ms":1e300})"},
        BadLine{"pathNumber", R"({"cmd":"get","path":5})"},
        BadLine{"pathMissing", R"({"cmd":"get"})"},
        BadLine{"keyHome", R"({"cmd":"key","key":"home"})"},
        BadLine{"keyMissing", R"({"cmd":"key"})"},
        BadLine{"stepsZero", R"({"cmd":"move","x":1,"y":1,"steps":0})"},
        BadLine{"stepsFraction", R"({"cmd":"move","x":1,"y":1,"steps":1.5})"},
        BadLine{"stepsText", R"({"cmd":"move","x":1,"y":1,"steps":"2"})"},
        BadLine{"xText", R"({"cmd":"press","x":"1","y":1})"},
        BadLine{"pressNowhere", R"({"cmd":"press","path":"nothing"})"},
        BadLine{"activeText", R"({"cmd":"focus","active":"yes"})"},
        BadLine{"untilNoEquals", R"({"cmd":"until","path":"spinner","prop":"frame","timeout":10})"},
        BadLine{"untilMisspelt",
                R"({"cmd":"until","path":"spinner","prop":"frmae","equals":2,"timeout":10})"},
        BadLine{"untilTimeoutText",
                R"({"cmd":"until","path":"spinner","prop":"frame","equals":2,"timeout":"1"})"},
        BadLine{"fileMissing", R"({"cmd":"screenshot"})"},
        BadLine{"fileEmpty", R"({"cmd":"screenshot","file":""})"},
        BadLine{"fileWithNul", R"({"cmd":"screenshot","file":"a\u0000b.png"})"},
        BadLine{"notUtf8", "{\"cmd\":\"get\",\"path\":\"\xff\"}"},
        BadLine{"twoMiB", R"({"cmd":"get","path":")" + std::string(2 << 20, 'a') + R"("})"},
        BadLine{"deep", std::string(100000, '[') + std::string(100000, ']')},
        BadLine{"deepUntil", R"({"cmd":"until","path":"spinner","prop":"frame","equals":)" +
                                 std::string(87500, '[') + std::string(87500, ']') +
                                 R"(,"timeout":10})"},
        BadLine{"deepUnused", R"({"cmd":"state","extra":)" + nested(64) + "}"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DriverTest, ALineOverTheLimitIsRefusedUnread) {
  const std::string padded = R"({"cmd":"state","pad":")";
  // The padding alone is as long as the limit, so the text around it takes the line over.
  const std::string line = padded + std::string(Driver::kLongestLine, ' ') + R"("})";
  EXPECT_NE(send(line)["error"].get<std::string>().find("1 MiB"), std::string::npos);
  // The padding gives up the length of the opening text and of the two closing characters, which
  // makes the line exactly as long as the limit. Together the two lines pin the limit as
  // inclusive.
  const std::string fits =
      padded + std::string(Driver::kLongestLine - padded.size() - 2, ' ') + R"("})";
  ASSERT_EQ(fits.size(), Driver::kLongestLine);
  EXPECT_EQ(send(fits)["ok"], true);
}

// The outer object is one level and nested() adds kDeepestNesting - 1, which reaches the limit
// exactly. The command then runs: with a timeout of 0 it answers without waiting, and `met` is
// false because a frame number does not equal an object.
TEST_F(DriverTest, ALineAtTheDeepestNestingIsRead) {
  const std::string line = R"({"cmd":"until","path":"spinner","prop":"frame","timeout":0,)"
                           R"("equals":)" +
                           nested(Driver::kDeepestNesting - 1) + "}";
  const Json reply = send(line);
  EXPECT_EQ(reply["ok"], true) << reply;
  EXPECT_EQ(reply["met"], false);
}

TEST_F(DriverTest, QuitEndsTheGame) {
  bool exiting = false;
  runtime.app().addEventListener(rt::events::exiting, "test", [&](rt::Event&) { exiting = true; });
  // quit is answered before the game goes, with nothing but ok.
  EXPECT_TRUE(sameFields(send(R"({"cmd":"quit"})"), R"({"ok":true})"));
  EXPECT_TRUE(driver.quitRequested());
  EXPECT_TRUE(exiting) << "the game hears it ends, as on a device";
}

// getline yields no extra empty line after a final newline, so the count of lines is the count of
// answers.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Six lines go in and five answers come out, because the line after quit is not read. The 3 MiB
// line is over the limit, and the rest of it has to be skipped up to its newline, or its tail
// would be answered as further lines and shift the answers after it.
TEST_F(DriverTest, RunAnswersOneLinePerLineUntilQuit) {
  std::istringstream in(
      "{\"cmd\":\"advance\",\"ms\":100}\r\n"
      "\n"
      "{\"cmd\":\"get\",\"path\":\"" +
      std::string(3 << 20, 'a') +
      "\"}\n"
      "{\"cmd\":\"get\",\"path\":\"button\"}\n"
      "{\"cmd\":\"quit\"}\n"
      "{\"cmd\":\"advance\",\"ms\":100}\n");
  std::ostringstream out;
  driver.run(in, out);

  const std::vector<std::string> answers = linesOf(out.str());
  ASSERT_EQ(answers.size(), 5u) << out.str().substr(0, 2000);
  EXPECT_EQ(parsed(answers[0])["time"], 100) << "a CRLF line is read like any other";
  EXPECT_EQ(parsed(answers[1])["error"], "empty line");
  EXPECT_EQ(parsed(answers[2])["ok"], false);
  EXPECT_EQ(parsed(answers[3])["exists"], true);
  EXPECT_EQ(parsed(answers[4])["ok"], true);
  EXPECT_EQ(runtime.clock().nowMs(), 100) << "nothing after quit runs";
}

TEST_F(DriverTest, RunEndsWithTheInput) {
  // The second line ends with the input and not with a newline.
  std::istringstream in("{\"cmd\":\"state\"}\n{\"cmd\":\"advance\",\"ms\":10}");
  std::ostringstream out;
  driver.run(in, out);
  const std::vector<std::string> answers = linesOf(out.str());
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(parsed(answers[1])["time"], 10) << "the last line needs no newline";
  // The end of the input stops the loop without counting as a quit.
  EXPECT_FALSE(driver.quitRequested());
}

// The scene has no listener for the back key, so the first line ends the game. That line still
// gets its answer, and the `state` line after it gets none.
TEST_F(DriverTest, RunEndsWhenTheGameEnds) {
  std::istringstream in("{\"cmd\":\"key\",\"key\":\"back\"}\n{\"cmd\":\"state\"}\n");
  std::ostringstream out;
  driver.run(in, out);
  EXPECT_EQ(linesOf(out.str()).size(), 1u);
}

}  // namespace
}  // namespace app::test
