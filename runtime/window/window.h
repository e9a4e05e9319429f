#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/pointer.h"
#include "runtime/window/stage_view.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;

namespace rt {

// The desktop window that shows the stage. The stage is drawn off screen into an image of the
// stage size (cairo's ARGB32, which is SDL's ARGB8888 in memory) and copied into one streaming
// texture, which the renderer stretches over the whole window.
class Window {
 public:
  // Opens a resizable window of the stage's size; `ok()` tells whether it opened (a clear log
  // line says why not, unless there was no display at all).
  Window(const std::string& title, int stageWidth, int stageHeight);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool ok() const { return texture_ != nullptr; }
  // Whether no display could be reached: not logged, as the caller tells the player what to do.
  bool noDisplay() const { return noDisplay_; }

  // Shows one drawn frame: `pixels` holds stage height rows of `stride` bytes.
  void present(const std::uint8_t* pixels, int stride);
  // The pixels now on screen, as ARGB8888 rows of the window's drawable size (for tests).
  bool readBack(std::uint32_t* pixels, int width, int height) const;

  // Full screen on the desktop's own resolution, or back to the window it was.
  void setFullScreen(bool on);
  bool fullScreen() const;
  void toggleFullScreen() { setFullScreen(!fullScreen()); }

  // The system cursor: an arrow, the hand over buttons, or none while the game hides it.
  void showCursor(Cursor cursor);
  // Puts the desktop's pointer on `stagePoint`, for a player that is not the mouse to be seen.
  void warpPointer(Point stagePoint);

  // Where the stage lies in the window now; follows every resize.
  StageView view() const;
  std::uint32_t id() const;
  // The screen's diagonal dots per inch, or 0 where the display does not tell.
  double displayDpi() const;
  int displayWidth() const;
  int displayHeight() const;

 private:
  int stageWidth_;
  int stageHeight_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  Cursor shown_ = Cursor::Arrow;
  bool noDisplay_ = false;
};

}  // namespace rt
