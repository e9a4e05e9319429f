// The game's words in the device's language, and the picker on the title that a parent uses to
// change them: it opens under a finger as under a mouse, changes every word at once, and the
// choice is the game's at every later start.
#include <gtest/gtest.h>

#include <string>

#include "localization/case_modes.h"
#include "localization/game_texts.h"
#include "localization/localization_dictionary.h"
#include "runtime/embedded_resource.h"
#include "tests/support/played_game.h"
#include "tests/support/temp_folder.h"

namespace {

using app::test::PlayedGame;
using app::test::PlaySetup;

constexpr std::string_view picker = "translateBox.mcComboBox";
// The closed picker itself, without the list above it.
constexpr std::string_view pickerFace = "translateBox.mcComboBox.txt";
constexpr std::string_view playLabel = "playbut.label.txt";

// What the label of `key` says in the language of `resource`, as a label writes it.
std::string labelText(std::string_view resource, std::string_view key) {
  localization::LocalizationDictionary dictionary;
  dictionary.parseAndFillDic(localization::decodeTranslation(
      rt::findResource(localization::gameTexts(), resource)->bytes));
  return localization::upperCased(dictionary.getTxt(key));
}

// The text a field shows, its line breaks read as spaces.
std::string wordsOf(PlayedGame& game, std::string_view path) {
  std::string text = game.object(path).text.value_or("");
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

std::string button(std::string_view icon) {
  return std::string(picker) + ".popUp." + std::string(icon) + ".msk";
}

// On the title, once the play button has come.
void toTitle(PlayedGame& game) {
  game.waitForScene("startpage");
  game.waitForButtonMode("playbut");
  game.waitForVisible("playbut");
  game.waitForStill("playbut");
}

TEST(Languages, TheTitleSpeaksTheDevicesLanguageAndThePickerShowsIt) {
  PlayedGame game(PlaySetup{.language = "de-DE"});
  toTitle(game);
  EXPECT_EQ(wordsOf(game, playLabel), labelText("TranslateClass_DE", "IDS_TR_PLAY"));
  EXPECT_EQ(game.label(std::string(picker) + ".flag"), "de");
  EXPECT_EQ(wordsOf(game, std::string(picker) + ".txt"), "DEUTSCH");
  EXPECT_FALSE(game.visible(std::string(picker) + ".popUp"));
  EXPECT_EQ(game.frame(picker), 1);
}

TEST(Languages, ThePickerOpensUnderTheMouseAndClosesWhenItLeaves) {
  PlayedGame game;
  toTitle(game);
  const auto popUp = std::string(picker) + ".popUp";
  game.move(pickerFace);
  game.waitForVisible(popUp);
  game.waitForAlpha(popUp, 1);
  EXPECT_EQ(game.frame(picker), 2);
  // Away while it fades in: it fades out again.
  game.moveTo({640, 300});
  game.waitForVisible(popUp, false);
  EXPECT_EQ(game.frame(picker), 1);
}

TEST(Languages, AFingerOpensThePickerChoosesALanguageAndEveryWordChangesAtOnce) {
  PlayedGame game;
  toTitle(game);
  const auto popUp = std::string(picker) + ".popUp";
  game.tap(pickerFace);
  game.waitForAlpha(popUp, 1);

  game.tap(button("es_ar"));
  EXPECT_FALSE(game.visible(popUp)) << "closed at once";
  EXPECT_EQ(wordsOf(game, playLabel), labelText("TranslateClass_AR", "IDS_TR_PLAY"));
  EXPECT_EQ(game.label(std::string(picker) + ".flag"), "es_ar");
  EXPECT_EQ(wordsOf(game, std::string(picker) + ".txt"), "ESPAÑOL");

  // A tap elsewhere on the title closes an open picker and plays nothing.
  game.tap(pickerFace);
  game.waitForVisible(popUp);
  game.tapAt({640, 200});
  game.waitForVisible(popUp, false);
  EXPECT_EQ(game.scene(), "startpage");

  // The scenes after it speak the new language too.
  game.tap("playbut");
  game.waitForScene("menuPage");
  EXPECT_EQ(wordsOf(game, "moregames6.label.txt"),
            labelText("TranslateClass_AR", "IDS_TR_MORE_GAMES"));
}

TEST(Languages, TheLanguagePickedIsTheGamesAtTheNextStartWhateverTheDevice) {
  rt::test::TempFolder device;
  {
    PlayedGame game(PlaySetup{.language = "en-US", .dataDir = device.path().string()});
    toTitle(game);
    game.tap(pickerFace);
    game.waitForAlpha(std::string(picker) + ".popUp", 1);
    game.tap(button("es_ar"));
  }
  PlayedGame again(PlaySetup{.language = "de-DE", .dataDir = device.path().string()});
  toTitle(again);
  EXPECT_EQ(again.label(std::string(picker) + ".flag"), "es_ar") << "Spanish, not Arabic";
  EXPECT_EQ(wordsOf(again, playLabel), labelText("TranslateClass_AR", "IDS_TR_PLAY"));
}

}  // namespace
