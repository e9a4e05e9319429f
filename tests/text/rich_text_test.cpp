/*
 * Pins down how parseRichText turns HTML into Pango markup, and which inputs it refuses with an
 * empty result. One table gives the exact markup for each input, and its test then has Pango parse
 * that markup. A second table of hostile input asks only that Pango can read whatever comes out.
 * Alignments, whole pages and style sheets have tests of their own. The helper markupOf fixes the
 * base size at 12, so the relative sizes expected here are worked out from that number.
 */
#include "runtime/text/rich_text.h"

#include <gtest/gtest.h>
#include <pango/pango.h>

#include <ostream>
#include <string>

namespace rt {
namespace {

// The markup is compared as an exact string, so the order of attributes inside a span counts as
// well: for instance size comes before weight, and foreground comes last.
struct MarkupCase {
  // Ends up in the test's name, so it must be unique within the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string html;
  std::string markup;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MarkupCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const MarkupCase& c, std::ostream* out) {
  *out << c.name;
}

// A refused input is recorded as a failure that does not stop the test, and an empty string is
// returned so that nothing dereferences the missing result. Without a sheet only the built-in
// meaning of the elements applies.
std::string markupOf(std::string_view html, const StyleSheet* sheet = nullptr) {
  const auto rich = parseRichText(html, sheet, 12);
  EXPECT_TRUE(rich) << html;
  return rich ? rich->markup : std::string();
}

class RichTextMarkupTest : public testing::TestWithParam<MarkupCase> {};

TEST_P(RichTextMarkupTest, BecomesMarkupThatPangoReads) {
  const std::string markup = markupOf(GetParam().html);
  // EXPECT and not ASSERT, so Pango still gets to judge the markup when it differs from the
  // expected text.
  EXPECT_EQ(markup, GetParam().markup);
  GError* error = nullptr;
  // A length of -1 tells Pango that the text ends at its NUL. The three null pointers decline the
  // attributes, the plain text and the accelerator character, since only success matters here.
  EXPECT_TRUE(pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, &error))
      << (error ? error->message : "");
  // Pango sets the error only on failure, and then the caller owns it.
  if (error) g_error_free(error);
}

// Pango counts a size in 1024ths of a point: size 20 gives 20480, "+4" gives (12 + 4) * 1024 =
// 16384, and 50% inside size 20 gives 10 * 1024 = 10240. A closing tag also closes what was opened
// inside its element, so in MisnestedTagsStayNested the </b> ends the italics too, "c" stays plain
// and the late </i> is ignored. Line breaks between blocks appear only where there is text on both
// sides.
INSTANTIATE_TEST_SUITE_P(
    Elements, RichTextMarkupTest,
    testing::Values(
        MarkupCase{"Plain", "Salt", "Salt"},
        MarkupCase{"Bold", "<b>Salt</b>", "<span weight=\"bold\">Salt</span>"},
        MarkupCase{"Italic", "<i>Salt</i>", "<span style=\"italic\">Salt</span>"},
        MarkupCase{"Underline", "<u>Salt</u>", "<span underline=\"single\">Salt</span>"},
        MarkupCase{"StrongAndEm", "<strong>a</strong><em>b</em>",
                   "<span weight=\"bold\">a</span><span style=\"italic\">b</span>"},
        MarkupCase{"Font", "<font color=\"#ff8000\" size=\"20\" face=\"Serif\">x</font>",
                   "<span font_family=\"Noto Serif,serif\" size=\"20480\" "
                   "foreground=\"#FF8000\">x</span>"},
        MarkupCase{"FontRelativeSize", "<font size=\"+4\">x</font>",
                   "<span size=\"16384\">x</span>"},
        MarkupCase{"FontBadValuesIgnored", "<font color=\"nope\" size=\"big\">x</font>", "x"},
        MarkupCase{"SpanStyle",
                   "<span style=\"color:#00ff00; font-weight:bold; font-style: italic;"
                   "font-size:18px; text-decoration:underline\">x</span>",
                   "<span size=\"18432\" weight=\"bold\" style=\"italic\" underline=\"single\" "
                   "foreground=\"#00FF00\">x</span>"},
        MarkupCase{"SpanStyleUndoesOuter",
                   "<b><u><span style=\"font-weight:normal;text-decoration:none\">x</span></u></b>",
                   "<span weight=\"bold\"><span underline=\"single\"><span weight=\"normal\" "
                   "underline=\"none\" strikethrough=\"false\">x</span></span></span>"},
        MarkupCase{"SpanSizeRelativeToOuter",
                   "<font size=\"20\"><span style=\"font-size:50%\">x</span></font>",
                   "<span size=\"20480\"><span size=\"10240\">x</span></span>"},
        MarkupCase{"Paragraphs", "<p>Salt</p><p>Pepper</p>", "Salt\nPepper"},
        MarkupCase{"EmptyParagraphsLeaveNoLine", "<p>a</p><p></p><p>b</p>", "a\nb"},
        MarkupCase{"Breaks", "a<br>b<br/><br />c", "a\nb\n\nc"},
        MarkupCase{"BreakClosingTheTextAddsNoLine", "a<br>", "a"},
        MarkupCase{"WhitespaceCollapses", "  Salt \n\t and   pepper  ", "Salt and pepper"},
        MarkupCase{"WhitespaceAroundParagraphs", "<p> a </p>\n  <p>\n b </p>", "a\nb"},
        MarkupCase{"SpaceBetweenElementsKept", "<b>Salt</b> <i>pepper</i>",
                   "<span weight=\"bold\">Salt</span> <span style=\"italic\">pepper</span>"},
        MarkupCase{"Entities", "&amp;&lt;&gt;&quot;&apos;", "&amp;&lt;&gt;&quot;&apos;"},
        MarkupCase{"NonBreakingSpaceKept", "a&nbsp;&nbsp;b", "a\u00A0\u00A0b"},
        MarkupCase{"NumericEntities", "&#65;&#x42;&#X43;&#1089;", "ABCс"},
        MarkupCase{"NoCharacterEntities", "&#0;&#xD800;&#x110000;&#99999999999;",
                   "\uFFFD\uFFFD\uFFFD\uFFFD"},
        MarkupCase{"UnknownEntitiesStay", "&salt; & &amp &#xZZ;",
                   "&amp;salt; &amp; &amp;amp &amp;#xZZ;"},
        MarkupCase{"LessThanInText", "3 < 4 > 2", "3 &lt; 4 &gt; 2"},
        MarkupCase{"UnclosedElementsCloseAtTheEnd", "<b><i>Salt",
                   "<span weight=\"bold\"><span style=\"italic\">Salt</span></span>"},
        MarkupCase{"StrayClosingTagIgnored", "a</b></p>c", "ac"},
        MarkupCase{"MisnestedTagsStayNested", "<b><i>a</b>c</i>",
                   "<span weight=\"bold\"><span style=\"italic\">a</span></span>c"},
        MarkupCase{"UnknownTagKeepsItsText", "<blink>a</blink><salt flavour=x>b</salt>", "ab"},
        MarkupCase{"CommentsAndDoctypeSkipped", "<!DOCTYPE html><!-- <b>x</b> -->a", "a"},
        MarkupCase{"SelfClosingElementIsEmpty", "<b/>a", "a"},
        MarkupCase{"StrikeThrough", "<s>a</s>", "<span strikethrough=\"true\">a</span>"},
        MarkupCase{"ListItems", "<ul><li>one<li>two</ul><ol><li>a</li><li>b</li></ol>",
                   "\u2022 one\n\u2022 two\n1. a\n2. b"},
        MarkupCase{"TableCells", "<table><tr><td>a<td>b<tr><th>c</th></tr></table>",
                   "a b\n<span weight=\"bold\">c</span>"},
        MarkupCase{"Preformatted", "<pre>a  b\nc</pre>d", "a  b\nc\nd"},
        MarkupCase{"ParagraphClosedByBlock", "<p>a<div>b</div>c", "a\nb\nc"},
        MarkupCase{"FaceIsEscaped", "<font face=\"a&quot;&lt;b\">x</font>",
                   "<span font_family=\"a&quot;&lt;b,Noto Sans,sans-serif\">x</span>"}),
    [](const testing::TestParamInfo<MarkupCase>& info) { return info.param.name; });

TEST(RichTextTest, WebPageShowsOnlyItsBody) {
  // The style and script hold ">", "<" and even a quoted paragraph, which would leak into the text
  // if their content were read as markup.
  const std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Privacy policy</title>\n<style>p { color: red; } a > b {}</style>\n"
      "<script>if (a < b) { document.write('<p>no</p>'); }</script>\n</head>\n"
      "<body>\n<h1>Privacy</h1>\n<div><p>We keep <strong>nothing</strong>.</p></div>\n"
      "<ul>\n<li>No ads</li>\n<li>No <em>tracking</em></li>\n</ul>\n"
      "<script src=\"x.js\"></script></body>\n</html>\n";
  // The heading is twice the base size: 2 * 12 * 1024 = 24576. The source's own line breaks
  // between blocks add no empty lines.
  EXPECT_EQ(markupOf(page),
            "<span size=\"24576\" weight=\"bold\">Privacy</span>\n"
            "We keep <span weight=\"bold\">nothing</span>.\n"
            "\u2022 No ads\n\u2022 No <span style=\"italic\">tracking</span>");
}

TEST(RichTextTest, HeadLeftOpenEndsWhereTheBodyBegins) {
  // There is no </head> here. A paragraph cannot belong to the head, so its tag ends the head and
  // the text after it shows; in the next case <body> does the same.
  EXPECT_EQ(markupOf("<head><title>T</title><meta x=y><p>Hello</p>"), "Hello");
  EXPECT_EQ(markupOf("<html><head><title>T</title><body>Hello"), "Hello");
}

TEST(RichTextTest, ScriptLeftOpenHidesTheRest) {
  // Script content runs to its closing tag, or to the end of the input if there is none, so <b>
  // and <c> are not seen as tags. The text before it survives, and the input is not refused.
  EXPECT_EQ(markupOf("a<script>b<c>d"), "a");
}

TEST(RichTextTest, ParagraphsKeepTheirAlignment) {
  const auto rich = parseRichText(
      "<p align=\"center\">a</p><p>b</p><p align=\"RIGHT\">c</p><p style=\"text-align: "
      "center\">d</p><center>e</center>",
      nullptr, 12);
  // Fatal, because the lines below dereference the result.
  ASSERT_TRUE(rich);
  EXPECT_EQ(rich->markup, "a\nb\nc\nd\ne");
  // One entry for each line of the markup. The check is fatal because the indexing below relies on
  // the count.
  ASSERT_EQ(rich->alignments.size(), 5u);
  EXPECT_EQ(rich->alignments[0], TextAlign::Centre);
  // A paragraph that names no alignment is kept apart from one that does, and the centring before
  // it does not carry over.
  EXPECT_EQ(rich->alignments[1], std::nullopt);
  // The attribute's value is matched without regard to case.
  EXPECT_EQ(rich->alignments[2], TextAlign::Right);
  EXPECT_EQ(rich->alignments[3], TextAlign::Centre);
  EXPECT_EQ(rich->alignments[4], TextAlign::Centre);
}

// GoogleTest builds a new fixture for each test, so a style that one test adds to the sheet does
// not reach the others.
class RichTextSheetTest : public testing::Test {
 protected:
  RichTextSheetTest() {
    // A bare name selects an element and a leading dot selects a class. Fields not named here stay
    // unset and write no attribute.
    sheet.setStyle("a", TextStyle{.color = 0x0000FF, .underline = true});
    sheet.setStyle("p", TextStyle{.color = 0xFF0000, .size = 14});
    // Setting italic to false differs from leaving it unset: it writes style="normal", which can
    // undo an outer italic.
    sheet.setStyle(".title", TextStyle{.bold = true, .italic = false});
    sheet.setStyle(".big", TextStyle{.size = 30});
  }
  StyleSheet sheet;
};

TEST_F(RichTextSheetTest, LinkGetsTheLinkStyle) {
  // Only the style of the link reaches the markup; its address does not.
  EXPECT_EQ(markupOf("Read <a href=\"https://example.org\">this</a>.", &sheet),
            "Read <span underline=\"single\" foreground=\"#0000FF\">this</span>.");
}

TEST_F(RichTextSheetTest, InnerStylesOverOuterOnes) {
  // Pango lets the innermost span win; what the inner one leaves unset comes from outside.
  EXPECT_EQ(markupOf("<p>a <a href=\"x\">b</a></p>", &sheet),
            "<span size=\"14336\" foreground=\"#FF0000\">a <span underline=\"single\" "
            "foreground=\"#0000FF\">b</span></span>");
}

TEST_F(RichTextSheetTest, ClassesApplyInTurnAndInlineStyleWins) {
  // Both classes add to one span: weight and style come from .title, and the size from .big is 30
  // * 1024 = 30720.
  EXPECT_EQ(markupOf("<span class=\"title big\">a</span>", &sheet),
            "<span size=\"30720\" weight=\"bold\" style=\"normal\">a</span>");
  // Three layers meet here. The rule for p sets red and 14, the class raises the size to 30, and
  // the inline style replaces the red.
  EXPECT_EQ(markupOf("<p class=\"big\" style=\"color:#00FF00\">a</p>", &sheet),
            "<span size=\"30720\" foreground=\"#00FF00\">a</span>");
}

TEST_F(RichTextSheetTest, SheetCanStyleAnyElement) {
  // The sheet outranks the built-in meaning of an element, so even <b> can come out with normal
  // weight.
  sheet.setStyle("b", TextStyle{.color = 0x123456, .bold = false});
  EXPECT_EQ(markupOf("<b>a</b>", &sheet),
            "<span weight=\"normal\" foreground=\"#123456\">a</span>");
}

TEST(RichTextBrokenTest, SourceThatNeverEndsGivesNothing) {
  // Each input ends inside a tag, a quoted value or a comment. An open quote swallows the ">" that
  // would have closed the tag. An element merely left open is different: it is closed at the end
  // of the text.
  for (const char* html : {"Salt <b", "<b>Salt</b", "<p align=\"center>Salt</p>", "<!-- Salt",
                           "<span style='color:red>Salt</span>"}) {
    EXPECT_FALSE(parseRichText(html, nullptr, 12)) << html;
  }
}

// Carries no expected markup, because the test checks only that the result can be parsed.
struct NastyCase {
  const char* name;
  std::string html;
};

void PrintTo(const NastyCase& c, std::ostream* out) {
  *out << c.name;
}

// Whatever arrives, the markup made from it is markup that pango reads.
class RichTextNastyTest : public testing::TestWithParam<NastyCase> {};

TEST_P(RichTextNastyTest, MarkupIsAlwaysValid) {
  const auto rich = parseRichText(GetParam().html, nullptr, 12);
  // Refusing the input is an acceptable outcome here; LessThan, for one, may end this way.
  if (!rich) return;
  GError* error = nullptr;
  // The length is passed explicitly so that a NUL inside the markup could not hide what follows
  // it.
  EXPECT_TRUE(pango_parse_markup(rich->markup.c_str(), static_cast<int>(rich->markup.size()), 0,
                                 nullptr, nullptr, nullptr, &error))
      << (error ? error->message : "") << " in " << rich->markup;
  if (error) g_error_free(error);
}

// Gives an empty string when times is zero or less.
std::string repeated(std::string_view piece, int times) {
  std::string result;
  for (int i = 0; i < times; ++i)
    result += piece;
  return result;
}

// The repeated inputs probe depth and volume: DeepNesting opens 5000 elements and closes none,
// while ManyStrayClosingTags closes 5000 that were never opened.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RichTextNastyTest,
    testing::Values(
        NastyCase{"Empty", ""}, NastyCase{"LessThan", "<"}, NastyCase{"GreaterThan", ">"},
        NastyCase{"Ampersand", "&"}, NastyCase{"EmptyEntity", "&;"},
        NastyCase{"EmptyNumericEntity", "&#;"}, NastyCase{"EmptyHexEntity", "&#x;"},
        NastyCase{"EmptyClosingTag", "</>"}, NastyCase{"EmptyTag", "<>"},
        NastyCase{"AngleBrackets", "<<<>>>"}, NastyCase{"TagInsideATag", "<b<i>>x"},
        NastyCase{"AttributeWithoutAName", "<a =\"x\">y</a>"},
        NastyCase{"DoubledEquals", "<a href==x>y</a>"},
        NastyCase{"MarkupInAnAttribute", "<font face=\"</span>\">x</font>"},
        NastyCase{"UnusableStyles",
                  "<span style=\";;:;color:;font-size:-5px;font-size:1e308px\">x</span>"},
        NastyCase{"FontSizesOutOfRange", "<font size=\"-100\">x</font><font size=\"1e9\">y</font>"},
        NastyCase{"EmptyAlign", "<p align=>x</p>"},
        NastyCase{"ControlCharacters", "\x01\x02\x1b[31m"},
        NastyCase{"DirectionOverrides", "<b>\u202Eabc\u202C</b>"},
        NastyCase{"DeepNesting", repeated("<b>", 5000)},
        NastyCase{"ManyStrayClosingTags", repeated("</b>", 5000)},
        NastyCase{"ManyListItems", repeated("<li>", 2000)},
        NastyCase{"ManyCellsAndParagraphs", repeated("<td>", 2000) + repeated("<p>", 2000)},
        NastyCase{"ManyNonCharacters", repeated("&#xFFFF;", 100)},
        NastyCase{"MisnestedTable", "<table><td>a</table></td>"},
        NastyCase{"MisnestedPage", "<html><html><body></html></body>x"},
        NastyCase{"UnendedStyle", "<script></script><style>"}, NastyCase{"UnendedTitle", "<title>"},
        NastyCase{"PreformattedLineBreaks", "<pre>\n\n\n</pre>"}),
    [](const testing::TestParamInfo<NastyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rt
