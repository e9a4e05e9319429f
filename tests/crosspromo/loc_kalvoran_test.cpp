// The cross-promotion string table: its 27 languages and their texts, the language it takes from
// the game's stored choice, its English reserve, and how a pick in the game's picker reaches it.
#include "crosspromo/localization/loc_kalvoran.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "localization/translate_class.h"
#include "runtime/container.h"
#include "runtime/debug_log.h"
#include "runtime/library.h"
#include "runtime/storage/local_stores.h"
#include "runtime/storage/posix_file_io.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_text_measurer.h"
#include "tests/support/temp_folder.h"

namespace com::kalvoran::localization {
namespace {

using ::localization::TextFieldLocalizer;

// A device: its stores in a folder of the test's, a language, the fake measurer.
class Device {
 public:
  explicit Device(std::string language) : language_(std::move(language)) {}

  ::localization::LocalizerDevice operator()() { return {stores_, language_, measurer_}; }
  rt::LocalStores& stores() { return stores_; }
  // The stored code as the next start reads it from the disk.
  std::optional<std::string> storedCode() {
    rt::LocalStores fresh(io_, folder_.path() / "stores");
    return fresh.get(TextFieldLocalizer::store, TextFieldLocalizer::codeField);
  }
  // A label field of the cross-promotion screens, wide enough for every text on one line.
  std::shared_ptr<rt::TextField> label() {
    auto field = std::make_shared<rt::TextField>(600, 40);
    field->setMeasurer(measurer_);
    rt::TextFormat format;
    format.size = 20;
    field->setFormat(format);
    holder_->addChild(field);
    return field;
  }

 private:
  rt::test::TempFolder folder_;
  rt::PosixFileIo io_;
  rt::LocalStores stores_{io_, folder_.path() / "stores"};
  std::string language_;
  std::shared_ptr<rt::test::FakeTextMeasurer> measurer_ =
      std::make_shared<rt::test::FakeTextMeasurer>();
  std::shared_ptr<rt::Container> holder_ = std::make_shared<rt::Container>();
};

// ---------------------------------------------------------------------------------------------
// The languages

struct LanguageRow {
  std::string iconLabel;
  std::string shortCode;
  std::string longName;
  std::string moreGames;
  std::string isNew;
  std::string install;
};

void PrintTo(const LanguageRow& row, std::ostream* out) {
  *out << row.iconLabel;
}

// Every row, in the order added; the texts of rows 1, 5, 8 and 12 are the game's own.
const LanguageRow kRows[] = {
    {"en_us", "EN", "english", "more games", "new", "install"},
    {"en_uk", "EN", "english", "more games", "New", "Install"},
    {"ru", "RU", "русский", "больше игр", "нова", "устанавливать"},
    {"fr", "FR", "français", "plus de jeux", "nouveau", "installer"},
    {"es_ar", "AR", "español", "más juegos", "nuevo", "instalar"},
    {"es_mx", "MX", "español", "más juegos", "nuevo", "instalar"},
    {"br", "BR", "português", "mais jogos", "novo", "instalar"},
    {"pt", "PT", "português", "mais jogos", "novo", "instalar"},
    {"nl", "NL", "nederlands", "Meer spellen", "nieuw", "installeren"},
    {"zh", "ZH", "中文", "更多游戏", "新", "设置"},
    {"de", "DE", "deutsch", "mehr Spiele", "Neuer", "installieren"},
    {"es", "ES", "español", "más juegos", "nuevo", "instalar"},
    {"it", "IT", "italiano", "altri giochi", "nuovo", "installare"},
    {"ja", "JA", "日本語", "より多くゲーム", "新しい", "インストール"},
    {"pl", "PL", "język polsk", "więcej gier", "nowy", "zainstalować"},
    {"sv", "SV", "svenska", "mer spel", "nytt", "Installera"},
    {"tr", "TR", "türkçe", "daha fazla oyun", "yeni", "kurmak"},
    {"ko", "KO", "한국어", "더 많은 게임더 많은 게임", "새로", "설치하다"},
    {"ar", "AR", "العربية", "المزيد من الألعاب ", "جديد", "التثبت"},
    {"ms", "MS", "bahasa Melayu", "lebih banyak permainan", "baru ", "memasang"},
    {"th", "TH", "ไทย", "เกมเพิ่มเติม", "ใหม่", "ติดตั้ง"},
    {"da", "DA", "dansk", "flere spil", "Ny", "installere"},
    {"fi", "FI", "suomi", "lisää pelejä", "Ny", "installere"},
    {"hu", "HU", "magyar", "még több játék", "új", "telepítés"},
    {"nb", "NB", "norsk bokmål", "flere spill", "Ny", "installere"},
    {"hi", "HI", "हिन्दी, हिंदी", "और अधिक गेम्स", "नया ", "इंस्टॉल करें"},
    {"cs", "CS", "čeština", "více her", "nový", "Nainstalujte"},
};

TEST(LocKALVORANLanguages, AreTheTwentySevenRowsInTheirOrder) {
  Device device("en-US");
  const rt::LogCapture quiet;
  const LocKALVORAN table(device());
  ASSERT_EQ(table.languages().size(), std::size(kRows));
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(table.languages()[i].iconLabel(), kRows[i].iconLabel);
    EXPECT_EQ(table.languages()[i].shortCode(), kRows[i].shortCode);
    EXPECT_EQ(table.languages()[i].longName(), kRows[i].longName);
  }
}

class LocKALVORANRow : public testing::TestWithParam<LanguageRow> {};

// Each row, picked in the game's picker (its code and its row stored), is the language of the
// next start, with its own three texts.
TEST_P(LocKALVORANRow, PickedInTheGameShowsItsOwnTexts) {
  const LanguageRow& row = GetParam();
  Device device("de-DE");
  device.stores().set(TextFieldLocalizer::store, TextFieldLocalizer::codeField, row.shortCode);
  device.stores().set(TextFieldLocalizer::store, TextFieldLocalizer::rowField, row.iconLabel);
  const rt::LogCapture log;
  const LocKALVORAN table(device());
  ASSERT_NE(table.langNow(), nullptr);
  EXPECT_EQ(table.langNow()->iconLabel(), row.iconLabel);
  EXPECT_EQ(table.getTxt(LocKALVORAN::IDS_TR_MORE_GAMES), row.moreGames);
  EXPECT_EQ(table.getTxt(LocKALVORAN::IDS_TR_NEW), row.isNew);
  EXPECT_EQ(table.getTxt(LocKALVORAN::IDS_TR_INSTALL), row.install);
  EXPECT_FALSE(log.contains(::localization::LocalizationDictionary::logPrefix))
      << "a text answered from the reserve";
}

INSTANTIATE_TEST_SUITE_P(EveryRow, LocKALVORANRow, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<LanguageRow>& info) {
                           return rt::test::caseName(info.index, info.param.iconLabel);
                         });

