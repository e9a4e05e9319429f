/*
 * Checks how PangoText lays text out, mostly through the figures it measures: width, height and
 * number of lines. The first fixture builds plain and rich fields of one size and compares one
 * measurement with another, so few tests depend on a font's exact figures. Further suites look for
 * missing glyphs in many scripts, and push broken, extreme or huge input through measuring and
 * drawing.
 */
#include "runtime/text/pango_text.h"

#include <cairo.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "runtime/debug_log.h"

namespace rt {
namespace {

class PangoTextTest : public testing::Test {
 protected:
  static std::unique_ptr<TextField> plain(std::string text, TextFormat format = {}) {
    auto field = std::make_unique<TextField>(400, 100);
    field->setFormat(std::move(format));
    field->setText(std::move(text));
    return field;
  }

  // Without a sheet the field gets a null one, so the same markup can be measured with and without
  // styles.
  static std::unique_ptr<TextField> rich(std::string html,
                                         std::shared_ptr<const StyleSheet> sheet = nullptr) {
    auto field = std::make_unique<TextField>(400, 100);
    field->setStyleSheet(std::move(sheet));
    field->setHtmlText(std::move(html));
    return field;
  }

  TextMetrics measure(const TextField& field) const { return text.measure(field); }
  TextMetrics measure(const std::unique_ptr<TextField>& field) const { return measure(*field); }

