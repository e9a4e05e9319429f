// The localizers on small fields: the language chosen at start and kept, the fit into a field's
// area, the letter cases, and the re-render of every field on a change of language.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/localization/localization_pub.h"
#include "localization/localization.h"
#include "localization/translate_class.h"
#include "runtime/container.h"
#include "runtime/debug_log.h"
#include "runtime/library.h"
#include "runtime/storage/local_stores.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_text_measurer.h"
#include "tests/support/temp_folder.h"

namespace localization {
namespace {

// A translation text in the stored form, from "KEY=value" lines.
std::string translation(std::initializer_list<std::string_view> lines) {
  // The parser drops the last character of every line, so without the CR before each LF a value
  // such as play would be read as pla.
  std::string text = "\xEF\xBB\xBF";
  for (const auto line : lines)
    text.append(line).append("\r\n");
  return text.append(LocalizationDictionary::closingLine).append("\r\n");
}

std::span<const unsigned char> bytesOf(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// A device: its stores in a folder of the test's, a language, the fake measurer (characters
// 0.55 sizes wide in bold, lines 1.2 sizes high).
class Device {
 public:
  explicit Device(std::string language = "en-US") : language_(std::move(language)) {}

  // Called for each localizer, so each start gets the stores and the language of that moment.
  // restart() destroys and rebuilds the object behind stores_, so the tests end an earlier
  // localizer in a block of its own first.
  LocalizerDevice operator()() { return {*stores_, language_, measurer_}; }
  void setLanguage(std::string language) { language_ = std::move(language); }
  rt::LocalStores& stores() { return *stores_; }
  // The stores as the next start reads them from the disk.
  std::optional<std::string> storedAfterRestart(std::string_view field) {
    // A second object on the same folder knows nothing of what stores_ holds in memory, so a value
    // is found here only if it has reached the disk.
    rt::LocalStores fresh(io_, folder_.path() / "stores");
    return fresh.get(TextFieldLocalizer::store, field);
  }
  // The stores read afresh from the disk, as the next start reads them.
  void restart() { stores_.emplace(io_, folder_.path() / "stores"); }
  const std::shared_ptr<rt::test::FakeTextMeasurer>& measurer() const { return measurer_; }

 private:
  // The order of these members counts: stores_ is built from io_ and folder_ and so must follow
  // them, and on destruction it goes before both.
  rt::test::TempFolder folder_;
  rt::PosixFileIo io_;
  std::optional<rt::LocalStores> stores_{std::in_place, io_, folder_.path() / "stores"};
  std::string language_;
  std::shared_ptr<rt::test::FakeTextMeasurer> measurer_ =
      std::make_shared<rt::test::FakeTextMeasurer>();
};

// ---------------------------------------------------------------------------------------------
// The language at start

struct ChoiceCase {
  std::string what;
  std::string device;
  std::optional<std::string> storedCode;  // "loc" before the start
  std::string chosen;                     // the icon label of the row chosen
  std::string storedAfter;
};

class LanguageChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoice, ChoosesTheRowAndStoresItsCode) {
  const ChoiceCase& c = GetParam();
  Device device(c.device);
  // The stored code has to be in place before the table exists, since TranslateClass picks its
  // language while it is constructed.
  if (c.storedCode) device.stores().set(TextFieldLocalizer::store, "loc", *c.storedCode);
  rt::Library art;
  const rt::LogCapture quiet;
  TranslateClass table(device(), art);
  ASSERT_NE(table.langNow(), nullptr);
  EXPECT_EQ(table.langNow()->iconLabel(), c.chosen);
  EXPECT_EQ(device.storedAfterRestart("loc"), c.storedAfter);
  EXPECT_EQ(TranslateClass::instance(), &table);
}

// The region does not stop a match: sv-SE finds sv and zh-CN finds zh. A bare en lands on en_uk,
// whereas xx-YY, which matches no row, falls back to en_us; both store EN. A stored code is
// matched in lower case too and written back in capitals, and an empty one counts as none, so the
// device's German decides.
INSTANTIATE_TEST_SUITE_P(
    Start, LanguageChoice,
    testing::Values(ChoiceCase{"Swedish", "sv-SE", std::nullopt, "sv", "SV"},
                    ChoiceCase{"Chinese_with_a_region", "zh-CN", std::nullopt, "zh", "ZH"},
                    ChoiceCase{"English_is_the_second_English", "en", std::nullopt, "en_uk", "EN"},
                    ChoiceCase{"Arabic", "ar-EG", std::nullopt, "ar", "AR"},
                    ChoiceCase{"an_unknown_language", "xx-YY", std::nullopt, "en_us", "EN"},
                    ChoiceCase{"the_stored_code_wins", "de-DE", "FI", "fi", "FI"},
                    ChoiceCase{"a_lower_case_stored_code", "de-DE", "sv", "sv", "SV"},
                    ChoiceCase{"an_empty_stored_code", "de-DE", "", "de", "DE"}),
    rt::test::NameByWhat());

TEST(LanguageChoiceAcrossStarts, TheFirstChoiceIsKeptWhenTheDeviceChangesLanguage) {
  Device device("sv-SE");
  rt::Library art;
  const rt::LogCapture quiet;
  { TranslateClass first(device(), art); }
  device.setLanguage("de-DE");
  device.restart();
  TranslateClass second(device(), art);
  EXPECT_EQ(second.langNow()->iconLabel(), "sv");
  EXPECT_EQ(second.getTxt(TranslateClass::IDS_TR_PLAY).empty(), false);
}

TEST(LanguageChoiceAcrossStarts, AnUnknownLanguageComesBackAsEnglishOfTheSecondRow) {
  Device device("xx");
  rt::Library art;
  const rt::LogCapture quiet;
  { TranslateClass first(device(), art); }
  // The fallback was en_us, but the code it left on the disk, EN, belongs to en_uk too, and a
  // start from that code takes the second row.
  device.restart();
  TranslateClass second(device(), art);
  EXPECT_EQ(second.langNow()->iconLabel(), "en_uk");
}

// Rows that share a code come back as the row the parent picked, while "loc" keeps the code
// the cross-promotion screens read.
TEST(LanguageChoiceAcrossStarts, ARowPickedComesBackEvenWhenAnotherRowSharesItsCode) {
  for (const std::string picked : {"es_ar", "en_us", "ar"}) {
    SCOPED_TRACE(picked);
    // A fresh device for each row keeps one pick from deciding the next pass.
    Device device("de-DE");
    rt::Library art;
    const rt::LogCapture quiet;
    {
      TranslateClass first(device(), art);
      const auto& languages = first.languages();
      const auto row = std::find_if(languages.begin(), languages.end(),
                                    [&](const LocLanguage& l) { return l.iconLabel() == picked; });
      ASSERT_NE(row, languages.end());
      // Picking through changeLang is what brings the exact row back: en_us picked here survives
      // the restart, while en_us reached as the fallback in the test before returns as en_uk.
      first.changeLang(*row);
      EXPECT_EQ(first.langNow()->iconLabel(), picked);
    }
    device.restart();
    TranslateClass second(device(), art);
    EXPECT_EQ(second.langNow()->iconLabel(), picked);
    EXPECT_EQ(device.storedAfterRestart("loc"), second.langNow()->shortCode());
  }
}

TEST(LanguageChoiceAcrossStarts, ARowStoredBesideAnotherCodeCountsForNothing) {
  Device device("de-DE");
  device.stores().set(TextFieldLocalizer::store, "loc", "FR");
  // The label under locIcon counts only beside the code of its own row. FR is not the code of
  // es_ar, so the label is passed over and the code alone picks fr; a label left from an earlier
  // pick cannot undo a newer code.
  device.stores().set(TextFieldLocalizer::store, "locIcon", "es_ar");
  rt::Library art;
  const rt::LogCapture quiet;
  TranslateClass table(device(), art);
  EXPECT_EQ(table.langNow()->iconLabel(), "fr");
}

// ---------------------------------------------------------------------------------------------
// The fit and the re-render

// A table of three languages: English, Swedish (written 2 points smaller) and Chinese.
class SmallTable : public testing::Test {
 protected:
  // Fills the table and no more: unlike with TranslateClass, no language is current until a test
  // calls choose().
  SmallTable() {
    table.addLanguage(bytesOf(english), "en_us", "EN", "English");
    table.addLanguage(bytesOf(swedish), "sv", "SV", "Svenska");
    table.addLanguage(bytesOf(chinese), "zh", "ZH", "中文");
  }

