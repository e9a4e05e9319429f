/*
 * Draws one symbol of the art, at one frame, into a PNG just large enough to hold it. The art is
 * loaded into a library as for the game, the symbol is created from it and stopped at the frame,
 * then placed in a holder so that its box starts at the margin. The exit code is 2 when the art or
 * the request is wrong and 1 when the file cannot be written.
 */
#include "app/show_symbol.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/driver/png_file.h"
#include "app/game_art.h"
#include "runtime/clip.h"
#include "runtime/container.h"
#include "runtime/render/renderer.h"
#include "runtime/text/pango_text.h"

namespace app {

namespace {

constexpr double margin = 8;

}  // namespace

int showSymbol(const Options& options) {
  rt::SvgPictures pictures(artFolder(options));
  const auto text = std::make_shared<rt::PangoText>();
  rt::Library library;
  if (!loadGameArt(artFolder(options), pictures, library)) return 2;
  // Set before the symbol is created, so that its texts can be measured when its box is asked for.
  library.setTextMeasurer(text);

  const auto object = library.create(options.show);
  if (!object) {
    std::fprintf(stderr, "brisolde: the art has no symbol \"%s\"\n", options.show.c_str());
    return 2;
  }
  // A symbol that is not a clip has no frames, and --frame is then ignored without an error.
  if (rt::Clip* clip = object->asClip()) {
    if (options.frame > clip->totalFrames()) {
      std::fprintf(stderr, "brisolde: \"%s\" has %d frames, not %d\n", options.show.c_str(),
                   clip->totalFrames(), options.frame);
      return 2;
    }
    clip->gotoAndStop(options.frame);
  }
  // Shown whole: its own box, wherever its registration point lies, with a margin around it.
  const rt::Rect box = object->bounds(object.get()).value_or(rt::Rect{0, 0, 1, 1});
  auto holder = std::make_shared<rt::Container>();
  holder->addChild(object);
  // With a box whose left edge is at -50, x becomes 58 and that edge lands on 8, the margin.
  object->setX(margin - box.left);
  object->setY(margin - box.top);
  // Rounded up so that a partly covered last pixel is kept: a width of 100.2 gives 116.2 with both
  // margins, hence 117.
  const int width = int(std::ceil(box.width() + 2 * margin));
  const int height = int(std::ceil(box.height() + 2 * margin));

  rt::Renderer renderer(pictures, *text);
  const auto file = options.out.empty() ? options.show + ".png" : options.out;
  if (const auto written = writePng(renderer.drawObject(*holder, width, height, 0xFFFFFF), file);
      !written.ok()) {
    std::fprintf(stderr, "brisolde: %s\n", written.message().c_str());
    return 1;
  }
  std::printf("%s frame %d: %d × %d pixels, written to %s\n", options.show.c_str(), options.frame,
              width, height, file.c_str());
  return 0;
}

}  // namespace app