  PangoText text;
};

TEST_F(PangoTextTest, LongerTextMeasuresWider) {
  const TextMetrics shorter = measure(plain("Salt"));
  const TextMetrics longer = measure(plain("Salt and pepper"));
  EXPECT_GT(shorter.width, 0);
  EXPECT_GT(longer.width, shorter.width);
  // One line's height comes from its font, not from its letters or its length, so the two are
  // equal.
  EXPECT_DOUBLE_EQ(longer.height, shorter.height);
  EXPECT_EQ(longer.numLines, 1);
}

TEST_F(PangoTextTest, BoldMeasuresWiderThanRegular) {
  EXPECT_GT(measure(plain("Lasagna", {.bold = true})).width, measure(plain("Lasagna")).width);
}

TEST_F(PangoTextTest, LargerSizeMeasuresTallerAndWider) {
  const TextMetrics small = measure(plain("Lasagna", {.size = 12}));
  const TextMetrics large = measure(plain("Lasagna", {.size = 24}));
  EXPECT_GT(large.height, small.height);
  // Twice the size gives twice the width, give or take 5 percent of the small one, as glyph widths
  // may be rounded.
  EXPECT_NEAR(large.width, 2 * small.width, 0.05 * small.width);
}

TEST_F(PangoTextTest, SizeIsInPixels) {
  // A line of Noto Sans is about 1.36 of its size: at 72 dots per inch a point is a pixel.
  const TextMetrics metrics = measure(plain("Lasagna", {.size = 20}));
  // A line of about 1.36 * 20 = 27 pixels fits between the limits. Were the size taken as points
  // at 96 dots per inch, it would be 26.7 pixels and the line about 36, over the upper one.
  EXPECT_GT(metrics.height, 20);
  EXPECT_LT(metrics.height, 32);
}

TEST_F(PangoTextTest, FractionalSizesShrinkSmoothly) {
  // A localizer shrinks a label step by step: each step must make it a little narrower.
  double previous = INFINITY;
  // From 20 down to 10.25 makes 40 sizes. Rounding the size to whole or half pixels would give two
  // equal widths in a row and fail the strict comparison.
  for (double size = 20; size > 10; size -= 0.25) {
    const double width = measure(plain("Put the lasagna in the oven", {.size = size})).width;
    EXPECT_LT(width, previous) << size;
    previous = width;
  }
}

TEST_F(PangoTextTest, WordWrapAtANarrowWidthGivesSeveralLines) {
  const std::string words = "Put the lasagna in the oven and wait until it is golden";
  auto wide = plain(words);
  auto narrow = plain(words);
  for (TextField* field : {wide.get(), narrow.get()}) {
    field->setMultiline(true);
    field->setWordWrap(true);
  }
  wide->setFieldSize(1000, 100);
  // 84 leaves 80 for the text, as the gutter takes 2 on each side.
  narrow->setFieldSize(84, 100);

  const TextMetrics one = measure(wide);
  const TextMetrics several = measure(narrow);
  EXPECT_EQ(one.numLines, 1);
  EXPECT_GE(several.numLines, 4);
  // Lines stack without extra space between them, so the height is a multiple of a single line's.
  EXPECT_NEAR(several.height, one.height * several.numLines, 0.5);
  // The text keeps to the field without its gutters.
  EXPECT_LE(several.width, 80);
}

TEST_F(PangoTextTest, SingleLineNeverWrapsNorBreaks) {
  const std::string words = "Put the lasagna in the oven and wait until it is golden";
  auto field = plain(words);
  field->setFieldSize(50, 20);
  // Measured before wrapping is asked for, as the width to compare with. The field is only 50
  // wide, so the text would break if wrapping took hold.
  const TextMetrics unwrapped = measure(field);
  field->setWordWrap(true);  // wraps only a field of several lines
  EXPECT_EQ(measure(field).numLines, 1);
  EXPECT_DOUBLE_EQ(measure(field).width, unwrapped.width);

  field->setText("Salt\nand\r\npepper");
  EXPECT_EQ(measure(field).numLines, 1);
  // Each break counts as one space, the two characters of a carriage return and line feed
  // included; two spaces would make the text wider than the plain sentence.
  EXPECT_DOUBLE_EQ(measure(field).width, measure(plain("Salt and pepper")).width);
}

TEST_F(PangoTextTest, SeveralLinesBreakAtNewlines) {
  auto field = plain("Salt\npepper\r\noil");
  field->setMultiline(true);
  const TextMetrics metrics = measure(field);
  // The carriage return and line feed together make one break; taken apart they would add an empty
  // fourth line.
  EXPECT_EQ(metrics.numLines, 3);
  EXPECT_NEAR(metrics.height, 3 * measure(plain("Salt")).height, 0.5);
  // The width of several lines is that of the widest one.
  EXPECT_DOUBLE_EQ(metrics.width, measure(plain("pepper")).width);
}

TEST_F(PangoTextTest, FiguresAreTheTextsOwnExtent) {
  // Without the gutter, and whatever the field's size.
  auto small = plain("Salt and pepper");
  small->setFieldSize(20, 5);
  auto large = plain("Salt and pepper");
  large->setFieldSize(800, 300);
  // A field 20 wide and one 800 wide give the same figures for the same text: neither the box nor
  // its clip goes into them.
  EXPECT_DOUBLE_EQ(measure(small).width, measure(large).width);
  EXPECT_DOUBLE_EQ(measure(small).height, measure(large).height);
}

TEST_F(PangoTextTest, EmptyTextMeasuresNothing) {
  const TextMetrics metrics = measure(plain(""));
  EXPECT_EQ(metrics.width, 0);
  EXPECT_EQ(metrics.height, 0);
  // No text has no lines at all, not one empty line.
  EXPECT_EQ(metrics.numLines, 0);
  // What stands in the head of an HTML source is not shown, so this field counts as empty too.
  EXPECT_EQ(measure(rich("<head><title>Only a title</title></head>")).numLines, 0);
}

TEST_F(PangoTextTest, SameFieldMeasuresTheSameEveryTimeAndEverywhere) {
  auto field = plain("Une lasagne, s'il vous plaît !", {.size = 17.5, .italic = true});
  field->setMultiline(true);
  field->setWordWrap(true);
  field->setFieldSize(120, 60);
  const TextMetrics first = measure(field);
  // A different size and weight in between would show up in the second measurement if the layout
  // kept anything of the field before.
  measure(plain("Something else in between", {.size = 40, .bold = true}));
  const TextMetrics second = measure(field);
  // A second PangoText has to agree to the last bit, so the figures cannot depend on which
  // instance measures.
  const TextMetrics elsewhere = PangoText().measure(*field);
  for (const TextMetrics& metrics : {second, elsewhere}) {
    EXPECT_EQ(metrics.width, first.width);
    EXPECT_EQ(metrics.height, first.height);
    EXPECT_EQ(metrics.numLines, first.numLines);
  }
}

TEST_F(PangoTextTest, FieldAsksItsMeasurer) {
  auto measurer = std::make_shared<PangoText>();
  auto field = plain("Salt");
  field->setMeasurer(measurer);
  // The field measures through the instance it was given, while the helper uses the fixture's own;
  // they agree because both work from the same text and format.
  EXPECT_EQ(field->textWidth(), measure(field).width);
  EXPECT_EQ(field->numLines(), 1);
}

TEST_F(PangoTextTest, PlainTextShowsMarkupCharactersAsThey) {
  // Were the tags parsed in plain text, both fields would show a single x and measure the same.
  EXPECT_GT(measure(plain("<b>x</b>")).width, measure(plain("x")).width);
  EXPECT_GT(measure(plain("&amp;")).width, measure(plain("&")).width);
}

TEST_F(PangoTextTest, RichBoldMeasuresWiderThanPlain) {
  EXPECT_GT(measure(rich("<b>Lasagna</b>")).width, measure(rich("Lasagna")).width);
  // Markup without any tag lays out just as plain text does, so the extra width above comes from
  // the bold alone.
  EXPECT_DOUBLE_EQ(measure(rich("Lasagna")).width, measure(plain("Lasagna")).width);
}

TEST_F(PangoTextTest, RichLinkGetsTheLinkStyleOfTheSheet) {
  auto sheet = std::make_shared<StyleSheet>();
  // Of the three settings the bold is the one that makes the link wider; it lets the test see the
  // style in the width without looking at any pixels.
  sheet->setStyle("a", TextStyle{.color = 0x0000FF, .bold = true, .underline = true});
  const std::string html = "Read the <a href=\"https://example.org/privacy\">privacy policy</a>";
  EXPECT_GT(measure(rich(html, sheet)).width, measure(rich(html)).width);
}

TEST_F(PangoTextTest, RichParagraphsAreLinesOnlyInAFieldOfSeveralLines) {
  auto field = rich("<p>Salt</p><p>Pepper</p>");
  // A field of one line joins the paragraphs, just as it joins lines at a newline.
  EXPECT_EQ(measure(field).numLines, 1);
  field->setMultiline(true);
  EXPECT_EQ(measure(field).numLines, 2);
}

// In HTML a font size is a step from 1 to 7; here the number is a size in pixels, the same as in a
// plain format.
TEST_F(PangoTextTest, RichSizesArePixelsToo) {
  // Within what scaling the layout to the field's size rounds away.
  EXPECT_NEAR(measure(rich("<font size=\"30\">Lasagna</font>")).width,
              measure(plain("Lasagna", {.size = 30})).width, 0.01);
}

TEST_F(PangoTextTest, BrokenRichTextIsShownAsPlainTextWithOneLogLine) {
  const std::string broken = "Salt <b>and <font color=\"#FF0000>pepper";
  // Has to exist before the first measurement, so that it catches the line this one logs.
  LogCapture log;
  const TextMetrics metrics = measure(rich(broken));
  // A second field with the same broken source adds no line of its own, so a text that is laid out
  // again and again does not flood the log.
  measure(rich(broken));
  // The quote never closes, so the source cannot be read and its tags are shown as characters; the
  // width is that of the source itself.
  EXPECT_EQ(metrics.width, measure(plain(broken)).width);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "[runtime] text: broken rich text, shown as plain text");
}

struct ScriptCase {
  const char* language;
  const char* text;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
  *out << c.language;
}

class PangoTextScriptTest : public testing::TestWithParam<ScriptCase> {
 protected:
  PangoText text;
};

TEST_P(PangoTextScriptTest, LaysOutWithEveryGlyph) {
  TextField field(400, 40);
  field.setText(GetParam().text);
  // Counts the characters that no font on the machine can show, so this depends on the installed
  // fonts and not on the layout alone.
  EXPECT_EQ(text.unknownGlyphs(field), 0);
  EXPECT_GT(text.measure(field).width, 0);
  // The bold face can come from another font file with fewer glyphs, so it is asked again.
  field.setFormat({.bold = true});
  EXPECT_EQ(text.unknownGlyphs(field), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PangoTextScriptTest,
    testing::Values(ScriptCase{"French", "Crème brûlée, œufs et lasagne à l'ail"},
                    ScriptCase{"Russian", "Лазанья с сыром и томатным соусом"},
                    ScriptCase{"Greek", "Λαζάνια με τυρί και σάλτσα ντομάτας"},
                    ScriptCase{"Arabic", "لازانيا بالجبن وصلصة الطماطم"},
                    ScriptCase{"Hebrew", "לזניה עם גבינה ורוטב עגבניות"},
                    ScriptCase{"Thai", "ลาซานญ่ากับชีสและซอสมะเขือเทศ"},
                    ScriptCase{"Hindi", "पनीर और टमाटर की चटनी के साथ लज़ान्या"},
                    ScriptCase{"Chinese", "奶酪番茄酱千层面"},
                    ScriptCase{"Japanese", "チーズとトマトソースのラザニア"},
                    ScriptCase{"Korean", "치즈와 토마토 소스를 곁들인 라자냐"}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.language; });

TEST(PangoTextGlyphsTest, CountsCharactersWithoutAGlyph) {
  PangoText text;
  TextField field;
  // Two unassigned code points: no font has them.
  field.setText("a\u0378b\u0379c");
  EXPECT_EQ(text.unknownGlyphs(field), 2);
}

struct NastyCase {
  const char* name;
  // A std::string and not a pointer, because one case holds a zero byte and a C string would end
  // there.
  std::string text;
};

void PrintTo(const NastyCase& c, std::ostream* out) {
  *out << c.name;
}

// Whatever a field holds, laying it out neither crashes nor makes pango complain: glib's
// warnings abort the test.
class PangoTextNastyTest : public testing::TestWithParam<NastyCase> {
 protected:
  void SetUp() override {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 80, 40);
    context_ = cairo_create(surface_);
    // The mask holds for the whole process. Its old value is kept so that the tests that follow
    // run under the same rules as before.
    previousFatal_ = g_log_set_always_fatal(
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_FATAL_MASK));
  }
  void TearDown() override {
    g_log_set_always_fatal(previousFatal_);
    cairo_destroy(context_);
    cairo_surface_destroy(surface_);
  }