  // A field of `width` x `height` at font size `size`, centred on y `centre`, in a holder.
  std::shared_ptr<rt::TextField> field(double width, double height, double size = 20,
                                       double centre = 300) {
    auto made = std::make_shared<rt::TextField>(width, height);
    made->setMeasurer(device.measurer());
    rt::TextFormat format;
    format.size = size;
    made->setFormat(format);
    made->setY(centre - height / 2);
    // The holder owns the field too, and its scale takes part in the fit. A field is gone only
    // once it is removed here and released by the test.
    holder->addChild(made);
    return made;
  }
  void choose(std::string_view icon) {
    for (const auto& language : table.languages())
      if (language.iconLabel() == icon) table.changeLang(language);
  }

  const std::string english =
      translation({"IDS_TR_PLAY=play", "IDS_TR_MORE_GAMES=more games", "IDS_TR_MENU=menu"});
  const std::string swedish =
      translation({"IDS_TR_PLAY=spela", "IDS_TR_MORE_GAMES=fler spel", "IDS_TR_MENU=meny"});
  // Twelve characters without a space, and no IDS_TR_MENU: the first gives a label with no space
  // to break at, the second a key without a text.
  const std::string chinese =
      translation({"IDS_TR_PLAY=玩", "IDS_TR_MORE_GAMES=更多游戏更多游戏更多游戏"});
  // Declared in the order of need: table takes device and art in its initializer, and the capture
  // stands before it so that its construction is covered.
  Device device;
  rt::Library art;
  rt::LogCapture log;
  Localization table{device(), art};
  std::shared_ptr<rt::Container> holder = std::make_shared<rt::Container>();
};

TEST_F(SmallTable, BeforeALanguageIsChosenAFieldIsNeitherFilledNorRemembered) {
  auto label = field(200, 60);
  label->setText("art");
  table.locText(label, "IDS_TR_PLAY", 2, true, CASE_UP);
  EXPECT_EQ(label->text(), "art");
  EXPECT_EQ(table.localizedFields(), 0u);
  choose("en_us");
  EXPECT_EQ(label->text(), "art");
}

TEST_F(SmallTable, ALabelThatFitsIsWrittenAPointAboveItsSizeAndSwedishTwoPointsSmaller) {
  choose("en_us");
  auto label = field(200, 60, 20);
  table.locText(label, "IDS_TR_PLAY", 2, true, CASE_UP);
  EXPECT_EQ(label->text(), "PLAY");
  EXPECT_TRUE(label->format().bold);
  EXPECT_EQ(label->format().size, 21);  // the first size tried is one above the field's
  choose("sv");
  EXPECT_EQ(label->text(), "SPELA");
  // 21 - 2 = 19: the point above the field's 20 is still added before the two come off.
  EXPECT_EQ(label->format().size, 19);
}

TEST_F(SmallTable, AWideLabelIsBrokenAtItsSpaceWithinItsLineLimit) {
  choose("en_us");
  // "MORE GAMES" is 10 characters: 110 px at 20; "GAMES" alone 55 px.
  auto label = field(80, 70, 20);
  // At 21 the whole takes 115.5 px, too wide for 80. Broken, the longer line GAMES takes 57.75 px
  // and the two lines together 50.4 px of the 70 px height, so the size can stay.
  table.locText(label, "IDS_TR_MORE_GAMES", 2, true, CASE_UP);
  EXPECT_EQ(label->text(), "MORE\nGAMES");
  EXPECT_EQ(label->format().size, 21);
  // On one line it must shrink until the whole of it fits with 5 px to spare.
  auto oneLine = field(80, 70, 20);
  // At 14 the line needs 77 + 5 = 82 px, at 13 it needs 71.5 + 5 = 76.5 px, so 13 is the largest
  // whole size that fits in 80.
  table.locText(oneLine, "IDS_TR_MORE_GAMES", 1, true, CASE_UP);
  EXPECT_EQ(oneLine->text(), "MORE GAMES");
  EXPECT_LE(oneLine->textWidth() + 5, 80);
  EXPECT_GT(10 * 0.55 * (oneLine->format().size + 1) + 5, 80);  // no larger size would do
}

TEST_F(SmallTable, AChineseLabelTooWideIsShrunkOntoOneLineAndNeverBroken) {
  choose("zh");
  auto label = field(100, 80, 20);
  // The 12 characters would take 138.6 px at 21. With 5 px to spare in 100, the largest whole size
  // that fits is 14, at 92.4 + 5 = 97.4 px.
  table.locText(label, "IDS_TR_MORE_GAMES", 2, true, CASE_UP);
  EXPECT_EQ(label->text().find('\n'), std::string::npos) << label->text();
  EXPECT_EQ(label->numLines(), 1);
  EXPECT_LE(label->textWidth() + 5, 100);
}

TEST_F(SmallTable, AFieldDrawnAtEightyPercentOfItsHeightIsMeasuredWider) {
  choose("en_us");
  auto upright = field(80, 40, 20);
  holder->setScaleX(0.8);
  auto narrow = field(80, 40, 20);
  table.locText(narrow, "IDS_TR_MORE_GAMES", 1, true, CASE_UP);
  // The scale counts at the moment a field is fitted, and both fields share this holder, so it
  // must be back at 1 before upright gets its text. narrow keeps the size it got at 0.8, since
  // nothing renders it again.
  holder->setScaleX(1);
  table.locText(upright, "IDS_TR_MORE_GAMES", 1, true, CASE_UP);
  // With widths counted at 1.1, size 13 needs 78.65 + 5 px and no longer fits, though it does for
  // upright; narrow ends at 12, with 72.6 + 5 = 77.6 px.
  EXPECT_LT(narrow->format().size, upright->format().size);
  EXPECT_LE(narrow->textWidth() * 1.1 + 5, 80);
}

TEST_F(SmallTable, TheFirstCallOfAFieldWinsOverLaterOnes) {
  choose("en_us");
  auto label = field(200, 60, 20, 300);
  table.locText(label, "IDS_TR_PLAY", 2, true, CASE_UP);
  table.locText(label, "IDS_TR_MENU", 1, true, CASE_LOW);
  EXPECT_EQ(label->text(), "PLAY");
  EXPECT_EQ(table.localizedFields(), 1u);
}

TEST_F(SmallTable, AChangeOfLanguageRerendersEveryFieldCentredOnItsFirstCentre) {
  choose("en_us");
  auto play = field(200, 60, 20, 300);
  auto more = field(80, 70, 20, 500);
  table.locText(play, "IDS_TR_PLAY", 2, true, CASE_UP);
  table.locText(more, "IDS_TR_MORE_GAMES", 2, true, CASE_UP);
  choose("sv");
  EXPECT_EQ(play->text(), "SPELA");
  EXPECT_EQ(more->text(), "FLER\nSPEL");
  // The centre is the one from the field's first call, so repeated changes do not make it drift.
  // play at 19 is one line of 22.8 px: y = -2 + 300 - 11.4 = 286.6. more has two lines, 45.6 px: y
  // = -2 + 500 - 22.8 = 475.2.
  for (const auto& [f, centre] : {std::pair{play, 300.0}, std::pair{more, 500.0}})
    EXPECT_DOUBLE_EQ(f->y(), -2 + centre - f->textHeight() / 2);
  // A field that is gone is forgotten at the next change.
  holder->removeChild(*more);
  // With the holder's share gone, this drops the last owner; the count falling to 1 shows that the
  // table's record does not keep a field alive.
  more.reset();
  choose("en_us");
  EXPECT_EQ(play->text(), "PLAY");
  EXPECT_EQ(table.localizedFields(), 1u);
}

TEST_F(SmallTable, AKeyWithoutATextShowsBetweenMarks) {
  choose("zh");  // Chinese has no menu
  auto label = field(400, 60, 20);
  table.locText(label, "IDS_TR_MENU", 2, true, CASE_UP);
  EXPECT_EQ(label->text(), "!!!IDS_TR_MENU!!!");
  // The field was remembered under its key in spite of the missing text, so the next language that
  // has one fills it in.
  choose("en_us");
  EXPECT_EQ(label->text(), "MENU");
}

TEST_F(SmallTable, ALineLimitOfNoneIsOneLine) {
  choose("en_us");
  auto label = field(80, 70, 20);
  // The same field size and text as the label broken in two above, so it is the limit of 0 that
  // keeps it on one line.
  table.locText(label, "IDS_TR_MORE_GAMES", 0, true, CASE_UP);
  EXPECT_EQ(label->text(), "MORE GAMES");
}

TEST_F(SmallTable, AnAreaKeepsItsFirstFitAndIsRefittedWithTheTextItShows) {
  auto name = field(60, 30, 20, 100);
  table.writeInArea(name, "Svenska", 1, 12);
  EXPECT_EQ(name->format().size, 12);
  EXPECT_EQ(table.areaFields(), 1u);
  // Set on the field directly, without telling the table: redrawAreas() fits what the field shows
  // now, not the text once given to writeInArea().
  name->setText("Bahasa Melayu");
  table.redrawAreas();
  EXPECT_LT(name->format().size, 12);  // the stored start size, 13, and shrunk from there
  EXPECT_LE(name->textWidth() + 5, 60);
  EXPECT_DOUBLE_EQ(name->y(), -2 + 100 - name->textHeight() / 2);
}

// ---------------------------------------------------------------------------------------------
// Letter cases

struct CaseCase {
  std::string what;
  std::string text;
  std::string_view mode;
  std::string game;
  std::string crosspromo;
};

class LetterCase : public testing::TestWithParam<CaseCase> {};

TEST_P(LetterCase, IsWrittenByEachLocalizersRule) {
  const CaseCase& c = GetParam();
  EXPECT_EQ(gameCase(c.text, c.mode), c.game);
  EXPECT_EQ(crosspromoCase(c.text, c.mode), c.crosspromo);
}

// The two rules part in three rows. A Cyrillic first word is left alone by the game's and
// capitalised by the cross-promotion's. After an inverted question mark the game's passes over the
// first word and raises the next, while the other changes nothing. For every word, the game's also
// takes a line break as the start of a word. A mode that neither knows leaves the text as it is.
INSTANTIATE_TEST_SUITE_P(
    Modes, LetterCase,
    testing::Values(CaseCase{"up_in_any_script", "più giochi", CASE_UP, "PIÙ GIOCHI", "PIÙ GIOCHI"},
                    CaseCase{"up_Cyrillic", "больше игр", CASE_UP, "БОЛЬШЕ ИГР", "БОЛЬШЕ ИГР"},
                    CaseCase{"low", "Mehr Spiele", CASE_LOW, "mehr spiele", "mehr spiele"},
                    CaseCase{"none", "mer spel", CASE_NO, "mer spel", "mer spel"},
                    CaseCase{"an_unknown_mode", "mer spel", "shout", "mer spel", "mer spel"},
                    CaseCase{"first_word", "tap here to resume", CASE_UP_FIRST,
                             "Tap here to resume", "Tap here to resume"},
                    CaseCase{"first_word_Cyrillic", "нажмите здесь", CASE_UP_FIRST, "нажмите здесь",
                             "Нажмите здесь"},
                    CaseCase{"first_word_after_an_inverted_question_mark", "¿salir del juego?",
                             CASE_UP_FIRST, "¿salir Del juego?", "¿salir del juego?"},
                    CaseCase{"first_word_after_spaces", "  ok", CASE_UP_FIRST, "  Ok", "  Ok"},
                    CaseCase{"first_word_capitalised_already", "Do you want to leave?",
                             CASE_UP_FIRST, "Do you want to leave?", "Do you want to leave?"},
                    CaseCase{"first_word_capitalised_after_an_inverted_question_mark",
                             "¿Quieres salir del juego?", CASE_UP_FIRST,
                             "¿Quieres salir del juego?", "¿Quieres salir del juego?"},
                    CaseCase{"first_word_capitalised_accented", "Été au jeu", CASE_UP_FIRST,
                             "Été au jeu", "Été au jeu"},
                    CaseCase{"every_word", "more games", CASE_UP_FIRST_ALL, "More Games",
                             "More Games"},
                    CaseCase{"every_word_accented", "más juegos", CASE_UP_FIRST_ALL, "Más Juegos",
                             "Más Juegos"},
                    CaseCase{"every_word_after_a_line_break", "more\ngames", CASE_UP_FIRST_ALL,
                             "More\nGames", "More\ngames"}),
    rt::test::NameByWhat());

TEST(LocalizationPub, HasNoPickerAndTellsItsHookOfAChange) {
  Device device("sv-SE");
  const std::string swedish = translation({"IDS_TR_MORE_GAMES=mer spel"});
  rt::LogCapture log;
  // The capture is open before this line because the version is logged during construction.
  com::kalvoran::localization::LocalizationPub pub(device());
  EXPECT_TRUE(log.contains("[LocalizationPub v1.73]"));
  int told = 0;
  // The hook must be set before the load, which makes the choice and so calls it once.
  pub.changeLangEvent = [&] { ++told; };
  pub.addLanguage(bytesOf(swedish), "sv", "SV", "svenska");
  pub.loadCookiesOrUseOSlangOrSetDefault();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(pub.mcComboBox(), nullptr);
  EXPECT_EQ(device.storedAfterRestart("loc"), "SV");
}

}  // namespace
}  // namespace localization
