/*
 * Draws the stage afresh onto a canvas of the asked size and hands the resulting image to the PNG
 * writer.
 */
#include "app/driver/screenshot.h"

#include "app/driver/png_file.h"
#include "runtime/render/canvas.h"

namespace app {

rt::IoStatus writeScreenshot(rt::Renderer& renderer, const rt::Stage& stage, int width, int height,
                             const std::filesystem::path& file) {
  rt::Canvas canvas(width, height);
  renderer.render(stage, canvas);
  return writePng(canvas.toImage(), file);
}

}  // namespace app
