// The art library's JSON, read from its folder as the game reads it at start: the input is up
// to two files of symbols (parted by lines "--"), beside two small pictures. A library that
// loads is checked against what the game's code needs, then built, every symbol on every frame
// as scenes build it, and drawn.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/game_art.h"
#include "runtime/art/art_check.h"
#include "runtime/art/art_loader.h"
#include "runtime/clip.h"
#include "runtime/library.h"
#include "runtime/render/renderer.h"
#include "runtime/render/svg_pictures.h"
#include "runtime/text/pango_text.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// A symbol that expands to very many objects is the art checker's to refuse; building one here
// would spend the run on one library.
constexpr double kMostObjects = 2000;
constexpr int kMostFrames = 60;

fs::path folder() {
  static const fs::path made = [] {
    const fs::path path =
        fs::temp_directory_path() / ("brisolde-fuzz-art-" + std::to_string(::getpid()));
    fs::create_directories(path / "pictures");
    for (const char* picture : {"tomato.svg", "pot.svg"})
      fs::copy_file(fs::path(BRISOLDE_FUZZ_PICTURES) / picture, path / "pictures" / picture,
                    fs::copy_options::overwrite_existing);
    return path;
  }();
  return made;
}

void writeFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// How many objects an instance of `name` is made of, over all its frames.
double objectsOf(const rt::Library& library, const std::string& name,
                 std::map<std::string, double>& known) {
  if (const auto found = known.find(name); found != known.end()) return found->second;
  known[name] = kMostObjects;  // a clip inside itself did not link; never counted twice
  double objects = 1;
  const auto symbol = library.find(name);
  if (const rt::Timeline* timeline = symbol ? symbol->timeline() : nullptr) {
    for (const rt::Instance& instance : timeline->instances) {
      objects += objectsOf(library, instance.symbol, known);
      if (objects > kMostObjects) break;
    }
  }
  return known[name] = objects;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto files = fuzz::parts(fuzz::textOf(data, size), 2);
  writeFile(folder() / "a.json", files[0]);
  if (files.size() > 1) {
    writeFile(folder() / "b.json", files[1]);
  } else {
    fs::remove(folder() / "b.json");
  }
  rt::SvgPictures pictures(folder());
  rt::Library library;
  const rt::ArtLoad load = rt::loadArt(folder(), pictures, library);
  if (load.ok != load.problems.empty()) fuzz::broken("a load whose verdict and problems differ");
  if (!load.ok) return 0;
  static const std::vector<rt::ArtExpectation> expectations = app::gameArtExpectations();
  rt::checkArt(library, expectations);

  static const rt::PangoText text;
  rt::Renderer renderer(pictures, text);
  std::map<std::string, double> objects;
  for (const std::string& name : library.names()) {
    if (objectsOf(library, name, objects) > kMostObjects) continue;
    const auto made = library.create(name);
    if (!made) fuzz::broken("a symbol of a library that loaded cannot be built");
    if (auto* clip = dynamic_cast<rt::Clip*>(made.get())) {
      for (int frame = 1; frame <= std::min(clip->totalFrames(), kMostFrames); ++frame)
        clip->gotoAndStop(frame);
    }
    renderer.drawObject(*made, 32, 32);
  }
  return 0;
}