  PangoText text;
  LogCapture log;  // broken rich text is expected to be reported
  cairo_surface_t* surface_ = nullptr;
  cairo_t* context_ = nullptr;

 private:
  GLogLevelFlags previousFatal_{};
};

TEST_P(PangoTextNastyTest, LaysOutWithoutHarm) {
  // Each input goes through all four pairs of plain or rich and one or several lines. In a plain
  // field the markup cases are ordinary characters.
  for (const bool html : {false, true}) {
    for (const bool multiline : {false, true}) {
      TextField field(60, 30);
      field.setMultiline(multiline);
      field.setWordWrap(multiline);
      if (html) {
        field.setHtmlText(GetParam().text);
      } else {
        field.setText(GetParam().text);
      }
      const TextMetrics metrics = text.measure(field);
      // The finite check also catches a NaN or an infinity, the latter of which would pass the
      // comparison with 0.
      EXPECT_TRUE(std::isfinite(metrics.width) && metrics.width >= 0);
      EXPECT_TRUE(std::isfinite(metrics.height) && metrics.height >= 0);
      EXPECT_GE(metrics.numLines, 0);
      EXPECT_GE(text.unknownGlyphs(field), 0);
      // Drawing comes on top of measuring because it puts the glyphs on a surface; there is no
      // result to compare, only that nothing aborts.
      text.draw(context_, field);
    }
  }
}

