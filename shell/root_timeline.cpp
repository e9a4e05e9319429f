#include "shell/root_timeline.h"

namespace shell {

namespace {

// A path the shell's code uses on one of the root's frames.
rt::ArtExpectation on(const char* frame, const char* path, int totalFrames = 0) {
  return {.symbol = "root", .path = path, .frame = frame, .totalFrames = totalFrames};
}

}  // namespace

std::vector<rt::ArtExpectation> rootArt() {
  return {
      {.symbol = "root",
       .totalFrames = 11,
       .labels = {"startpage", "menuPage", "page1", "page11", "page12", "page13", "page2", "page3",
                  "finalPage", "dummyPage"}},
      // across the scenes
      on("startpage", "snd_mc", 2),
      on("startpage", "snd_mc.snd1_mc"),
      on("startpage", "snd_mc1", 2),
      on("startpage", "snd_mc1.snd1_mc1"),
      on("1", "dragMc", 185),
      on("1", "dragMc.hitMc"),
      on("startpage", "maskanim"),
      // the boot
      on("1", "Loader_txt"),
      on("1", "loadbar.bar"),
  };
}

}  // namespace shell
