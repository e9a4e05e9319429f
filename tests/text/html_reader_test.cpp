/*
 * Feeds small pieces of HTML to readHtml and checks the flat list of tokens it gives: opening tags
 * with their attributes, text, and closing tags. Most tests go through one helper that expects the
 * source to be readable; the last test calls the reader directly, for sources it must refuse.
 */
#include "runtime/text/html_reader.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using Kind = HtmlToken::Kind;

// An unreadable source fails the test here and gives an empty list, so the size check in the
// calling test stops it before it indexes a token.
std::vector<HtmlToken> read(std::string_view html) {
  auto tokens = readHtml(html);
  EXPECT_TRUE(tokens) << html;
  return tokens ? *tokens : std::vector<HtmlToken>{};
}

TEST(HtmlReaderTest, ReadsTagsWithTheirAttributesInAnyQuoting) {
  const auto tokens = read("<FONT Color=\"#FF0000\" size=12 face='Noto Sans' checked>x</font>");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].kind, Kind::Open);
  EXPECT_EQ(tokens[0].name, "font");
  ASSERT_NE(tokens[0].attribute("color"), nullptr);
  EXPECT_EQ(*tokens[0].attribute("color"), "#FF0000");
  EXPECT_EQ(*tokens[0].attribute("size"), "12");
  EXPECT_EQ(*tokens[0].attribute("face"), "Noto Sans");
  // An attribute without a value is there with an empty text; one that is absent answers a null
  // pointer.
  EXPECT_EQ(*tokens[0].attribute("checked"), "");
  EXPECT_EQ(tokens[0].attribute("href"), nullptr);
  EXPECT_EQ(tokens[1].text, "x");
  EXPECT_EQ(tokens[2].kind, Kind::Close);
  EXPECT_EQ(tokens[2].name, "font");
}

TEST(HtmlReaderTest, ResolvesEntitiesInTextAndAttributes) {
  const auto tokens = read("<a href=\"?a=1&amp;b=2\">&lt;Tom &amp; Jerry&gt;&#33;&#x21;</a>");
  ASSERT_EQ(tokens.size(), 3u);
  // Each entity is resolved once, and what it gives is not read again as markup.
  EXPECT_EQ(*tokens[0].attribute("href"), "?a=1&b=2");
  // The decimal 33 and the hexadecimal 21 (2 * 16 + 1) are the same character, the exclamation
  // mark.
  EXPECT_EQ(tokens[1].text, "<Tom & Jerry>!!");
}

TEST(HtmlReaderTest, SelfClosingTagsAreMarked) {
  const auto tokens = read("a<br/>b<br />");
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_TRUE(tokens[1].selfClosing);
  EXPECT_EQ(tokens[1].name, "br");
  EXPECT_TRUE(tokens[3].selfClosing);
}

TEST(HtmlReaderTest, ScriptAndStyleHoldTextNotTags) {
  const auto tokens = read("<script>if (a<b && c>d) x('</b>');</SCRIPT><b>y</b>");
  // Open, text and close for the script, then the same for the bold tag. Inside the script only
  // its own closing tag counts, in any case, so the quoted closing b stays text.
  ASSERT_EQ(tokens.size(), 6u);
  EXPECT_EQ(tokens[1].kind, Kind::Text);
  EXPECT_EQ(tokens[1].text, "if (a<b && c>d) x('</b>');");
  EXPECT_EQ(tokens[2].kind, Kind::Close);
  EXPECT_EQ(tokens[2].name, "script");
  EXPECT_EQ(tokens[3].name, "b");
}

TEST(HtmlReaderTest, ALessThanThatStartsNoTagIsText) {
  const auto tokens = read("3 < 4 <= 5 </ 6 <");
  // One token, not several: the text is not split where a less-than sign turned out to start
  // nothing.
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].text, "3 < 4 <= 5 </ 6 <");
}

TEST(HtmlReaderTest, CommentsAndDeclarationsAreDropped) {
  const auto tokens = read("<!DOCTYPE html><?xml version=\"1.0\"?><!-- <b>no</b> -->yes");
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].text, "yes");
}

TEST(HtmlReaderTest, SourceThatNeverEndsCannotBeRead) {
  // A quote left open swallows every later angle bracket, so the closing tags after it end
  // nothing. A letter after the less-than sign is what makes the end of the source an error here
  // and not plain text.
  for (const char* html :
       {"Salt <b", "<b>Salt</b", "<font color=\"#FF0000>Salt</font>", "<a href='x>y</a>",
        "<!-- never closed", "<!DOCTYPE html", "<font color=", "</script"}) {
    EXPECT_FALSE(readHtml(html)) << html;
  }
}

}  // namespace
}  // namespace rt
