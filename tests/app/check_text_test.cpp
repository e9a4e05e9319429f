// The translators' checker, on texts a translator could hand in.
#include "app/check_text.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "app/driver/json_values.h"
#include "tests/support/temp_folder.h"

namespace app {
namespace {

// Deliberately not in alphabetical order, so the sorted listing expected below cannot come from
// simply following this array.
constexpr std::array<std::string_view, 3> keys{"IDS_TR_MORE_GAMES", "IDS_TR_NEW", "IDS_TR_INSTALL"};

// Both streams gather the output of every check made in one test, so a test that checks more than
// once must clear them before it looks for a message of the last check alone.
class CheckTextTest : public ::testing::Test {
 protected:
  // Writes the text to a file and returns the checker's result: in these tests 0 means no finding,
  // 1 findings, 2 a file that could not be read.
  int check(const std::string& text, bool dump = false) {
    const auto file = folder.path() / "LocKALVORAN_XX.txt";
    folder.write("LocKALVORAN_XX.txt", text);
    return checkText(file, keys, dump, out, errors);
  }

  rt::test::TempFolder folder;
  std::ostringstream out, errors;
};

// Holds every form the broken text below lacks: the byte-order mark, CR LF after each line and the
// closing line.
const std::string clean =
    "\xEF\xBB\xBFIDS_TR_MORE_GAMES=více her\r\nIDS_TR_NEW=nový\r\nIDS_TR_INSTALL=Nainstalujte\r\n"
    "// end of document DO NOT REMOVE THAT LINE\r\n";

TEST_F(CheckTextTest, ACleanTextShowsWhatTheGameWouldHold) {
  EXPECT_EQ(check(clean), 0);
  // The listing is sorted by key: IDS_TR_INSTALL stands last in the text and first here.
  EXPECT_EQ(out.str(),
            "IDS_TR_INSTALL = \"Nainstalujte\"\nIDS_TR_MORE_GAMES = \"více her\"\n"
            "IDS_TR_NEW = \"nový\"\n");
  EXPECT_EQ(errors.str(), "");
}

TEST_F(CheckTextTest, ABrokenTextListsEveryFinding) {
  EXPECT_EQ(check("IDS_TR_MORE_GAMES=více her\nno sign\r\nIDS_TR_NEW=nový\\!\r\nIDS_TR_OLD=x\r\n"),
            1);
  const std::string said = out.str();
  for (const char* finding :
       {"IDS_TR_MORE_GAMES = \"více he\"", "IDS_TR_NEW = \"nový\\n!\"",
        "the text does not begin with the byte-order mark", "line 1 ends without CR before its LF",
        "does not end with the line \"// end of document DO NOT REMOVE THAT LINE\"",
        "[!!!LOCALISATION ERROR!!!] sign '=' not exist in line:2",
        "[!!!LOCALISATION ERROR!!!] text absent for constant: IDS_TR_INSTALL",
        "[!!!LOCALISATION ERROR!!!] useless text: IDS_TR_OLD"})
    EXPECT_NE(said.find(finding), std::string::npos) << finding << " in\n" << said;
}

TEST_F(CheckTextTest, DumpIsOneJsonObjectAndTheFindingsGoApart) {
  // Cutting two characters takes off just the final CR LF, so the closing line is there but
  // unended; the values are still dumped whole.
  EXPECT_EQ(check(clean.substr(0, clean.size() - 2), true), 1);  // the last line's CR LF lost
  const Json held = Json::parse(out.str());
  EXPECT_EQ(held["IDS_TR_NEW"], "nový");
  EXPECT_EQ(held.size(), 3u);
  EXPECT_NE(errors.str().find("has no line end"), std::string::npos) << errors.str();
}

// Guards the dump's order and size on a large text. Numbers from 100000 to 179999 all have six
// digits, so sorting the keys as text gives the same order as counting.
TEST_F(CheckTextTest, DumpHoldsEveryKeyOfALongTextInOrder) {
  std::string text = "\xEF\xBB\xBF";
  constexpr int kKeys = 80000;
  for (int i = 0; i < kKeys; ++i)
    text += "IDS_" + std::to_string(100000 + i) + "=value " + std::to_string(i) + "\r\n";
  // The result is 1 although the lines are well formed, because none of these keys is among the
  // three expected ones.
  EXPECT_EQ(check(text + "// end of document DO NOT REMOVE THAT LINE\r\n", true), 1);
  // Read back unordered: the order is checked in the text, and reading into keys kept in order
  // would look for each key among all before it.
  const std::string dumped = out.str();
  const auto held = nlohmann::json::parse(dumped);
  ASSERT_EQ(held.size(), std::size_t{kKeys});
  EXPECT_TRUE(dumped.starts_with(R"({"IDS_100000":"value 0","IDS_100001":"value 1",)"));
  EXPECT_TRUE(dumped.ends_with(R"("IDS_179999":"value 79999"})"
                               "\n"));
}

// Covers the inputs that end in 2 instead of a list of findings: a missing file, a folder, and
// more bytes than the limit.
TEST_F(CheckTextTest, AFileThatCannotBeReadIsSaidAndIsNoFinding) {
  EXPECT_EQ(checkText(folder.path() / "missing.txt", keys, false, out, errors), 2);
  EXPECT_NE(errors.str().find("cannot read the translation text"), std::string::npos);
  EXPECT_EQ(checkText(folder.path(), keys, false, out, errors), 2) << "a folder";
  // This source never ends, so the test finishes only if the checker stops reading by itself.
  EXPECT_EQ(checkText("/dev/zero", keys, false, out, errors), 2) << "endless";
  // 4 << 20 is 4194304, the last size accepted; the result 1 comes from the content, which is no
  // valid text. One byte more gives 2.
  const auto longest = folder.write("long.txt", std::string(4 << 20, 'x'));
  EXPECT_EQ(checkText(longest, keys, false, out, errors), 1) << "4 MiB is read";
  const auto longer = folder.write("longer.txt", std::string((4 << 20) + 1, 'x'));
  // Drops the messages of the earlier checks, so the search below can only match this one.
  errors.str("");
  EXPECT_EQ(checkText(longer, keys, false, out, errors), 2);
  EXPECT_NE(errors.str().find("longer than 4194304 bytes"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace app
