#include "shell/root_timeline.h"

#include "runtime/clip.h"

namespace shell {

std::vector<rt::ArtExpectation> rootArt() {
  return {
      {.symbol = "root",
       .totalFrames = 11,
       .labels = {"startpage", "menuPage", "page1", "page11", "page12", "page13", "page2", "page3",
                  "finalPage", "dummyPage"}},
      {.symbol = "root", .path = "snd_mc", .frame = "startpage", .totalFrames = 2},
      {.symbol = "root", .path = "snd_mc.snd1_mc", .frame = "startpage"},
      {.symbol = "root", .path = "snd_mc1", .frame = "startpage", .totalFrames = 2},
      {.symbol = "root", .path = "snd_mc1.snd1_mc1", .frame = "startpage"},
      {.symbol = "root", .path = "dragMc", .frame = "1", .totalFrames = 185},
      {.symbol = "root", .path = "dragMc.hitMc", .frame = "1"},
      {.symbol = "root", .path = "maskanim", .frame = "startpage"},
  };
}

void bindRootTimeline(rt::Library& library) {
  library.bindFrameAction("root", 1, [](rt::Clip& root) { root.stop(); });
}

}  // namespace shell
