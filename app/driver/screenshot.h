#pragma once

#include <filesystem>

#include "runtime/render/renderer.h"
#include "runtime/stage.h"
#include "runtime/storage/io_result.h"

namespace app {

// Writes the screen as the player sees it, `width` × `height` pixels, to `file` as PNG, so that
// a crash leaves the old file or the new one whole. The failure says why (a missing folder, a
// full disk, a screen too large to encode).
rt::IoStatus writeScreenshot(rt::Renderer& renderer, const rt::Stage& stage, int width, int height,
                             const std::filesystem::path& file);

}  // namespace app