// Builds the long inputs at run time, so that the table below stays readable.
std::string repeated(std::string_view piece, int times) {
  std::string result;
  for (int i = 0; i < times; ++i)
    result += piece;
  return result;
}

// The byte cases are not valid UTF-8: an overlong form, an encoded surrogate and bytes that never
// occur in it. The numeric entities name no character either: zero, a surrogate, and 110000, one
// past the last code point 10FFFF. The long cases strain the nesting of tags, a word with no place
// to break, and the number of lines.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PangoTextNastyTest,
    testing::Values(
        NastyCase{"InvalidBytes", "Salt \xFF\xFE pepper"}, NastyCase{"Nul", std::string("a\0b", 3)},
        NastyCase{"OverlongInMarkup", "<b>\xC0\xAF</b>"}, NastyCase{"Surrogate", "\xED\xA0\x80"},
        NastyCase{"InvalidByteInAFace", "<font face=\"\xFF\">x</font>"},
        NastyCase{"EntitiesOfNoCharacter", "&#0;&#xD800;&#x110000;"}, NastyCase{"UnendedTag", "<b"},
        NastyCase{"UnendedQuote", "<a href='x>y</a>"}, NastyCase{"UnendedComment", "<!-- never"},
        NastyCase{"ClosingTagsOnly", "</b></i></p>"}, NastyCase{"AngleBrackets", "<<<>>>"},
        NastyCase{"Ampersand", "&"}, NastyCase{"LineBreak", "\n"},
        NastyCase{"CarriageReturns", "\r\n\r\n"}, NastyCase{"ControlSpaces", "\t\v\f"},
        NastyCase{"UnicodeSeparators", "\u2028\u2029"},
        NastyCase{"RightToLeftOverride", "\u202Eabc"},
        NastyCase{"ControlCharacters", "\x01\x02\x7f"},
        NastyCase{"ManyCombiningAccents", repeated("\u0301", 500)},
        NastyCase{"DeepNesting", repeated("<b>", 2000)}, NastyCase{"LongWord", repeated("W", 3000)},
        NastyCase{"ManyWords", repeated("Salt ", 1000)},
        NastyCase{"HugeFontSize", "<span style=\"font-size:1000000px\">x</span>"},
        NastyCase{"FontSizeZero", "<font size=\"0\">x</font>"}),
    [](const testing::TestParamInfo<NastyCase>& info) { return info.param.name; });

TEST(PangoTextFormatTest, UnusableFormatsAndSizesStillLayOut) {
  PangoText text;
  for (const double size : {0.0, -5.0, double(NAN), double(INFINITY), 1e9}) {
    // Each of the five sizes meets each of the four widths, 20 fields in all, so a bad size is
    // also tried together with a bad width.
    for (const double width : {0.0, -10.0, double(NAN), 1e12}) {
      TextField field(width, 20);
      field.setMultiline(true);
      field.setWordWrap(true);
      // The font name matches no family and ends in a byte that is not valid UTF-8, so both the
      // fallback and the handling of the name are needed.
      field.setFormat({.font = "No Such Font\xFF", .size = size});
      field.setText("Lasagna");
      const TextMetrics metrics = text.measure(field);
      EXPECT_TRUE(std::isfinite(metrics.width)) << size << " " << width;
      // At least one line: an unusable format must not make the text count as empty.
      EXPECT_GT(metrics.numLines, 0);
    }
  }
}

}  // namespace
}  // namespace rt
