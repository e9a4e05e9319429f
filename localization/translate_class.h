/*
 * Declares the keys of the game's texts and the single string table that answers for them. A
 * screen passes a key constant to locText, which remembers it with the field, so that a later
 * change of language renders the same key again in the new one. The constructor ends by choosing a
 * language, which locText needs before it fills anything, so the object must exist before the
 * first label is made. Code that was not handed the object gets it from instance() and has to
 * allow for null.
 */
#pragma once

#include <string_view>

#include "localization/localization.h"

namespace localization {

// The game's string table: its keys, its 26 languages and the choice among them at start.
// One instance for the run, made by the boot before the first scene; the rating prompt and the
// labels reach it through instance().
class TranslateClass : public Localization {
 public:
  // The keys the game's screens name, each holding its own name.
  static constexpr std::string_view IDS_TR_PLAY = "IDS_TR_PLAY";
  // When the current language has no text for a key, the field shows the key itself, here
  // "!!!IDS_TR_MORE_GAMES!!!", so a gap in a translation is visible on screen.
  static constexpr std::string_view IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";
  // The compiler checks the member's name but not the string in quotes. A misspelt string still
  // builds and comes to light only when a field is filled, so change the name, the string and the
  // translations together.
  static constexpr std::string_view IDS_TR_NEXT = "IDS_TR_NEXT";
  // These are views of string literals, which last for the whole run, so a caller may keep one;
  // locText stores its own copy as a std::string.
  static constexpr std::string_view IDS_TR_SKIP = "IDS_TR_SKIP";
  static constexpr std::string_view IDS_TR_PLAY_MORE = "IDS_TR_PLAY_MORE";
  static constexpr std::string_view IDS_TR_SHOW = "IDS_TR_SHOW";
  static constexpr std::string_view IDS_TR_RESET = "IDS_TR_RESET";
  static constexpr std::string_view IDS_TR_REPLAY = "IDS_TR_REPLAY";
  static constexpr std::string_view IDS_TR_PRINT = "IDS_TR_PRINT";
  static constexpr std::string_view IDS_TR_SAVE = "IDS_TR_SAVE";
  static constexpr std::string_view IDS_TR_MORE_GIRL_GAMES = "IDS_TR_MORE_GIRL_GAMES";
  static constexpr std::string_view IDS_TR_HELP = "IDS_TR_HELP";
  static constexpr std::string_view IDS_TR_MENU = "IDS_TR_MENU";
  static constexpr std::string_view IDS_TR_START = "IDS_TR_START";
  static constexpr std::string_view IDS_TR_TIME = "IDS_TR_TIME";
  static constexpr std::string_view IDS_TR_SCORE = "IDS_TR_SCORE";
  static constexpr std::string_view IDS_TR_HINT = "IDS_TR_HINT";
  // A key of its own beside IDS_TR_HINT: neither is derived from the other, so a language has to
  // supply both texts.
  static constexpr std::string_view IDS_TR_HINTS = "IDS_TR_HINTS";
  static constexpr std::string_view IDS_TR_COOKING_GAMES = "IDS_TR_COOKING_GAMES";
  static constexpr std::string_view IDS_TR_DRESS_UP_GAMES = "IDS_TR_DRESS_UP_GAMES";
  static constexpr std::string_view IDS_TR_TIMES_UP = "IDS_TR_TIMES_UP";
  static constexpr std::string_view IDS_TR_WELL_DONE = "IDS_TR_WELL_DONE";
  static constexpr std::string_view IDS_TR_BACK = "IDS_TR_BACK";
  static constexpr std::string_view IDS_TR_TRY_AGAIN = "IDS_TR_TRY_AGAIN";
  static constexpr std::string_view IDS_TR_ON = "IDS_TR_ON";
  static constexpr std::string_view IDS_TR_OFF = "IDS_TR_OFF";
  static constexpr std::string_view IDS_TR_DONE = "IDS_TR_DONE";
  static constexpr std::string_view IDS_TR_PLAY_AGAIN = "IDS_TR_PLAY_AGAIN";
  static constexpr std::string_view IDS_TR_HAPPINESS_BAR = "IDS_TR_HAPPINESS_BAR";
  // This name also begins IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME, so rename it by whole word; a
  // plain search and replace would alter both keys.
  static constexpr std::string_view IDS_TR_RATE_US = "IDS_TR_RATE_US";
  static constexpr std::string_view IDS_TR_RATE_AND_COMMENT = "IDS_TR_RATE_AND_COMMENT";
  static constexpr std::string_view IDS_TR_RATE_NOW = "IDS_TR_RATE_NOW";
  static constexpr std::string_view IDS_TR_NOT_NOW = "IDS_TR_NOT_NOW";
  static constexpr std::string_view IDS_TR_DO_NOT_ASK_AGAIN = "IDS_TR_DO_NOT_ASK_AGAIN";
  static constexpr std::string_view IDS_TR_WALLPAPER_SUCCESS = "IDS_TR_WALLPAPER_SUCCESS";
  static constexpr std::string_view IDS_TR_LOADING = "IDS_TR_LOADING";
  static constexpr std::string_view IDS_TR_PLEASE_WAIT = "IDS_TR_PLEASE_WAIT";
  static constexpr std::string_view IDS_TR_EXIT_THE_GAME = "IDS_TR_EXIT_THE_GAME";
  static constexpr std::string_view IDS_TR_RESUME_THE_GAME = "IDS_TR_RESUME_THE_GAME";
  static constexpr std::string_view IDS_TR_YES = "IDS_TR_YES";
  // Also the start of IDS_TR_NOT_NOW, so the same care applies when renaming.
  static constexpr std::string_view IDS_TR_NO = "IDS_TR_NO";
  static constexpr std::string_view IDS_TR_OK = "IDS_TR_OK";
  static constexpr std::string_view IDS_TR_LEAVE_THE_GAME = "IDS_TR_LEAVE_THE_GAME";
  static constexpr std::string_view IDS_TR_TAP_HERE_TO_RESUME = "IDS_TR_TAP_HERE_TO_RESUME";
  static constexpr std::string_view IDS_TR_TAP = "IDS_TR_TAP";
  static constexpr std::string_view IDS_TR_LEVEL = "IDS_TR_LEVEL";
  static constexpr std::string_view IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME =
      "IDS_TR_RATE_DO_YOU_LIKE_THIS_GAME";
  static constexpr std::string_view IDS_TR_RATE_SORRY_TEXT = "IDS_TR_RATE_SORRY_TEXT";
  static constexpr std::string_view IDS_TR_RATE_LEAVE_YOUR_MESSAGE =
      "IDS_TR_RATE_LEAVE_YOUR_MESSAGE";
  static constexpr std::string_view IDS_TR_CANCEL = "IDS_TR_CANCEL";
  static constexpr std::string_view IDS_TR_SEND = "IDS_TR_SEND";
  static constexpr std::string_view IDS_TR_THANK_YOU = "IDS_TR_THANK_YOU";
  static constexpr std::string_view IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME =
      "IDS_TR_RATE_US_IF_YOU_LIKE_THIS_GAME";
  static constexpr std::string_view IDS_TR_RATE_SEND_COMMENT = "IDS_TR_RATE_SEND_COMMENT";
  static constexpr std::string_view IDS_TR_RATE_TYPE_YOUR_MESSAGE = "IDS_TR_RATE_TYPE_YOUR_MESSAGE";
  static constexpr std::string_view IDS_TR_RANDOM = "IDS_TR_RANDOM";
  static constexpr std::string_view IDS_TR_HISTORY = "IDS_TR_HISTORY";
  // Also the start of IDS_TR_LOADING, which is a different key with its own text.
  static constexpr std::string_view IDS_TR_LOAD = "IDS_TR_LOAD";
  static constexpr std::string_view IDS_TR_WALLPAPER = "IDS_TR_WALLPAPER";
  static constexpr std::string_view IDS_TR_PHOTO_ALBUM = "IDS_TR_PHOTO_ALBUM";
  static constexpr std::string_view IDS_TR_CLOSE = "IDS_TR_CLOSE";
  static constexpr std::string_view IDS_TR_EASY = "IDS_TR_EASY";
  static constexpr std::string_view IDS_TR_HARD = "IDS_TR_HARD";
  static constexpr std::string_view IDS_TR_MEDIUM = "IDS_TR_MEDIUM";
  static constexpr std::string_view IDS_TR_CHOOSE_A_SLOT = "IDS_TR_CHOOSE_A_SLOT";
  static constexpr std::string_view IDS_TR_CONTINUE = "IDS_TR_CONTINUE";
  static constexpr std::string_view IDS_TR_STORE = "IDS_TR_STORE";
  static constexpr std::string_view IDS_TR_MARKET = "IDS_TR_MARKET";
  static constexpr std::string_view IDS_TR_CHOOSE_AN_IMAGE = "IDS_TR_CHOOSE_AN_IMAGE";
  static constexpr std::string_view IDS_TR_BACKGROUND = "IDS_TR_BACKGROUND";
  static constexpr std::string_view IDS_TR_FANTASTIC = "IDS_TR_FANTASTIC";
  static constexpr std::string_view IDS_TR_FABULOUS = "IDS_TR_FABULOUS";
  static constexpr std::string_view IDS_TR_GREAT_JOB = "IDS_TR_GREAT_JOB";
  static constexpr std::string_view IDS_TR_VERY_GOOD = "IDS_TR_VERY_GOOD";
  static constexpr std::string_view IDS_TR_NICE = "IDS_TR_NICE";
  static constexpr std::string_view IDS_TR_AMAZING = "IDS_TR_AMAZING";
  static constexpr std::string_view IDS_TR_AWESOME = "IDS_TR_AWESOME";
  static constexpr std::string_view IDS_TR_EXCELLENT = "IDS_TR_EXCELLENT";
  static constexpr std::string_view IDS_TR_GREAT_WORK = "IDS_TR_GREAT_WORK";
  static constexpr std::string_view IDS_TR_VERY_NICE = "IDS_TR_VERY_NICE";
  // A key added here needs no definition in the .cpp, since static constexpr members are
  // implicitly inline, but it does need a text in every language.
  static constexpr std::string_view IDS_TR_OVERWRITE = "IDS_TR_OVERWRITE";

  // Registers itself as the instance if there is none, adds the 26 languages (a picker button
  // each) and chooses the language.
  TranslateClass(LocalizerDevice device, rt::Library& library);
  // Gives up the registration only if this object holds it. Destroying a second instance leaves
  // instance() unchanged; destroying the registered one makes it null until another is
  // constructed, as the role is not handed on.
  ~TranslateClass() override;

  // The registered instance; null when none lives.
  static TranslateClass* instance();
};

}  // namespace localization
