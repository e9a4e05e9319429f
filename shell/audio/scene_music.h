#pragma once

#include <optional>
#include <string_view>

namespace shell {

// The two music tracks: bg1 for the title, the menu and the final scene, bg2 for the levels.
enum class Track { bg1, bg2 };

constexpr std::string_view trackName(Track track) {
  return track == Track::bg1 ? "bg1" : "bg2";
}

// The scenes that the title's track goes with.
constexpr bool isTitleGroup(std::string_view scene) {
  return scene == "startpage" || scene == "menuPage" || scene == "finalPage";
}

constexpr bool isLevel(std::string_view scene) {
  return scene == "page1" || scene == "page11" || scene == "page12" || scene == "page13" ||
         scene == "page2" || scene == "page3";
}

// The track a scene starts on entry; none for "dummyPage" (it keeps what plays) and for a
// label that is no scene.
constexpr std::optional<Track> sceneTrack(std::string_view scene) {
  if (isTitleGroup(scene)) return Track::bg1;
  if (isLevel(scene)) return Track::bg2;
  return std::nullopt;
}

// The track that turning the music back on starts: the title's in its group, bg2 anywhere else.
constexpr Track resumedTrack(std::string_view scene) {
  return isTitleGroup(scene) ? Track::bg1 : Track::bg2;
}

}  // namespace shell
