#pragma once

#include <string_view>

namespace shell {

// The labels of the root's scene frames. The root's current label is the scene the game is in.
struct SceneLabel {
  static constexpr std::string_view startpage = "startpage";  // the title
  static constexpr std::string_view menuPage = "menuPage";
  static constexpr std::string_view page1 = "page1";  // choosing what goes in
  static constexpr std::string_view page11 = "page11";
  static constexpr std::string_view page12 = "page12";
  static constexpr std::string_view page13 = "page13";
  static constexpr std::string_view page2 = "page2";
  static constexpr std::string_view page3 = "page3";  // decorating
  static constexpr std::string_view finalPage = "finalPage";
  static constexpr std::string_view dummyPage = "dummyPage";
};

}  // namespace shell
