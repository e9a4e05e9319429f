#pragma once

#include <string_view>

#include "crosspromo/localization/localization_pub.h"

namespace com::kalvoran::localization {

// The cross-promotion screens' string table: three keys in 27 languages, English the reserve of
// every one. It follows the game's language because both keep their choice in the same stored
// field, but only when it is asked to choose again: the more-games screen asks each time it
// opens, so a pick in the game's picker reaches these labels there, not before.
//
// One instance for the run, owned by whoever makes it first (the client at its start). It
// registers itself, as the game's table does, so that the screens reach it through instance();
// nothing here outlives the stores it was given.
class LocKALVORAN : public LocalizationPub {
 public:
  // The keys the cross-promotion screens name, each holding its own name.
  static constexpr std::string_view IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";
  static constexpr std::string_view IDS_TR_NEW = "IDS_TR_NEW";
  static constexpr std::string_view IDS_TR_INSTALL = "IDS_TR_INSTALL";

  // Registers itself as the instance if none lives, adds the 27 languages, chooses the language
  // as the game does, then makes English the reserve.
  explicit LocKALVORAN(::localization::LocalizerDevice device);
  ~LocKALVORAN() override;

  // The registered instance; null before one is made and after it is gone.
  static LocKALVORAN* instance();
};

}  // namespace com::kalvoran::localization
