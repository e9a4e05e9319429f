/*
 * Shows the stage's pixels in a resizable SDL window and answers questions about that window and
 * its display. The constructor builds window, renderer, texture and cursors in turn and stops at
 * the first of the first three that fails, so the methods check what exists before using it.
 * present() copies a frame into the stage-sized texture and stretches it over the window. view()
 * describes the same stretch for pointer positions, and warpPointer() relies on it.
 */
#include "runtime/window/window.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRISOLDE_LEAK_CHECKED
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define BRISOLDE_LEAK_CHECKED
#endif

#if defined(BRISOLDE_LEAK_CHECKED)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

#include "runtime/debug_log.h"
#include "runtime/storage/environment.h"
#include "runtime/window/video_drivers.h"

namespace rt {

namespace {

void logSdl(const char* what) {
  debugLog(std::string("[runtime] window: ") + what + ": " + SDL_GetError());
}

#if defined(BRISOLDE_LEAK_CHECKED)
// Mesa unloads its DRI driver when the display closes, before the leak check at exit; what the
// driver keeps for the life of the process is then reachable from nowhere, and reported from
// frames of no library, which no suppression can name. Kept loaded, they stay named.
void keepGraphicsDriversLoaded() {
  std::vector<std::string> drivers;
  // The names are gathered first and opened after the walk, so the loader's list is not changed
  // while it is being iterated. Returning 0 keeps the walk going.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* found) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.ends_with("_dri.so"))
          static_cast<std::vector<std::string>*>(found)->emplace_back(name);
        return 0;
      },
      &drivers);
  // Loads nothing: marks what is loaded as never to be unloaded.
  for (const std::string& driver : drivers)
    dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void keepGraphicsDriversLoaded() {}
#endif

}  // namespace

Window::Window(const std::string& title, int stageWidth, int stageHeight)
    : stageWidth_(stageWidth), stageHeight_(stageHeight) {
  // A hint, unlike the environment variable, is not passed on to the browser we start.
  if (const auto drivers = videoDriversToTry(SystemEnvironment()))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers->c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // Kept as a flag and not logged, unlike the failures below, so a missing display can be told
    // from a window that would not open.
    noDisplay_ = true;
    return;
  }
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, stageWidth,
                       stageHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    logSdl("cannot open a window");
    return;
  }
  // Smooth scaling of the stretched stage.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // With vsync, presenting can wait for the display's refresh. The software fallback does not ask
  // for it, so the frame rate must not depend on that wait.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    logSdl("no renderer");
    return;
  }
  // Called once a renderer exists, because creating one is what may load a graphics driver.
  keepGraphicsDriversLoaded();
  // SDL reads the scale hint when a texture is created, so the hint has to be set before this
  // line. The texture keeps the stage's size however the window is resized.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               stageWidth, stageHeight);
  if (!texture_) {
    logSdl("no texture");
    return;
  }
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

Window::~Window() {
  // Frees in reverse order of creation and skips what a failed constructor never made. The texture
  // goes before its renderer, since destroying a renderer also destroys its textures.
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// `pixels` must hold stageHeight_ rows, `stride` bytes apart, each with stageWidth_ pixels of 4
// bytes in the texture's ARGB8888 layout.
void Window::present(const std::uint8_t* pixels, int stride) {
  if (!ok()) return;
  void* target = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &target, &pitch) != 0) {
    logSdl("cannot lock the texture");
    return;
  }
  const auto rowBytes = std::size_t(stageWidth_) * 4;
  auto* out = static_cast<std::uint8_t*>(target);
  // Copied row by row because the texture's pitch may differ from the caller's stride: a
  // 1280-pixel row has 5120 bytes, and any padding after it is skipped on both sides.
  for (int row = 0; row < stageHeight_; ++row)
    std::memcpy(out + std::size_t(row) * pitch, pixels + std::size_t(row) * stride, rowBytes);
  SDL_UnlockTexture(texture_);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);  // the whole window: exact fit
  SDL_RenderPresent(renderer_);
}

// `pixels` needs room for width * height values. The size counts the renderer's output pixels,
// which on a high-DPI display can outnumber the window's units.
bool Window::readBack(std::uint32_t* pixels, int width, int height) const {
  if (!ok()) return false;
  const SDL_Rect all{0, 0, width, height};
  return SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, pixels, width * 4) == 0;
}

void Window::setFullScreen(bool on) {
  // The desktop variant covers the screen at its present resolution, with no change of video mode.
  if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    logSdl("cannot change full screen");
}

bool Window::fullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::showCursor(Cursor cursor) {
  // Repeated requests for the same cursor end here without reaching SDL.
  if (cursor == shown_) return;
  shown_ = cursor;
  if (cursor == Cursor::Hidden) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_ShowCursor(SDL_ENABLE);
  // If the system cursor could not be made, the pointer is shown with the shape it had.
  if (auto* system = cursor == Cursor::Hand ? hand_ : arrow_) SDL_SetCursor(system);
}

void Window::warpPointer(Point stagePoint) {
  if (!window_) return;
  // In a 1920x1080 window, the point (640, 360) of a 1280x720 stage lands at (960, 540).
  const Point at = view().toWindow(stagePoint);
  SDL_WarpMouseInWindow(window_, int(std::lround(at.x)), int(std::lround(at.y)));
}

StageView Window::view() const {
  int width = stageWidth_, height = stageHeight_;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
  // StageView divides by the window's size, so a width or height of 0 is raised to 1. Without a
  // window the stage's own size is used, and the mapping changes nothing.
  return {double(stageWidth_), double(stageHeight_), double(width > 0 ? width : 1),
          double(height > 0 ? height : 1)};
}

std::uint32_t Window::id() const {
  // SDL gives no window the id 0, so it can stand for none.
  return window_ ? SDL_GetWindowID(window_) : 0;
}

double Window::displayDpi() const {
  float diagonal = 0;
  // A failed display lookup gives a negative index, which the DPI query then rejects; 0 therefore
  // means unknown, and callers must not divide by it.
  if (!window_ ||
      SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &diagonal, nullptr, nullptr) != 0)
    return 0;
  return diagonal;
}

int Window::displayWidth() const {
  SDL_DisplayMode mode;
  // Asks for the desktop's mode, so the answer is the display's width and not the window's; 0 when
  // it cannot be told.
  return window_ && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0
             ? mode.w
             : 0;
}

int Window::displayHeight() const {
  SDL_DisplayMode mode;
  return window_ && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0
             ? mode.h
             : 0;
}

}  // namespace rt