// ---------------------------------------------------------------------------------------------
// The language at start

struct ChoiceCase {
  std::string what;
  std::string device;
  std::optional<std::string> storedCode;  // "loc" before the start
  std::string chosen;                     // the icon label of the row chosen
  std::string storedAfter;
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.what;
}

class LocKALVORANChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LocKALVORANChoice, FollowsTheGamesStoredCodeElseTheDevice) {
  const ChoiceCase& c = GetParam();
  Device device(c.device);
  if (c.storedCode) {
    device.stores().set(TextFieldLocalizer::store, TextFieldLocalizer::codeField, *c.storedCode);
  }
  const rt::LogCapture quiet;
  const LocKALVORAN table(device());
  ASSERT_NE(table.langNow(), nullptr);
  EXPECT_EQ(table.langNow()->iconLabel(), c.chosen);
  EXPECT_EQ(device.storedCode(), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Start, LocKALVORANChoice,
    testing::Values(
        ChoiceCase{"EN_is_the_second_row", "de-DE", "EN", "en_uk", "EN"},
        ChoiceCase{"AR_is_Arabic_the_nineteenth_row", "de-DE", "AR", "ar", "AR"},
        ChoiceCase{"the_stored_code_wins_over_the_device", "de-DE", "SV", "sv", "SV"},
        ChoiceCase{"nothing_stored_the_device_language", "fi-FI", std::nullopt, "fi", "FI"},
        ChoiceCase{"Czech_which_the_game_lacks", "cs-CZ", std::nullopt, "cs", "CS"},
        ChoiceCase{"an_unknown_language_is_the_first_row", "xx-YY", std::nullopt, "en_us", "EN"}),
    rt::test::NameByWhat());

// ---------------------------------------------------------------------------------------------
// Labels and the reserve

struct LabelCase {
  std::string what;
  std::string storedCode;
  std::string_view key;
  std::string shown;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
  *out << c.what;
}

class LocKALVORANLabel : public testing::TestWithParam<LabelCase> {};

TEST_P(LocKALVORANLabel, ShowsTheGamesLanguageInUpperCase) {
  const LabelCase& c = GetParam();
  Device device("en-US");
  device.stores().set(TextFieldLocalizer::store, TextFieldLocalizer::codeField, c.storedCode);
  const rt::LogCapture quiet;
  LocKALVORAN table(device());
  const auto label = device.label();
  table.locText(label, c.key, 1, true, ::localization::CASE_UP);
  EXPECT_EQ(label->text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LocKALVORANLabel,
    testing::Values(
        LabelCase{"Swedish_more_games_head", "SV", LocKALVORAN::IDS_TR_MORE_GAMES, "MER SPEL"},
        LabelCase{"Arabic_install_label", "AR", LocKALVORAN::IDS_TR_INSTALL, "التثبت"},
        LabelCase{"Russian_new_mark", "RU", LocKALVORAN::IDS_TR_NEW, "НОВА"},
        LabelCase{"a_key_of_no_language", "SV", "IDS_TR_NOWHERE", "!!!IDS_TR_NOWHERE!!!"}),
    rt::test::NameByWhat());

// The first choice is made before the reserve is set, but once made, a key that the current
// language lacks is answered in English: the first row's text, not the second row's.
TEST(LocKALVORANReserve, AnswersAKeyTheLanguageLacksInTheFirstRowsEnglish) {
  Device device("sv-SE");
  const rt::LogCapture log;
  LocKALVORAN table(device());
  ASSERT_EQ(table.langNow()->iconLabel(), "sv");
  // A Swedish text that lost two of its keys, as a translator's slip would leave it.
  table.parseAndFillDic(
      "\xEF\xBB\xBFIDS_TR_MORE_GAMES=mer spel\r\n// end of document DO NOT "
      "REMOVE THAT LINE\r\n");
  EXPECT_EQ(table.getTxt(LocKALVORAN::IDS_TR_MORE_GAMES), "mer spel");
  EXPECT_EQ(table.getTxt(LocKALVORAN::IDS_TR_NEW), "new");
  EXPECT_EQ(table.getTxt(LocKALVORAN::IDS_TR_INSTALL), "install");
  EXPECT_TRUE(log.contains(::localization::LocalizationDictionary::logPrefix));

  // Choosing again keeps the reserve.
  table.loadCookiesOrUseOSlangOrSetDefault();
  table.parseAndFillDic("\xEF\xBB\xBF// end of document DO NOT REMOVE THAT LINE\r\n");
  EXPECT_EQ(table.getTxt(LocKALVORAN::IDS_TR_NEW), "new");
}

// ---------------------------------------------------------------------------------------------
// The single instance

TEST(LocKALVORANInstance, IsTheFirstTableWhileItLives) {
  Device device("en-US");
  const rt::LogCapture quiet;
  EXPECT_EQ(LocKALVORAN::instance(), nullptr);
  {
    const LocKALVORAN first(device());
    EXPECT_EQ(LocKALVORAN::instance(), &first);
    {
      const LocKALVORAN second(device());
      EXPECT_EQ(LocKALVORAN::instance(), &first);
    }
    EXPECT_EQ(LocKALVORAN::instance(), &first) << "a second table took the first one's place away";
  }
  EXPECT_EQ(LocKALVORAN::instance(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// A pick in the game's picker

struct PickCase {
  std::string what;
  std::string picked;  // the icon label of the row the player picks in the game's picker
  std::string moreGames;
};

void PrintTo(const PickCase& c, std::ostream* out) {
  *out << c.what;
}

class LocKALVORANPick : public testing::TestWithParam<PickCase> {};

// The table keeps its language while the game's changes, and takes the game's pick, row and
// all, the next time it is asked to choose (the more-games screen opening); its labels follow.
TEST_P(LocKALVORANPick, ReachesTheLabelsAtTheNextChoiceNotBefore) {
  const PickCase& c = GetParam();
  Device device("sv-SE");
  rt::Library art;
  const rt::LogCapture quiet;
  ::localization::TranslateClass game(device(), art);
  LocKALVORAN table(device());
  ASSERT_EQ(table.langNow()->iconLabel(), "sv");
  const auto head = device.label();
  table.locText(head, LocKALVORAN::IDS_TR_MORE_GAMES, 1, true, ::localization::CASE_UP);
  ASSERT_EQ(head->text(), "MER SPEL");

  const auto& languages = game.languages();
  const auto row = std::find_if(languages.begin(), languages.end(), [&](const auto& language) {
    return language.iconLabel() == c.picked;
  });
  ASSERT_NE(row, languages.end());
  game.changeLang(*row);
  EXPECT_EQ(table.langNow()->iconLabel(), "sv");
  EXPECT_EQ(head->text(), "MER SPEL");

  table.loadCookiesOrUseOSlangOrSetDefault();
  EXPECT_EQ(table.langNow()->iconLabel(), c.picked);
  EXPECT_EQ(head->text(), ::localization::upperCased(c.moreGames));
}

INSTANTIATE_TEST_SUITE_P(
    GamesPicker, LocKALVORANPick,
    testing::Values(PickCase{"German", "de", "mehr Spiele"},
                    PickCase{"Spanish_of_Argentina_beside_Arabic", "es_ar", "más juegos"},
                    PickCase{"Arabic_beside_Spanish_of_Argentina", "ar", "المزيد من الألعاب "},
                    PickCase{"English_of_the_first_row", "en_us", "more games"}),
    rt::test::NameByWhat());

}  // namespace
}  // namespace com::kalvoran::localization
